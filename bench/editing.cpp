// What the editing commands cost on a large note (about 1 MB and 5 MB of
// text, Chinese and ASCII in many paragraphs):
//   keystroke   one typed character at the caret, then the status counts
//               (character count and line number) as the main window
//               refreshes them after every change, against the bare edit;
//   find        the find dialog's search for a text near the end, against
//               QString::indexOf on the plain text.
// A ratio is our time over the bare time (1 = free).
//
//   bench_editing [--runs N]   (best of N runs, default 5)
#include "best_time.h"
#include <QApplication>
#include <QTextCursor>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "editor/status_counts.h"
#include "platform/rich_edit/rich_edit.h"

namespace {

QString make_text(qsizetype chars)
{
    const QString chinese = QStringLiteral("砚舟记事本把每一篇记录都保存为富文本，这里是一段用来测量速度的中文内容。");
    const QString ascii = QStringLiteral("The quick brown fox jumps over the lazy dog, 0123456789. ");
    QString text;
    text.reserve(chars + 200);
    for (int i = 0; text.size() < chars; ++i) {
        text += (i % 2 ? ascii : chinese);
        if (i % 3 == 2) text += QLatin1Char('\n');
    }
    return text + QStringLiteral("\n末尾的目标");
}

using bench::best_ms;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));

    for (const qsizetype size : {qsizetype(1) << 20, qsizetype(5) << 20}) {
        const QString text = make_text(size / 2);   // two bytes a character, roughly
        platform::RichEdit editor;
        editor.resize(566, 445);
        editor.set_content(text);
        editor.show();
        QApplication::processEvents();
        editor.set_selection(static_cast<int>(text.size() / 2), 0);

        const double bare = best_ms(runs, [&] {
            QTextCursor c = editor.textCursor();
            c.insertText(QStringLiteral("字"));
            editor.setTextCursor(c);
        });
        QString sink;
        const double counted = best_ms(runs, [&] {
            QTextCursor c = editor.textCursor();
            c.insertText(QStringLiteral("字"));
            editor.setTextCursor(c);
            sink = editor::character_count_text(editor) + editor::line_number_text(editor);
        });
        std::printf("%5lld KB  keystroke: bare %8.3f ms, with status counts %8.3f ms, ratio %6.2f\n",
                    static_cast<long long>(size >> 10), bare, counted, counted / bare);

        const QString plain = editor.toPlainText();
        const QString wanted = QStringLiteral("末尾的目标");
        int hit = -1;
        const double found = best_ms(runs, [&] { hit = editor.find_editor_text(0, false, wanted); });
        qsizetype bare_hit = -1;
        const double bare_find = best_ms(runs, [&] { bare_hit = plain.indexOf(wanted, 0, Qt::CaseInsensitive); });
        std::printf("%5lld KB  find near the end: editor %8.3f ms, QString::indexOf %8.3f ms, ratio %6.2f%s\n",
                    static_cast<long long>(size >> 10), found, bare_find, found / bare_find,
                    hit == bare_hit ? "" : "  (positions differ!)");
    }
    return 0;
}
