#include "ui/picture_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace ui {

PictureButton::PictureButton(const QString& caption, const QPixmap& normal, const QPixmap& pressed,
                             QWidget* parent)
    : QAbstractButton(parent), normal_(normal), pressed_(pressed)
{
    setText(caption);
    setAccessibleName(caption);
    // Reachable by Tab; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

QSize PictureButton::sizeHint() const { return normal_.deviceIndependentSize().toSize(); }

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), isDown() ? pressed_ : normal_);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace ui
