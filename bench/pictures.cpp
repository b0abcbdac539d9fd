// What a large picture costs in a note on screen: a note of a few short
// paragraphs holding a 4000x3000 palette PNG (a screenshot or diagram as
// they are often saved), against the same note with the picture's place
// taken by a word. The picture is shown at 600x450 (its goal size) and, in a
// second note, at its own size. The editor is 700x560, on screen and
// focused.
//
//   idle        process CPU time over wall time while the editor only shows
//               the note, its caret blinking right after the picture, in %
//               of one core;
//   keystroke   one character typed and the repaint it causes, process CPU
//               time, in the paragraph after the picture's with the picture
//               on screen; the notes take turns, and the ratio is of the
//               medians (its spread is the product of each side's upper over
//               lower quartile);
//   open        loading the note (decoding the picture), once.
// Shown without a goal: typing on the picture's own line, where Qt repaints
// the whole paragraph, picture included; and typing in the note with the
// picture at its own size, which is wider than the editor: Qt then repaints
// both scroll bars at every keystroke, which costs more than the note's own
// repaint (no larger than with the smaller picture).
//
// Goals (exit status 1 when one is missed): idle below 2 % of a core for
// both notes with the picture; a keystroke in the next paragraph of the
// note with the picture at 600x450 at most 1.2x one in the note without.
//
//   bench_pictures [--idle-seconds S] [--keystrokes N]   (defaults 4 and 150)
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/rich_edit/rich_edit.h"

namespace {

double cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A 4000x3000 palette PNG of coloured boxes and lines, like a diagram.
QByteArray diagram_png()
{
    QImage image(4000, 3000, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 16; ++i) colours << qRgb(40 + i * 13, 200 - i * 11, (i * 53) % 256);
    image.setColorTable(colours);
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            line[x] = static_cast<uchar>((x / 250 + y / 250) % 16 == 0 || x % 97 == 0 || y % 89 == 0 ? (x * 7 + y) % 16
                                                                                                     : (x / 250 + 2 * (y / 250)) % 16);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return png;
}

// The note: short paragraphs before and after a paragraph holding the
// picture (or, without it, a word in its place).
QString note(const QByteArray& picture_group)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\\f0\\fs18 ";
    for (int i = 0; i < 20; ++i) rtf += "A short paragraph of the note, number " + QByteArray::number(i) + ".\\par ";
    rtf += "Before " + picture_group + " after\\par ";
    for (int i = 0; i < 20; ++i) rtf += "Another short paragraph, number " + QByteArray::number(i) + ".\\par ";
    return QString::fromLatin1(rtf + "}");
}

QByteArray picture_group(const QByteArray& png, bool goal)
{
    QByteArray group = "{\\pict\\pngblip\\picw4000\\pich3000";
    if (goal) group += "\\picwgoal9000\\pichgoal6750";
    return group + "\n" + png.toHex() + "}";
}

class PaintCounter : public QObject {
public:
    int paints = 0;
    qint64 area = 0;   // pixels painted

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) area += qint64(r.width()) * r.height();
        }
        return false;
    }
};

struct Editor {
    explicit Editor(const char* n) : name(n) {}
    const char* name;
    platform::RichEdit edit;
    PaintCounter counter;
    int after_picture = 0;   // right after the picture or its word
    int next_paragraph = 0;  // the start of the paragraph after the picture's
    int next_scroll = 0;     // the next paragraph in the middle of the screen
    int after_scroll = 0;    // the picture's line as the caret after it shows it
    int scrolls = 0;         // while typing: none, or the typing scrolls
};

void show(Editor& e, const QString& content, const QString& after)
{
    e.edit.resize(700, 560);
    e.edit.set_content(content);
    e.edit.viewport()->installEventFilter(&e.counter);
    e.edit.show();
    const QString text = e.edit.toPlainText();
    e.after_picture = text.indexOf(after);
    e.next_paragraph = text.indexOf(QLatin1Char('\n'), e.after_picture) + 1;
    // the next paragraph in the middle of the screen, the picture (or its
    // lower part) above it
    e.edit.set_selection(e.next_paragraph, 0);
    QApplication::processEvents();
    QScrollBar* bar = e.edit.verticalScrollBar();
    bar->setValue(bar->value() + e.edit.cursorRect().center().y() - e.edit.viewport()->height() / 2);
    e.next_scroll = bar->value();
    e.edit.set_selection(e.after_picture, 0);
    QApplication::processEvents();
    e.after_scroll = bar->value();
    QApplication::processEvents();
}

void focus(Editor& e)
{
    e.edit.activateWindow();
    QApplication::setActiveWindow(&e.edit);
    e.edit.setFocus();
    QApplication::processEvents();
}

