#include "shell/transparency_dialog.h"
#include "shell/transparency.h"

#include "platform/skin_engine/skin_engine.h"
#include "store/config.h"

#include <QSignalBlocker>
#include <QSlider>

namespace shell {

TransparencyDialog::TransparencyDialog(QWidget* main_window) : QDialog(main_window), main_window_(main_window)
{
    // Only the close box closes the dialog; Esc does not.
    ui::set_up_dialog(*this, {.title = {}, .outer_size = transparency_design::outer_size, .stays_on_top = true});

    slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QStringLiteral("transparency_slider"));
    slider->setAccessibleName(QStringLiteral("透明度"));
    slider->setGeometry(transparency_design::slider);
    slider->setRange(0, max_transparency);
    slider->setPageStep(10);
    slider->setSingleStep(1);
    slider->setValue(0);
    connect(slider, &QSlider::valueChanged, this, &TransparencyDialog::apply_transparency);

    init_transparency_dialog();
}

void TransparencyDialog::init_transparency_dialog()
{
    const long long stored = store::config_int(store::settings::transparency);
    // Showing the stored position applies and stores nothing.
    const QSignalBlocker quiet(slider);
    slider->setValue(slider_position_for_stored_transparency(stored));
}

void TransparencyDialog::apply_transparency()
{
    const int position = slider->value();
    const int alpha = 255 - position;
    SkinH_SetWindowAlpha(main_window_, alpha);
    SkinH_SetMenuAlpha(alpha);
    store::write_config(store::settings::transparency, QString::number(position));
}


} // namespace shell
