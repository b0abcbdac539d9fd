#pragma once
// The small window that shows while long work on the notebook runs, so that
// the program does not look hung meanwhile: the first build of the indexes (a
// notebook from an older version or another program, or just restored: on a
// large notebook that reads every note once), their rebuild from the tables of
// a notebook whose indexes were damaged, and a restore's unpacking and proving
// of an archive. It has the work's own text and a moving bar, keeps itself
// drawn while the work runs, takes no input, and goes when the work is done.
#include "ui/busy_cursor.h"

#include <QDialog>
#include <QElapsedTimer>

#include <optional>

class QLabel;
class QProgressBar;

namespace ui {

class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    static const QString index_text;     // "正在整理记事本 首次打开需要片刻 请稍候"
    static const QString restore_text;   // "正在还原数据 请稍候"
    // Work that runs longer than this shows the window (keep_drawn).
    static constexpr int show_after_ms = 400;

    explicit ProgressWindow(QWidget* parent = nullptr, const QString& caption = index_text);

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
