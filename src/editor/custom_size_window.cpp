#include "editor/custom_size_window.h"
#include "editor/format_commands.h"

#include "platform/dialogs/dialogs.h"
#include "platform/rich_edit/rich_edit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace editor {

namespace {
const QString size_out_of_range = QStringLiteral("请输入正确的字体大小 1~99 之间");
}

CustomSizeWindow::CustomSizeWindow(platform::RichEdit& editor, QWidget* parent) : QDialog(parent), editor_(editor)
{
    build_controls();
    connect(slider, &QSlider::valueChanged, this, &CustomSizeWindow::preview_custom_size);
    connect(apply_button, &QPushButton::clicked, this, &CustomSizeWindow::apply_custom_size);
    init_custom_size_window();
}

void CustomSizeWindow::build_controls()
{
    using namespace custom_size_design;
    ui::set_up_dialog(*this, {.title = {}, .outer_size = outer_size, .stays_on_top = true});
    setModal(true);

    slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QStringLiteral("custom_size_slider"));
    slider->setAccessibleName(QStringLiteral("字体大小"));
    slider->setRange(min_size, max_size);
    slider->setPageStep(10);
    slider->setSingleStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(10);
    slider->setGeometry(custom_size_design::slider);

    size_field = new QLineEdit(this);
    size_field->setObjectName(QStringLiteral("custom_size_field"));
    size_field->setAccessibleName(QStringLiteral("字体大小"));
    size_field->setMaxLength(2);
    // digits only, as a number field; "00" can still be typed
    size_field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), size_field));
    size_field->setGeometry(custom_size_design::size_field);

    apply_button = new QPushButton(QStringLiteral("确定"), this);
    apply_button->setObjectName(QStringLiteral("custom_size_button"));
    apply_button->setAutoDefault(false);
    apply_button->setDefault(false);
    // The button is only 40 pixels wide: the skins' padding for wide buttons
    // would leave too little room for the caption.
    apply_button->setStyleSheet(QStringLiteral("QPushButton { padding-left: 1px; padding-right: 1px; }"));
    apply_button->setGeometry(custom_size_design::apply_button);
}

void CustomSizeWindow::init_custom_size_window()
{
    // Shows the selection's size; nothing is applied and the field stays empty.
    const QSignalBlocker block(slider);
    slider->setValue(std::clamp(editor_.get_selection_char_format().size, custom_size_design::min_size,
                                custom_size_design::max_size));
}

void CustomSizeWindow::preview_custom_size()
{
    size_field->setText(QString::number(slider->value()));
    set_selection_font_size(editor_, slider->value());
}

void CustomSizeWindow::apply_custom_size()
{
    bool ok = false;
    const int n = size_field->text().isEmpty() ? 0 : size_field->text().toInt(&ok, 10);
    if (n < custom_size_design::min_size || n > custom_size_design::max_size) {
        platform::dialogs::message(this, size_out_of_range);
        size_field->setFocus();
        return;
    }
    {
        const QSignalBlocker block(slider);
        slider->setValue(n);
    }
    set_selection_font_size(editor_, slider->value());
}

} // namespace editor