void run_for(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// % of one core while the focused editor shows its note.
double idle_percent(Editor& e, int ms, int* paints)
{
    focus(e);
    run_for(300);   // what showing and focusing left to do
    const int before = e.counter.paints;
    QElapsedTimer wall;
    wall.start();
    const double cpu = cpu_ms();
    run_for(ms);
    *paints = e.counter.paints - before;
    return (cpu_ms() - cpu) / wall.elapsed() * 100.0;
}

// One character typed at a position and the repaint it causes, in CPU ms.
double keystroke(Editor& e, int position, int scroll)
{
    e.edit.set_selection(position, 0);
    QScrollBar* bar = e.edit.verticalScrollBar();
    bar->setValue(scroll);
    QApplication::processEvents();
    const double start = cpu_ms();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&e.edit, &press);
    QApplication::sendEvent(&e.edit, &release);
    QApplication::processEvents();
    const double spent = cpu_ms() - start;
    if (bar->value() != scroll) ++e.scrolls;
    return spent;
}

double quantile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * (v.size() - 1) + 0.5)];
}

bool goal(const char* what, double value, double limit, const char* unit)
{
    const bool met = value <= limit;
    std::printf("  %-52s %8.2f%s (goal at most %.2f%s)%s\n", what, value, unit, limit, unit, met ? "" : "  MISSED");
    return met;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int idle_ms = 4000;
    int keystrokes = 150;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--idle-seconds") == 0) idle_ms = std::max(1, std::atoi(argv[i + 1])) * 1000;
        if (std::strcmp(argv[i], "--keystrokes") == 0) keystrokes = std::max(4, std::atoi(argv[i + 1]));
    }

    const QByteArray png = diagram_png();
    std::printf("picture: 4000x3000 palette PNG, %.1f MB\n", png.size() / 1048576.0);
    Editor plain{"without the picture"}, shown{"picture at 600x450"}, full{"picture at its own size"};
    show(plain, note("word"), QStringLiteral(" after"));
    for (Editor* e : {&shown, &full}) {
        const double start = cpu_ms();
        show(*e, note(picture_group(png, e == &shown)), QStringLiteral(" after"));
        std::printf("  %-52s %8.1f ms\n", (std::string("open: ") + e->name).c_str(), cpu_ms() - start);
    }

    bool met = true;
    std::printf("idle for %d s, caret blinking after the picture:\n", idle_ms / 1000);
    for (Editor* e : {&plain, &shown, &full}) {
        int paints = 0;
        const double percent = idle_percent(*e, idle_ms, &paints);
        const std::string what = std::string(e->name) + " (" + std::to_string(paints) + " paints)";
        if (e == &plain)
            std::printf("  %-52s %8.2f %% of a core\n", what.c_str(), percent);
        else
            met &= goal(what.c_str(), percent, 2.0, " %");
    }

    Editor* editors[3] = {&plain, &shown, &full};
    for (const bool next : {true, false}) {
        std::printf("keystroke %s, %d interleaved, CPU time with the repaint:\n",
                    next ? "in the paragraph after the picture's" : "on the picture's line", keystrokes);
        std::vector<double> times[3];
        qint64 area_before[3];
        for (int k = 0; k < 3; ++k) {
            area_before[k] = editors[k]->counter.area;
            editors[k]->scrolls = 0;
        }
        for (int i = 0; i < keystrokes; ++i)
            for (int k = 0; k < 3; ++k) {
                const int which = (i + k) % 3;   // each takes every turn in the order
                Editor& e = *editors[which];
                times[which].push_back(next ? keystroke(e, e.next_paragraph, e.next_scroll)
                                            : keystroke(e, e.after_picture, e.after_scroll));
            }
        const auto q = [&](int k, double at) { return quantile(times[k], at); };
        for (int k = 0; k < 3; ++k)
            std::printf("  %-52s %8.3f ms (quartiles %.3f..%.3f; %lld pixels repainted%s)\n", editors[k]->name,
                        q(k, 0.5), q(k, 0.25), q(k, 0.75),
                        static_cast<long long>((editors[k]->counter.area - area_before[k]) / keystrokes),
                        editors[k]->scrolls ? ", scrolled" : "");
        for (int k = 1; k < 3; ++k) {
            const double spread = q(k, 0.75) / q(k, 0.25) * (q(0, 0.75) / q(0, 0.25));
            char what[128];
            std::snprintf(what, sizeof what, "%s against without (spread %.2fx)", editors[k]->name, spread);
            if (next && editors[k] == &shown)
                met &= goal(what, q(k, 0.5) / q(0, 0.5), 1.2, "x");
            else
                std::printf("  %-52s %8.2fx\n", what, q(k, 0.5) / q(0, 0.5));
        }
    }
    return met ? 0 : 1;
}
