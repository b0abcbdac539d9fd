#include "ui/picture_button.h"

#include "ui/hover_watch.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace ui {

QPixmap disabled_face(const QPixmap& face)
{
    if (face.isNull())
        return face;
    QImage image = face.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Grey of the same brightness, pulled towards the middle and half
            // see-through: neither black nor white text stays crisp.
            const int grey = (qGray(line[x]) + 2 * 128) / 3;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(face.devicePixelRatio());
    return result;
}

PictureButton::PictureButton(const QString& caption, const QPixmap& normal, const QPixmap& pressed,
                             QWidget* parent)
    : QAbstractButton(parent), normal_(normal), pressed_(pressed)
{
    setText(caption);
    setAccessibleName(caption);
    // Reachable by Tab; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    // A face under the mouse ends when the mouse is gone, after dialogs and menus too.
    watch_hover(this);
}

QSize PictureButton::sizeHint() const { return normal_.deviceIndependentSize().toSize(); }

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!isEnabled()) {
        painter.drawPixmap(rect(), disabled_face(normal_));
        return;
    }
    painter.drawPixmap(rect(), isDown() ? pressed_ : normal_);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace ui
