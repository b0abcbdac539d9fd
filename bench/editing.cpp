// What the editing commands cost on a large note. Every ratio comes from
// turns of its two sides, each turn timed on this thread's CPU time
// (interleaved.h), and is printed with its spread.
//
//   keystroke   one typed character at the caret, then the status counts
//               (character count and line number) as the main window
//               refreshes them after every change, against the bare edit,
//               on notes of about 1 MB and 5 MB of text (Chinese and ASCII
//               in paragraphs of a few hundred characters);
//   find        the find dialog's search for a text near the end, against
//               QString::indexOf on the plain text;
//   typing      a key pressed in the shown editor in the middle of a note of
//               short paragraphs (5, 10 and 20 MB), with the repaint that
//               follows and the status counts the main window takes after
//               it, against the same key in a plain QTextEdit holding the
//               same document. Goal: at most 1.15x at every size;
//   long line   a note that is one unbroken line of 2 MB (no break
//               opportunity in it: a pasted hash or data dump) opened and
//               laid out to its end in the shown editor, against 2 MB of
//               words in one paragraph opened the same way: as the note
//               from the database (RTF) and as a text file opened with 打开.
//               Goal: at most 2x.
//
// A ratio is our time over the bare time (1 = free).
//
//   bench_editing [--turns N]   (turns of each pair, default 15; the long
//                                line takes a third of them)
//
// Exit status 0 when the goals are met, 1 when one is missed.
#include "interleaved.h"

#include <QApplication>
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QKeyEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "editor/status_counts.h"
#include "platform/rich_edit/rich_edit.h"
#include "platform/rtf/rtf.h"

