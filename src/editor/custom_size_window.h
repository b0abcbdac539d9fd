#pragma once
// The custom size window: any whole size from 1 to 99 for the selection,
// live from the slider or typed and confirmed with 确定. Only the size of
// each selected run changes. The window has no caption, stays on top and
// closes only by its close box (Esc does nothing); closing undoes nothing.
#include "ui/dialog_window.h"

#include <QDialog>
#include <QRect>
#include <QSize>

class QLineEdit;
class QPushButton;
class QSlider;

namespace platform { class RichEdit; }

namespace editor {

namespace custom_size_design {
inline constexpr QSize outer_size{247, 75};
inline constexpr QSize client_size = ui::dialog_client_size(outer_size);
inline constexpr QRect slider{12, 8, 136, 32};
inline constexpr QRect size_field{156, 13, 30, 20};
inline constexpr QRect apply_button{192, 11, 40, 24};
inline constexpr int min_size = 1;
inline constexpr int max_size = 99;
} // namespace custom_size_design

class CustomSizeWindow : public QDialog {
    Q_OBJECT
public:
    // Building the window runs init_custom_size_window.
    explicit CustomSizeWindow(platform::RichEdit& editor, QWidget* parent = nullptr);

    void init_custom_size_window();
    void preview_custom_size();
    void apply_custom_size();

    QSlider* slider = nullptr;
    QLineEdit* size_field = nullptr;
    QPushButton* apply_button = nullptr;

private:
    void build_controls();

    platform::RichEdit& editor_;
};

} // namespace editor
