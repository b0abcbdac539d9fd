#include "ui/progress_window.h"
#include "ui/dialog_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>

namespace ui {

const QString ProgressWindow::index_text = QStringLiteral("正在整理记事本 首次打开需要片刻 请稍候");
const QString ProgressWindow::restore_text = QStringLiteral("正在还原数据 请稍候");

namespace {
constexpr int redraw_every_ms = 40;
constexpr QSize outer_size{327, 127};   // a window of 320 x 96
} // namespace

ProgressWindow::ProgressWindow(QWidget* parent, const QString& caption) : QDialog(parent)
{
    since_made_.start();
    // No close box and no Esc: the window goes when the build is done. Some
    // window managers draw a close box on every frame, so the window has
    // none from them and draws its own border.
    set_up_dialog(*this, {.title = {}, .outer_size = outer_size, .stays_on_top = true, .close_box = false});
    setWindowFlag(Qt::FramelessWindowHint);
    auto* border = new QFrame(this);
    border->setObjectName(QStringLiteral("progress_border"));
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    border->setGeometry(rect());

    label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("progress_text"));
    label->setGeometry(16, 12, 288, 22);
    step = new QLabel(this);
    step->setObjectName(QStringLiteral("progress_step"));
    step->setGeometry(16, 36, 288, 18);
    bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("progress_bar"));
    bar->setAccessibleName(caption);
    bar->setGeometry(16, 60, 288, 18);
    bar->setTextVisible(false);
    bar->setRange(0, 0);   // a moving bar: one index's build has no measure of its own
}

void ProgressWindow::show_progress(int built, int missing)
{
    if (built >= missing) {
        if (isVisible()) {
            hide();
            busy_.reset();
        }
        return;
    }
    step->setText(QStringLiteral("第 %1 项 共 %2 项").arg(built + 1).arg(missing));
    if (!isVisible())
        show_centred();
    draw_now_and_then();
}

void ProgressWindow::keep_drawn()
{
    if (!isVisible()) {
        if (since_made_.elapsed() < show_after_ms)
            return;
        show_centred();
    }
    draw_now_and_then();
}

void ProgressWindow::show_centred()
{
    // In the middle of the screen: the main window may not be shown yet.
    centre_on_screen(*this, size());   // no frame around it
    busy_.emplace();
    show();
    since_drawn_.invalidate();
}

void ProgressWindow::draw_now_and_then()
{
    if (since_drawn_.isValid() && since_drawn_.elapsed() < redraw_every_ms)
        return;
    // Draw, and move the bar; the user's input waits until the work is done.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    since_drawn_.start();
}

void ProgressWindow::closeEvent(QCloseEvent* event) { event->ignore(); }


} // namespace ui
