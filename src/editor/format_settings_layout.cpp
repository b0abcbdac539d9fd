// The format settings dialog's controls at their design geometry.
#include "editor/format_settings_dialog.h"

#include "ui/colour_selector.h"
#include "ui/face_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace editor {

namespace {

QLabel* add_label(const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

// A number field: digits only when typed, no length limit; a text set from
// the program stays as it is.
QLineEdit* add_number_field(const char* name, QLabel* label, const QRect& geometry, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setAccessibleName(label->text().chopped(1));
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    field->setGeometry(geometry);
    label->setBuddy(field);
    return field;
}

} // namespace

void FormatSettingsDialog::build_controls()
{
    namespace d = format_settings_design;
    ui::set_up_dialog(*this, {.title = QStringLiteral("页面设定"),
                              .outer_size = d::outer_size,
                              .stays_on_top = true,
                              .on_escape = [this] { close_format_settings_on_escape(27); }});
    setModal(true);

    font_group = new QGroupBox(QStringLiteral("设置默认字体格式"), this);
    font_group->setObjectName(QStringLiteral("format_font_group"));
    font_group->setGeometry(d::font_group);
    size_field = add_number_field("format_size_field", add_label(QStringLiteral("字体大小:"), d::size_label, font_group),
                                  d::size_field, font_group);
    line_height_field = add_number_field("format_line_height_field",
                                         add_label(QStringLiteral("文本行高:"), d::line_height_label, font_group),
                                         d::line_height_field, font_group);
    auto* text_colour_label = add_label(QStringLiteral("文本颜色:"), d::text_colour_label, font_group);
    text_colour_selector = new ui::ColourSelector(font_group);
    text_colour_selector->setObjectName(QStringLiteral("format_text_colour"));
    text_colour_selector->setAccessibleName(QStringLiteral("文本颜色"));
    text_colour_selector->setGeometry(d::text_colour_selector);
    text_colour_label->setBuddy(text_colour_selector);
    auto* background_label = add_label(QStringLiteral("背景颜色:"), d::background_label, font_group);
    background_selector = new ui::ColourSelector(font_group);
    background_selector->setObjectName(QStringLiteral("format_background"));
    background_selector->setAccessibleName(QStringLiteral("背景颜色"));
    background_selector->setGeometry(d::background_selector);
    background_label->setBuddy(background_selector);
    auto* font_name_label = add_label(QStringLiteral("字体名称:"), d::font_name_label, font_group);
    font_name_box = new QComboBox(font_group);
    font_name_box->setObjectName(QStringLiteral("format_font_name"));
    font_name_box->setAccessibleName(QStringLiteral("字体名称"));
    font_name_box->setGeometry(d::font_name_box);
    font_name_box->setMaxVisibleItems(20);
    font_name_label->setBuddy(font_name_box);

    paragraph_group = new QGroupBox(QStringLiteral("设选择区段落格式"), this);
    paragraph_group->setObjectName(QStringLiteral("format_paragraph_group"));
    paragraph_group->setGeometry(d::paragraph_group);
    bullets_box = new QCheckBox(QStringLiteral("段落符引导"), paragraph_group);
    bullets_box->setObjectName(QStringLiteral("format_bullets"));
    bullets_box->setGeometry(d::bullets_box);
    first_indent_field = add_number_field("format_first_indent",
                                          add_label(QStringLiteral("首行缩进:"), d::first_indent_label, paragraph_group),
                                          d::first_indent_field, paragraph_group);
    other_indent_field = add_number_field(
        "format_other_indent", add_label(QStringLiteral("非首行缩进:"), d::other_indent_label, paragraph_group),
        d::other_indent_field, paragraph_group);
    right_indent_field = add_number_field("format_right_indent",
                                          add_label(QStringLiteral("右边缩进:"), d::right_indent_label, paragraph_group),
                                          d::right_indent_field, paragraph_group);
    auto* alignment_label = add_label(QStringLiteral("对齐方式:"), d::alignment_label, paragraph_group);
    alignment_box = new QComboBox(paragraph_group);
    alignment_box->setObjectName(QStringLiteral("format_alignment"));
    alignment_box->setAccessibleName(QStringLiteral("对齐方式"));
    alignment_box->addItems({QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐")});
    alignment_box->setGeometry(d::alignment_box);
    alignment_label->setBuddy(alignment_box);

    keep_group = new QGroupBox(this);
    keep_group->setObjectName(QStringLiteral("format_keep_group"));
    keep_group->setGeometry(d::keep_group);
    keep_box = new QCheckBox(QStringLiteral("下次使用现行设置"), keep_group);
    keep_box->setObjectName(QStringLiteral("format_keep"));
    keep_box->setGeometry(d::keep_box);
    // its caption has to fit before the apply button whatever the skin's spacing
    keep_box->setStyleSheet(QStringLiteral("QCheckBox { spacing: 3px; }"));
    apply_button = ui::make_face_button("format_apply", keep_group);
    apply_button->setGeometry(d::apply_button);
    defaults_button = ui::make_face_button("format_defaults", keep_group);
    defaults_button->setGeometry(d::defaults_button);
    cancel_button = ui::make_face_button("format_cancel", keep_group);
    cancel_button->setGeometry(d::cancel_button);

    setTabOrder(size_field, line_height_field);
    setTabOrder(line_height_field, text_colour_selector);
    setTabOrder(text_colour_selector, background_selector);
    setTabOrder(background_selector, font_name_box);
    setTabOrder(font_name_box, bullets_box);
    setTabOrder(bullets_box, first_indent_field);
    setTabOrder(first_indent_field, other_indent_field);
    setTabOrder(other_indent_field, right_indent_field);
    setTabOrder(right_indent_field, alignment_box);
    setTabOrder(alignment_box, keep_box);
    setTabOrder(keep_box, apply_button);
    setTabOrder(apply_button, defaults_button);
    setTabOrder(defaults_button, cancel_button);
}

} // namespace editor
