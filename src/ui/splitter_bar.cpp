#include "ui/splitter_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>

namespace ui {

SplitterBar::SplitterBar(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::SplitHCursor);
    setAccessibleName(QStringLiteral("分隔条"));
}

int SplitterBar::dragged_x(const QMouseEvent* event) const
{
    int x = this->x() + qRound(event->globalPosition().x()) - press_global_x_;
    if (const QWidget* p = parentWidget())
        x = std::clamp(x, 0, std::max(0, p->width() - width()));
    return x;
}

void SplitterBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    dragging_ = true;
    press_global_x_ = qRound(event->globalPosition().x());
    if (parentWidget()) {
        if (!track_)
            track_ = new QRubberBand(QRubberBand::Line, parentWidget());
        track_->setGeometry(geometry());
        track_->show();
        track_->raise();
    }
    event->accept();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return;
    if (track_)
        track_->move(dragged_x(event), y());
    event->accept();
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    if (track_)
        track_->hide();
    const int old_x = x();
    const int new_x = dragged_x(event);
    event->accept();
    if (new_x != old_x)
        emit moved(old_x, new_x);
}

void SplitterBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // Two faint grip lines down the middle.
    const int cx = width() / 2;
    painter.setPen(palette().mid().color());
    painter.drawLine(cx - 1, 0, cx - 1, height() - 1);
    painter.setPen(palette().light().color());
    painter.drawLine(cx, 0, cx, height() - 1);
}

} // namespace ui
