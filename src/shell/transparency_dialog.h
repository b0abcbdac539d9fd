#pragma once
// The transparency dialog (皮肤透明 > 透明设置): one slider whose every move
// makes the main window and its menus translucent at once and stores the
// position in TM. No OK or cancel: closing keeps what was last applied.
#include "ui/dialog_window.h"

#include <QDialog>
#include <QRect>
#include <QSize>

class QSlider;

namespace shell {

namespace transparency_design {
inline constexpr QSize outer_size{192, 87};
inline constexpr QSize client_size = ui::dialog_client_size(outer_size);
inline constexpr QRect slider{12, 16, 160, 24};
} // namespace transparency_design

class TransparencyDialog : public QDialog {
    Q_OBJECT
public:
    // `main_window` is the window the slider makes translucent. Building the
    // dialog runs init_transparency_dialog.
    explicit TransparencyDialog(QWidget* main_window);

    void init_transparency_dialog();
    void apply_transparency();

    QSlider* slider = nullptr;

private:
    QWidget* main_window_;
};

} // namespace shell
