#pragma once
// Translucency of one window and of the menus that belong to it.
#include <QObject>
#include <QPointer>
#include <QWidget>

class QMenu;

namespace platform::skin {

// alpha/255 for alpha 1..254; anything else is opaque (1.0).
qreal opacity_for_alpha(int alpha);

// The top-level window a menu belongs to: the window of the widget that owns
// it, looking through parent menus for submenus. Null for a menu without owner.
QWidget* menu_owner(const QMenu* menu);

// Watches menus being shown anywhere in the application, so that menus made
// after an alpha was set follow it too.
class WindowAlpha : public QObject {
    Q_OBJECT
public:
    explicit WindowAlpha(QObject* parent);

    void set_window_alpha(QWidget* window, int alpha);
    void set_menu_alpha(int alpha);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply_to_menus(const QWidget* owner, qreal opacity) const;

    QPointer<QWidget> window_;
    int menu_alpha_ = 255;
};

} // namespace platform::skin
