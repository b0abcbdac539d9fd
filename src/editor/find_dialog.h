#pragma once
// The find dialog (查找): searches the editor's content for the typed text and
// selects each hit. It is non-modal and stays on top; its message boxes stand
// above it. It works on the editor and on the last find position that the
// main window hands it, and keeps nothing of its own.
#include "editor/last_find_position.h"
#include "ui/dialog_window.h"

#include <QRect>
#include <QSize>
#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace platform { class RichEdit; }
namespace ui { class FaceButton; }

namespace editor {

namespace find_design {
inline constexpr QSize outer_size{263, 94};
inline constexpr QSize client_size = ui::dialog_client_size(outer_size);
inline constexpr QRect find_field{16, 8, 128, 22};
inline constexpr QRect case_box{17, 37, 104, 16};
inline constexpr QRect first_button{154, 7, 88, 22};
inline constexpr QRect next_button{154, 32, 88, 22};
} // namespace find_design

inline const QString find_needs_text = QStringLiteral("请输入要搜索的内容");
inline const QString find_not_found = QStringLiteral("未搜索到!");
inline const QString find_needs_first = QStringLiteral("请先进行首次搜索");

// The length of a text in editor positions: one per character, and one for
// a CR LF pair (a line break), as the editor counts.
int count_editor_chars(const QString& text);

class FindDialog : public QWidget {
    Q_OBJECT
public:
    // Closing the window destroys it.
    FindDialog(platform::RichEdit& editor, LastFindPosition& last_find_position, QWidget* parent = nullptr);

    void find_first();
    void find_next();

    QLineEdit* find_field = nullptr;
    QCheckBox* case_box = nullptr;
    ui::FaceButton* first_button = nullptr;
    ui::FaceButton* next_button = nullptr;

private:
    void build_controls();
    void ignore_find_dialog_created();
    void select_hit(int hit);
    // A message box above this window; the focus comes back to the find field.
    void tell(const QString& text);

    platform::RichEdit& editor_;
    LastFindPosition& last_find_position_;
};

} // namespace editor
