#include "ui/dialog_window.h"

#include "ui/pictures.h"

#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ui {
namespace {

// Takes Esc from the dialog before Qt's own handling (which would close a
// QDialog) and runs the dialog's rule instead.
class EscapeRule : public QObject {
public:
    EscapeRule(std::function<void()> on_escape, QObject* parent)
        : QObject(parent), on_escape_(std::move(on_escape))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent() || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        key->accept();
        if (on_escape_)
            on_escape_();
        return true;
    }

private:
    std::function<void()> on_escape_;
};

QRect free_screen_area(const QWidget& near)
{
    const QScreen* screen = near.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

void set_up_dialog(QWidget& dialog, const DialogShape& shape)
{
    dialog.setWindowTitle(shape.title.isEmpty() ? QStringLiteral(" ") : shape.title);
    Qt::WindowFlags flags = shape.kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (shape.close_box)
        flags |= Qt::WindowCloseButtonHint;
    if (shape.stays_on_top)
        flags |= Qt::WindowStaysOnTopHint;
    dialog.setWindowFlags(flags);
    dialog.setFixedSize(dialog_client_size(shape.outer_size));
    dialog.setWindowIcon(pictures::program_icon());
    dialog.setFont(QFont(QStringLiteral("宋体"), 9));
    dialog.installEventFilter(new EscapeRule(shape.on_escape, &dialog));
}

void centre_on_screen(QWidget& window, QSize outer_size)
{
    const QRect area = free_screen_area(window);
    if (area.isEmpty())
        return;
    window.move(area.x() + std::max(0, (area.width() - outer_size.width()) / 2),
                area.y() + std::max(0, (area.height() - outer_size.height()) / 2));
}

void place_at_top_right_of(QWidget& window, QSize outer_size, const QWidget& area, QPoint inset)
{
    const QPoint top_right = area.mapToGlobal(QPoint(area.width(), 0));
    QPoint place(top_right.x() - inset.x() - outer_size.width(), top_right.y() + inset.y());
    const QRect screen = free_screen_area(area);
    if (!screen.isEmpty()) {
        place.setX(std::clamp(place.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - outer_size.width())));
        place.setY(std::clamp(place.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - outer_size.height())));
    }
    window.move(place);
}

} // namespace ui