namespace {

using bench::interleaved;
using bench::print_ratio;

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

// Short paragraphs, as a diary or a list is written: 8 to 40 characters each.
QString make_short_paragraphs(qsizetype chars)
{
    const QString pieces[] = {QStringLiteral("今天记下一件小事"), QStringLiteral("buy milk and bread"),
                              QStringLiteral("会议改到下午三点"), QStringLiteral("call 0123 456 789"),
                              QStringLiteral("读书笔记：第十二章")};
    QString text;
    text.reserve(chars + 100);
    for (int i = 0; text.size() < chars; ++i) {
        text += pieces[i % 5];
        if (i % 3 == 1) text += pieces[(i + 2) % 5];
        text += QLatin1Char('\n');
    }
    return text;
}

bool missed = false;

// One key as the user presses it, then the repaint that follows.
void press(QWidget* target, bool type)
{
    const Qt::Key key = type ? Qt::Key_X : Qt::Key_Backspace;
    const QString text = type ? QStringLiteral("x") : QString(QChar(8));
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
    QApplication::processEvents();
}

void keystroke_and_find(int turns)
{
    for (const qsizetype size : {qsizetype(1) << 20, qsizetype(5) << 20}) {
        const QString text = make_text(size / 2);   // two bytes a character, roughly
        platform::RichEdit editor;
        editor.resize(566, 445);
        editor.set_content(text);
        editor.show();
        QApplication::processEvents();
        editor.set_selection(static_cast<int>(text.size() / 2), 0);

        QString sink;
        const auto type = [&] {
            QTextCursor c = editor.textCursor();
            c.insertText(QStringLiteral("字"));
            editor.setTextCursor(c);
        };
        const auto r = interleaved(
            turns,
            [&] {
                type();
                sink = editor::character_count_text(editor) + editor::line_number_text(editor);
            },
            type);
        char what[96];
        std::snprintf(what, sizeof what, "%5lld KB keystroke + status counts / bare edit",
                      static_cast<long long>(size >> 10));
        print_ratio(what, r);

        const QString plain = editor.toPlainText();
        const QString wanted = QStringLiteral("末尾的目标");
        int hit = -1;
        qsizetype bare_hit = -1;
        const auto f = interleaved(
            turns, [&] { hit = editor.find_editor_text(0, false, wanted); },
            [&] { bare_hit = plain.indexOf(wanted, 0, Qt::CaseInsensitive); });
        std::snprintf(what, sizeof what, "%5lld KB find near the end / QString::indexOf%s",
                      static_cast<long long>(size >> 10), hit == bare_hit ? "" : " (POSITIONS DIFFER)");
        print_ratio(what, f);
    }
}

// The rest of the layout, so that no background layout runs between turns.
void lay_out_all(QTextEdit& edit)
{
    edit.document()->documentLayout()->documentSize();
    QApplication::processEvents();
}

void typing_in_short_paragraphs(int turns)
{
    for (const int mb : {5, 10, 20}) {
        const QString text = make_short_paragraphs(qsizetype(mb) << 19);   // two bytes a character, roughly
        platform::RichEdit ours;
        ours.resize(566, 445);
        ours.set_content(text);
        ours.show();
        QString status;
        // as the main window does after every change
        QObject::connect(&ours, &platform::RichEdit::content_changed, [&] {
            status = editor::character_count_text(ours) + editor::line_number_text(ours);
        });

        QTextEdit plain;
        plain.resize(566, 445);
        QTextDocument* copy = ours.document()->clone(&plain);
        copy->setDefaultFont(ours.document()->defaultFont());
        copy->setIndentWidth(ours.document()->indentWidth());
        copy->setDocumentMargin(ours.document()->documentMargin());
        copy->setDefaultTextOption(ours.document()->defaultTextOption());
        plain.setDocument(copy);
        plain.show();

        const int middle = ours.document()->findBlockByNumber(ours.document()->blockCount() / 2).position() + 4;
        for (QTextEdit* edit : {static_cast<QTextEdit*>(&ours), &plain}) {
            lay_out_all(*edit);
            QTextCursor c(edit->document());
            c.setPosition(middle);
            edit->setTextCursor(c);
            edit->ensureCursorVisible();
            QApplication::processEvents();
        }
        // Each side types a letter, then takes it back, then types again.
        int ours_keys = 0, plain_keys = 0;
        const auto r = interleaved(
            turns, [&] { press(&ours, ours_keys++ % 2 == 0); },
            [&] { press(&plain, plain_keys++ % 2 == 0); });
        char what[96];
        std::snprintf(what, sizeof what, "%2d MB short paragraphs (%d): key + paint / QTextEdit", mb,
                      ours.document()->blockCount());
        print_ratio(what, r, 1.15, &missed);
        if (ours.toPlainText().size() != plain.toPlainText().size() || status.isEmpty()) {
            std::printf("FAULT: the two editors did not take the same keys\n");
            missed = true;
        }
    }
}

// One line of `chars` letters and digits with no break opportunity in it.
QString unbroken_line(qsizetype chars)
{
    const QString cycle = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString line;
    line.reserve(chars + cycle.size());
    while (line.size() < chars) line += cycle;
    line.truncate(chars);
    return line;
}

// One paragraph of `chars` characters of words.
QString words_paragraph(qsizetype chars)
{
    const QString words[] = {QStringLiteral("note "), QStringLiteral("paragraph "), QStringLiteral("of "),
                             QStringLiteral("words "), QStringLiteral("0123 "), QStringLiteral("wrapping ")};
    QString text;
    text.reserve(chars + 16);
    for (int i = 0; text.size() < chars; ++i) text += words[i % 6];
    text.truncate(chars);
    return text;
}

void long_line(int turns)
{
    const qsizetype chars = qsizetype(2) << 20;   // ASCII: one byte a character
    const QString line = unbroken_line(chars), paragraph = words_paragraph(chars);
    platform::RichEdit edit;
    edit.resize(566, 445);
    edit.show();
    QApplication::processEvents();
    const auto opened = [&] {
        lay_out_all(edit);
        const QPixmap shown = edit.viewport()->grab();
        if (shown.isNull()) std::printf("FAULT: nothing shown\n");
    };
    const auto empty = [&] {
        edit.set_content(QString());
        QApplication::processEvents();
    };

    // the note as the database holds it
    const auto rtf_of = [](const QString& text) {
        QTextDocument doc;
        doc.setPlainText(text);
        return QString::fromLatin1(platform::rtf::write_bytes(doc));
    };
    const QString line_note = rtf_of(line), words_note = rtf_of(paragraph);
    const auto note = interleaved(
        turns, [&] { edit.set_content(line_note); opened(); }, [&] { edit.set_content(words_note); opened(); }, empty);
    print_ratio(" 2 MB unbroken line note opened / 2 MB of words", note, 2.0, &missed);
    edit.set_content(line_note);
    if (edit.toPlainText() != line) {
        std::printf("FAULT: the long line did not load as it is\n");
        missed = true;
    }

    // the same texts as files opened with 打开
    QTemporaryDir folder;
    const QString line_file = folder.filePath(QStringLiteral("line.txt")), words_file = folder.filePath(QStringLiteral("words.txt"));
    for (const auto& [path, text] : {std::pair{line_file, line}, std::pair{words_file, paragraph}}) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text.toLatin1()) != text.size()) {
            std::printf("FAULT: cannot write %s\n", qPrintable(path));
            missed = true;
            return;
        }
    }
    bool loaded = true;
    const auto file = interleaved(
        turns, [&] { loaded &= edit.load_file(line_file); opened(); },
        [&] { loaded &= edit.load_file(words_file); opened(); }, empty);
    print_ratio(" 2 MB unbroken line file opened / 2 MB of words", file, 2.0, &missed);
    if (!loaded) {
        std::printf("FAULT: a file did not open\n");
        missed = true;
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int turns = 15;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--turns") == 0) turns = std::max(3, std::atoi(argv[i + 1]));

    keystroke_and_find(turns);
    typing_in_short_paragraphs(turns);
    long_line(std::max(3, turns / 3));
    return missed ? 1 : 0;
}
