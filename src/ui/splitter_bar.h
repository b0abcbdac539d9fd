#pragma once
// A vertical bar the user drags sideways. While dragging it shows where it
// would go; on release it reports moved(old_x, new_x): its left edge before
// and after, in the parent's coordinates. It never moves itself: the handler
// places it (and everything else).
#include <QWidget>

class QRubberBand;

namespace ui {

class SplitterBar : public QWidget {
    Q_OBJECT
public:
    explicit SplitterBar(QWidget* parent = nullptr);

signals:
    void moved(int old_x, int new_x);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int dragged_x(const QMouseEvent* event) const;

    bool dragging_ = false;
    int press_global_x_ = 0;
    QRubberBand* track_ = nullptr;
};

} // namespace ui
