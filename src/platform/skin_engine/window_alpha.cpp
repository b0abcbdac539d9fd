#include "platform/skin_engine/window_alpha.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>

namespace platform::skin {

qreal opacity_for_alpha(int alpha)
{
    return alpha >= 1 && alpha <= 254 ? qreal(alpha) / 255.0 : 1.0;
}

QWidget* menu_owner(const QMenu* menu)
{
    QWidget* owner = menu->parentWidget();
    while (auto* parent_menu = qobject_cast<QMenu*>(owner))
        owner = parent_menu->parentWidget();
    return owner ? owner->window() : nullptr;
}

WindowAlpha::WindowAlpha(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

void WindowAlpha::set_window_alpha(QWidget* window, int alpha)
{
    QWidget* top = window->window();
    if (window_ && window_ != top) {
        window_->setWindowOpacity(1.0);
        apply_to_menus(window_, 1.0);
    }
    window_ = top;
    top->setWindowOpacity(opacity_for_alpha(alpha));
    apply_to_menus(top, opacity_for_alpha(menu_alpha_));
}

void WindowAlpha::set_menu_alpha(int alpha)
{
    menu_alpha_ = alpha;
    if (window_)
        apply_to_menus(window_, opacity_for_alpha(alpha));
}

bool WindowAlpha::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && window_) {
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && menu_owner(menu) == window_)
            menu->setWindowOpacity(opacity_for_alpha(menu_alpha_));
    }
    return QObject::eventFilter(watched, event);
}

void WindowAlpha::apply_to_menus(const QWidget* owner, qreal opacity) const
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu_owner(menu) == owner)
            menu->setWindowOpacity(opacity);
    }
}

} // namespace platform::skin
