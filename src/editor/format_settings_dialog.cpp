// The format settings dialog's operations.
#include "editor/format_settings_dialog.h"

#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/font_families.h"
#include "platform/rich_edit/rich_edit.h"
#include "ui/colour_selector.h"
#include "ui/face_button.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>

namespace editor {

namespace {
const QString no_fonts = QStringLiteral("字体获取失败");
} // namespace

FormatSettingsDialog::FormatSettingsDialog(platform::RichEdit& editor, QWidget* parent, FontSource installed_fonts)
    : QDialog(parent), editor_(editor), installed_fonts_(std::move(installed_fonts))
{
    if (!installed_fonts_)
        installed_fonts_ = [] { return QFontDatabase::families(); };
    build_controls();
    wire_controls();
    init_format_settings_dialog();
}

FormatSettingsDialog::~FormatSettingsDialog()
{
    // A dialog destroyed without being closed (its owner went first) still
    // keeps what the user set.
    if (!stored_)
        store_format_settings();
}

void FormatSettingsDialog::wire_controls()
{
    connect(keep_box, &QCheckBox::clicked, this, &FormatSettingsDialog::toggle_keep_format_settings);
    connect(apply_button, &QAbstractButton::clicked, this, &FormatSettingsDialog::apply_format_settings);
    connect(defaults_button, &QAbstractButton::clicked, this, &FormatSettingsDialog::restore_format_defaults);
    connect(cancel_button, &QAbstractButton::clicked, this, &FormatSettingsDialog::close_format_settings_dialog);
    keep_group->installEventFilter(this);
    paragraph_group->installEventFilter(this);
}

bool FormatSettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == keep_group)
            ignore_keep_group_click();
        else if (watched == paragraph_group)
            ignore_paragraph_group_click();
    }
    return QDialog::eventFilter(watched, event);
}

void FormatSettingsDialog::init_format_settings_dialog()
{
    fill_font_list();
    load_format_settings();
}

void FormatSettingsDialog::fill_font_list()
{
    const QStringList families = installed_fonts_();
    if (families.isEmpty()) {
        platform::dialogs::message(this, no_fonts);
        return;
    }
    font_name_box->addItems(platform::dialogs::plain_family_names(families));
    fit_font_list_width();
}

void FormatSettingsDialog::fit_font_list_width()
{
    // The box keeps its design width; its drop-down list is as wide as the
    // longest name, with room for the scroll bar and the item margins.
    const QFontMetrics metrics(font_name_box->view()->font());
    int widest = 0;
    for (int i = 0; i < font_name_box->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(font_name_box->itemText(i)));
    QStyle* style = font_name_box->view()->style();
    const int margins = 2 * style->pixelMetric(QStyle::PM_FocusFrameHMargin) + 2 * font_name_box->view()->frameWidth()
                        + style->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    font_name_box->view()->setMinimumWidth(std::max(font_name_box->width(), widest + margins));
}

void FormatSettingsDialog::select_font_name(const QString& name)
{
    // The first item equal byte for byte. A name the system does not have
    // (宋体 on Linux draws with a substitute) is still the name to keep: it
    // is offered at the top and selected.
    int index = -1;
    for (int i = 0; i < font_name_box->count() && index < 0; ++i)
        if (font_name_box->itemText(i) == name)
            index = i;
    if (index < 0) {
        if (name.isEmpty())
            return;
        font_name_box->insertItem(0, name);
        fit_font_list_width();
        index = 0;
    }
    font_name_box->setCurrentIndex(index);
}

void FormatSettingsDialog::load_format_settings()
{
    keep_box->setChecked(keep_format_settings());
    const FormatSettings s = read_format_settings();
    size_field->setText(s.size);
    line_height_field->setText(s.line_height);
    text_colour_selector->set_colour(colour_of(s.text_colour));
    background_selector->set_colour(colour_of(s.background));
    select_font_name(s.font_name);
    bullets_box->setChecked(int_of(s.bullets) == 1);
    first_indent_field->setText(s.first_indent);
    other_indent_field->setText(s.other_indent);
    right_indent_field->setText(s.right_indent);
    alignment_box->setCurrentIndex(alignment_of(s.alignment) - 1);
}

void FormatSettingsDialog::restore_format_defaults()
{
    size_field->setText(QStringLiteral("9"));
    line_height_field->setText(QStringLiteral("0"));
    text_colour_selector->set_colour(0);
    background_selector->set_colour(0xFFFFFF);
    bullets_box->setChecked(false);
    first_indent_field->setText(QStringLiteral("10"));
    other_indent_field->setText(QStringLiteral("0"));
    right_indent_field->setText(QStringLiteral("10"));
    alignment_box->setCurrentIndex(0);
    select_font_name(platform::dialogs::default_family);
}

FormatSettings FormatSettingsDialog::settings_of_controls() const
{
    FormatSettings s;
    s.size = size_field->text();
    s.line_height = line_height_field->text();
    s.text_colour = QString::number(text_colour_selector->colour());
    s.background = QString::number(background_selector->colour());
    s.font_name = font_name_box->currentText();
    s.bullets = bullets_box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    s.first_indent = first_indent_field->text();
    s.other_indent = other_indent_field->text();
    s.right_indent = right_indent_field->text();
    s.alignment = QString::number(std::max(0, alignment_box->currentIndex()) + 1);
    return s;
}

void FormatSettingsDialog::apply_format_settings()
{
    // The way start-up takes the stored defaults: empty and plain notes loaded
    // from now on take the paragraph format too.
    apply_format_settings_to(editor_, settings_of_controls());
}

void FormatSettingsDialog::store_format_settings()
{
    stored_ = true;
    if (!keep_box->isChecked())
        return;
    write_format_settings(settings_of_controls());
}

void FormatSettingsDialog::toggle_keep_format_settings() { write_keep_format_settings(keep_box->isChecked()); }

void FormatSettingsDialog::close_format_settings_dialog() { done(QDialog::Rejected); }

void FormatSettingsDialog::close_format_settings_on_escape(int key_code)
{
    if (key_code == 27)
        close_format_settings_dialog();
}

void FormatSettingsDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc is the dialog's rule (set_up_dialog); other keys go on as usual,
    // and Enter presses no button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormatSettingsDialog::done(int result)
{
    if (!stored_)
        store_format_settings();
    QDialog::done(result);
}

} // namespace editor
