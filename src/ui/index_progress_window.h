#pragma once
// The small window that shows while the notebook's indexes are first built
// (a notebook from an older version or another program, or just restored):
// on a large notebook that reads every note once, and the program must not
// look hung meanwhile. It has its own text and a moving bar, keeps itself
// drawn while the build runs, takes no input, and goes when the build is done.
// A restore shows the same window with its own text while it unpacks and
// proves an archive that takes more than a moment.
#include "ui/busy_cursor.h"

#include <QDialog>
#include <QElapsedTimer>

#include <optional>

class QLabel;
class QProgressBar;

namespace ui {

class IndexProgressWindow : public QDialog {
    Q_OBJECT
public:
    static const QString text;           // "正在整理记事本 首次打开需要片刻 请稍候"
    static const QString restore_text;   // "正在还原数据 请稍候"
    // Work that runs longer than this shows the window (keep_drawn).
    static constexpr int show_after_ms = 400;

    explicit IndexProgressWindow(QWidget* parent = nullptr, const QString& caption = text);

    // The build's progress as store::ensure_indexes tells it: shows the window
    // on the first call, keeps it drawn, and hides it after the last
    // (built == missing).
    void show_progress(int built, int missing);
    // For work without steps of its own, called again and again while it
    // runs: shows the window once the work has lasted show_after_ms since the
    // window was made, and keeps it drawn. The window goes with the object.
    void keep_drawn();

    QLabel* label = nullptr;
    QLabel* step = nullptr;
    QProgressBar* bar = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;   // no closing while the build runs

private:
    void show_centred();
    void draw_now_and_then();

    QElapsedTimer since_made_;
    QElapsedTimer since_drawn_;
    std::optional<BusyCursor> busy_;   // while the window shows
};

} // namespace ui
