#include "ui/hover_watch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHoverEvent>
#include <QList>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

namespace ui {
namespace {

constexpr char watched_property[] = "nb_hover_watched";

// Whether the pointer, at `global`, is over the button and not over a
// window in front of it (a dialog, a menu).
bool pointer_over(const QAbstractButton* button, const QPoint& global)
{
    if (!button->isVisible() || !button->rect().contains(button->mapFromGlobal(global)))
        return false;
    const QWidget* at = QApplication::widgetAt(global);
    return at && (at == button || button->isAncestorOf(at));
}

// What the leave that did not arrive would have done.
void end_hover(QAbstractButton* button)
{
    button->setAttribute(Qt::WA_UnderMouse, false);
    const QPointF outside(-1, -1);
    QHoverEvent hover_leave(QEvent::HoverLeave, outside, button->mapToGlobal(outside), outside);
    QCoreApplication::sendEvent(button, &hover_leave);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    button->update();
}

class HoverWatch final : public QObject {
public:
    static HoverWatch& instance()
    {
        static HoverWatch* watch = [] {
            auto* w = new HoverWatch;
            w->setParent(qApp);   // goes with the application
            qApp->installEventFilter(w);
            return w;
        }();
        return *watch;
    }

    // Ends the hover of every lit button for which `still_over` says no.
    template <class StillOver>
    void end_where(StillOver still_over)
    {
        if (ending_)
            return;
        ending_ = true;
        // end_hover sends events, which come back here: work on a copy.
        const QList<QPointer<QAbstractButton>> lit = lit_;
        for (const QPointer<QAbstractButton>& button : lit)
            if (button && button->testAttribute(Qt::WA_UnderMouse) && !still_over(button.data()))
                end_hover(button);
        lit_.removeIf([](const QPointer<QAbstractButton>& b) { return !b || !b->testAttribute(Qt::WA_UnderMouse); });
        ending_ = false;
    }

    void check_at(const QPoint& global)
    {
        end_where([&](const QAbstractButton* b) { return pointer_over(b, global); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Enter:
            // The pointer is in `widget` now: a lit button that neither is it
            // nor holds it missed its leave.
            if (!lit_.isEmpty())
                end_where([widget](const QAbstractButton* b) { return b == widget || b->isAncestorOf(widget); });
            if (widget->property(watched_property).toBool()) {
                auto* button = static_cast<QAbstractButton*>(widget);
                if (!lit_.contains(button))
                    lit_.append(button);
            }
            break;
        case QEvent::MouseMove:
            // Any widget's move tells where the pointer is (moves of widgets
            // without mouse tracking come through here too).
            if (!lit_.isEmpty())
                check_at(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            break;
        case QEvent::Leave:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            if (!lit_.isEmpty())
                check_at(QCursor::pos());
            break;
        default:
            break;
        }
        return false;
    }

private:
    HoverWatch() = default;
    QList<QPointer<QAbstractButton>> lit_;
    bool ending_ = false;
};

} // namespace

void watch_hover(QAbstractButton* button)
{
    if (!button || !qApp)
        return;
    HoverWatch::instance();
    button->setProperty(watched_property, true);
}

void end_stale_hover()
{
    if (qApp)
        HoverWatch::instance().check_at(QCursor::pos());
}

} // namespace ui
