#pragma once
// The format settings dialog (页面设定): the editor's default character
// format and background, the selection's paragraph format, and whether these
// are kept as the stored defaults. It shows the stored values each time it
// opens; 应用修改 applies the controls to the editor; closing it (取消, Esc
// or the close box) stores the controls when the keep box is ticked.
#include "editor/editor_defaults.h"
#include "ui/dialog_window.h"

#include <QDialog>
#include <QRect>
#include <QSize>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace ui {
class ColourSelector;
class FaceButton;
} // namespace ui

namespace platform { class RichEdit; }

namespace editor {

// Labels reach to just before their fields, so that the longest ("非首行缩进:")
// reads in full with its colon; the keep box ends a few pixels before 应用修改.
namespace format_settings_design {
inline constexpr QSize outer_size{382, 258};
inline constexpr QSize client_size = ui::dialog_client_size(outer_size);
// default font group and its controls
inline constexpr QRect font_group{8, 8, 176, 176};
inline constexpr QRect size_label{17, 22, 62, 20};
inline constexpr QRect size_field{81, 22, 80, 20};
inline constexpr QRect line_height_label{17, 52, 62, 20};
inline constexpr QRect line_height_field{81, 52, 80, 20};
inline constexpr QRect text_colour_label{16, 80, 62, 24};
inline constexpr QRect text_colour_selector{80, 80, 83, 24};
inline constexpr QRect background_label{16, 112, 62, 24};
inline constexpr QRect background_selector{80, 112, 83, 24};
inline constexpr QRect font_name_label{16, 143, 62, 20};
inline constexpr QRect font_name_box{80, 143, 82, 20};
// paragraph group
inline constexpr QRect paragraph_group{192, 8, 176, 176};
inline constexpr QRect bullets_box{16, 21, 112, 21};
inline constexpr QRect first_indent_label{16, 50, 66, 20};
inline constexpr QRect first_indent_field{84, 50, 76, 20};
inline constexpr QRect other_indent_label{16, 81, 66, 20};
inline constexpr QRect other_indent_field{84, 81, 76, 20};
inline constexpr QRect right_indent_label{16, 112, 66, 20};
inline constexpr QRect right_indent_field{84, 112, 76, 20};
inline constexpr QRect alignment_label{16, 142, 66, 20};
inline constexpr QRect alignment_box{85, 142, 76, 20};
// button group
inline constexpr QRect keep_group{8, 184, 360, 38};
inline constexpr QRect keep_box{6, 15, 120, 16};
inline constexpr QRect apply_button{132, 10, 70, 22};
inline constexpr QRect defaults_button{205, 10, 70, 22};
inline constexpr QRect cancel_button{279, 10, 70, 22};
} // namespace format_settings_design

class FormatSettingsDialog : public QDialog {
    Q_OBJECT
public:
    using FontSource = std::function<QStringList()>;

    // Building the dialog runs init_format_settings_dialog. `installed_fonts`
    // gives the font families as the font database names them (the system's
    // when left empty); the box lists them by plain family name.
    explicit FormatSettingsDialog(platform::RichEdit& editor, QWidget* parent = nullptr,
                                  FontSource installed_fonts = {});
    ~FormatSettingsDialog() override;

    void init_format_settings_dialog();
    void fill_font_list();
    void load_format_settings();
    void restore_format_defaults();
    void apply_format_settings();
    void store_format_settings();
    void close_format_settings_dialog();
    void close_format_settings_on_escape(int key_code);
    void toggle_keep_format_settings();
    void ignore_keep_group_click() {}
    void ignore_paragraph_group_click() {}

    // What the controls hold, as BJCS texts.
    FormatSettings settings_of_controls() const;

    // Controls.
    QGroupBox* font_group = nullptr;
    QLineEdit* size_field = nullptr;
    QLineEdit* line_height_field = nullptr;
    ui::ColourSelector* text_colour_selector = nullptr;
    ui::ColourSelector* background_selector = nullptr;
    QComboBox* font_name_box = nullptr;
    QGroupBox* paragraph_group = nullptr;
    QCheckBox* bullets_box = nullptr;
    QLineEdit* first_indent_field = nullptr;
    QLineEdit* other_indent_field = nullptr;
    QLineEdit* right_indent_field = nullptr;
    QComboBox* alignment_box = nullptr;
    QGroupBox* keep_group = nullptr;
    QCheckBox* keep_box = nullptr;
    ui::FaceButton* apply_button = nullptr;
    ui::FaceButton* defaults_button = nullptr;
    ui::FaceButton* cancel_button = nullptr;

public slots:
    // Every way of closing ends here (取消, Esc, the close box): the
    // controls are stored first when the keep box is ticked.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_controls();
    void wire_controls();
    void select_font_name(const QString& name);
    void fit_font_list_width();

    platform::RichEdit& editor_;
    FontSource installed_fonts_;
    bool stored_ = false;
};

} // namespace editor
