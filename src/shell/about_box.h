#pragma once
// The about box (关于 > 软件相关): the product name and version, two notes and
// two links. A link opens its fixed address through the desktop (the
// browser, or the viewer of the file); the program fetches nothing itself.
#include "ui/dialog_window.h"

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QUrl>

class QLabel;

namespace shell {

namespace about_design {
inline constexpr QSize outer_size{278, 197};
inline constexpr QSize client_size = ui::dialog_client_size(outer_size);
inline constexpr QRect product{40, 16, 184, 32};
inline constexpr QRect first_note{24, 48, 168, 32};
inline constexpr QRect second_note{25, 80, 175, 32};
inline constexpr QRect blog_link{56, 120, 56, 24};
inline constexpr QRect help_link{160, 120, 56, 24};
} // namespace about_design

// 作者博客: the project's page.
QUrl blog_address();
// 使用帮助: the help page beside the program (help.html in the program
// folder, where the run command installs it).
QString help_page_path();
QUrl help_address();
// Opens the help page through the desktop; when the page is missing or
// nothing opens it, a message box over `parent` names the file.
void open_help_page(QWidget* parent);

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent);

    QLabel* product = nullptr;
    QLabel* first_note = nullptr;
    QLabel* second_note = nullptr;
    QLabel* blog_link = nullptr;
    QLabel* help_link = nullptr;
};

} // namespace shell
