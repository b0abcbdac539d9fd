#include "ui/face_button.h"

#include "ui/faces.h"
#include "ui/pictures.h"

#include <QPainter>

namespace ui {

FaceButton::FaceButton(const QString& caption, const QPixmap& normal, const QPixmap& hover,
                       const QPixmap& pressed, QWidget* parent)
    : PictureButton(caption, normal, pressed, parent), normal_(normal), hover_(hover), pressed_(pressed)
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
    painter.drawPixmap(rect(), isEnabled() ? current_face() : disabled_face(normal_));
}

FaceButton* make_face_button(const char* stem, QWidget* parent)
{
    const faces::Face* face = faces::find(stem);
    if (!face)
        return new FaceButton(QString(), QPixmap(), QPixmap(), QPixmap(), parent);
    const QString base = QString::fromLatin1(stem);
    auto picture = [&base](const char* suffix) {
        return QPixmap(pictures::path(base + QLatin1String(suffix) + QStringLiteral(".png")));
    };
    const QPixmap normal = picture("");
    auto* button = new FaceButton(QString::fromUtf16(face->caption), normal,
                                  face->hover ? picture("_hover") : normal, picture("_pressed"), parent);
    button->resize(face->width, face->height);
    return button;
}

} // namespace ui
