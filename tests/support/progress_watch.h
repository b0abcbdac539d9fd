#pragma once
// What a test of long work looks at: whether the busy cursor shows, and how
// often the progress window appeared, with what text and cursor.
#include "ui/progress_window.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>

namespace test_support {

inline bool busy_cursor_shown()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// Counts the progress window's appearances, and what showed with it.
class ProgressWatch : public QObject {
public:
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }
    int shown = 0;
    bool busy_while_shown = false;
    QString text;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* window = qobject_cast<ui::ProgressWindow*>(watched)) {
                ++shown;
                busy_while_shown = busy_cursor_shown();
                text = window->label->text();
            }
        }
        return false;
    }
};

} // namespace test_support
