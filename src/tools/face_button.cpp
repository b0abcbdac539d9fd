#include "tools/face_button.h"

#include "ui/pictures.h"

#include <QPainter>

namespace tools {

FaceButton::FaceButton(const QString& caption, const QPixmap& normal, const QPixmap& hover,
                       const QPixmap& pressed, QWidget* parent)
    : ui::PictureButton(caption, normal, pressed, parent), normal_(normal), hover_(hover), pressed_(pressed)
{
    // Repaint on entering and leaving, so the hover face follows the mouse.
    setAttribute(Qt::WA_Hover);
}

const QPixmap& FaceButton::current_face() const
{
    if (isDown())
        return pressed_;
    if (underMouse() || hasFocus())
        return hover_;
    return normal_;
}

void FaceButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), current_face());
}

FaceButton* make_face_button(const QString& caption, const QString& stem, QWidget* parent)
{
    auto face = [&stem](const char* suffix) {
        return QPixmap(ui::pictures::path(stem + QLatin1String(suffix) + QStringLiteral(".png")));
    };
    return new FaceButton(caption, face(""), face("_hover"), face("_pressed"), parent);
}

} // namespace tools
