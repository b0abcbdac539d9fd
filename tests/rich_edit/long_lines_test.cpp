// Paragraphs that are one long run without a break opportunity (a pasted
// hash, a data dump, a line of one letter): they wrap at the editor's width
// as any word longer than a line does, while the text, its positions, its
// counts and the RTF written back stay the note's own. Other notes wrap at
// word boundaries as always.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "platform/rich_edit/rich_edit.h"
#include "platform/rich_edit/unbroken_runs.h"
#include "platform/gbk/gbk.h"
#include "platform/rtf/rtf.h"
#include "rich_edit_test_support.h"
#include "support/temp_folder.h"

using platform::RichEdit;

namespace {

// Letters and digits with no break opportunity between any two of them.
QString unbroken(qsizetype length)
{
    static const QString cycle = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString run;
    run.reserve(length);
    while (run.size() < length) run += cycle.left(std::min<qsizetype>(cycle.size(), length - run.size()));
    return run;
}

QString words(int count)
{
    static const QStringList pool{QStringLiteral("note"), QStringLiteral("paragraph"), QStringLiteral("wraps"),
                                  QStringLiteral("at"), QStringLiteral("boundaries"), QStringLiteral("of"),
                                  QStringLiteral("words")};
    QStringList out;
    for (int i = 0; i < count; ++i) out << pool[i % pool.size()];
    return out.join(u' ');
}

// The editor lays out the whole note, as it does when it is scrolled through.
void lay_out(RichEdit& edit)
{
    edit.document()->documentLayout()->documentSize();
    QApplication::processEvents();
}

// The width the editor gives a paragraph's lines.
qreal line_room(const RichEdit& edit)
{
    return edit.document()->textWidth() - 2 * edit.document()->documentMargin();
}

QTextBlock block_holding(const RichEdit& edit, const QString& text)
{
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
        if (b.text().contains(text)) return b;
    return {};
}

// Every line of the paragraph is within the room the editor gives it.
bool lines_fit(const QTextBlock& block, qreal room)
{
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0) return false;
    for (int i = 0; i < layout->lineCount(); ++i)
        if (layout->lineAt(i).naturalTextWidth() > room + 0.5) return false;
    return true;
}

// No line of the paragraph ends inside a word.
bool words_kept_whole(const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    const QString text = block.text();
    for (int i = 1; i < layout->lineCount(); ++i) {
        const int start = layout->lineAt(i).textStart();
        if (!text.at(start - 1).isSpace() && !text.at(start).isSpace()) return false;
    }
    return true;
}

int line_count(const QTextBlock& block) { return block.layout() ? block.layout()->lineCount() : 0; }

TEST(UnbrokenRuns, RunsAreMeasuredBetweenBreakOpportunities)
{
    struct Case {
        QString text;
        qsizetype length;
        bool holds;
    } const cases[] = {
        {unbroken(999), 1000, false},
        {unbroken(1000), 1000, true},
        {words(400), 1000, false},
        {QString(2000, QChar(0x5B57)), 1000, false},   // Chinese breaks between any two characters
        {words(20) + u' ' + unbroken(1200) + u' ' + words(20), 1000, true},
        {unbroken(600) + u' ' + unbroken(600), 1000, false},
        {unbroken(600) + QChar(QChar::LineSeparator) + unbroken(600), 1000, false},
        {QString(1500, u'9'), 1000, true},
        {QString(), 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(40).toStdString() + " length " + std::to_string(c.text.size()));
        EXPECT_EQ(platform::holds_unbroken_run(c.text, c.length), c.holds);
    }
}

// Each note as the editor gets it: RTF from the database, plain text.
TEST(LongLines, AnUnbrokenRunWrapsWithinTheVisibleWidth)
{
    const QString run = unbroken(60000);
    const QString rtf_run = QStringLiteral("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                                           "{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\f0\\fs18 first\\par ")
                            + run.left(30000) + QStringLiteral("\\cf1\\b ") + run.mid(30000)
                            + QStringLiteral("\\cf0\\b0\\par last\\par}");
    struct Case {
        const char* what;
        QString content;
        QString inside_the_run;
    } const cases[] = {
        {"plain text, the run alone", run, run.mid(40000, 20)},
        {"plain text, between paragraphs of words", words(200) + u'\n' + run + u'\n' + words(200), run.mid(40000, 20)},
        {"RTF, the run in two formats", rtf_run, run.mid(40000, 20)},
        {"digits", QString(50000, u'7'), QString(20, u'7')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RichEdit edit;
        edit.resize(400, 300);
        edit.show();
        edit.set_content(c.content);
        lay_out(edit);
        const QTextBlock block = block_holding(edit, c.inside_the_run);
        ASSERT_TRUE(block.isValid());
        EXPECT_GT(line_count(block), 100);
        EXPECT_TRUE(lines_fit(block, line_room(edit)));
        EXPECT_EQ(edit.horizontalScrollBar()->maximum(), 0);
    }
}

TEST(LongLines, NotesOfWordsWrapAtWordBoundaries)
{
    RichEdit edit;
    edit.resize(300, 300);
    edit.show();
    // the note shown before held a long run: the next one wraps as any note
    edit.set_content(unbroken(5000));
    lay_out(edit);
    const QString text = words(300) + u'\n' + QStringLiteral("Pneumonoultramicroscopicsilicovolcanoconiosis ") + words(30);
    edit.set_content(text);
    lay_out(edit);
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        SCOPED_TRACE(block.blockNumber());
        EXPECT_GT(line_count(block), 1);
        EXPECT_TRUE(words_kept_whole(block));
        EXPECT_TRUE(lines_fit(block, line_room(edit)));
    }
    EXPECT_EQ(edit.toPlainText(), text);

    // a word longer than the line still breaks inside itself
    edit.resize(120, 300);
    edit.set_content(QStringLiteral("short Pneumonoultramicroscopicsilicovolcanoconiosis end"));
    lay_out(edit);
    const QTextBlock block = edit.document()->begin();
    EXPECT_TRUE(lines_fit(block, line_room(edit)));
    EXPECT_FALSE(words_kept_whole(block));
    EXPECT_EQ(block.layout()->lineAt(1).textStart(), 6);   // the long word starts its own line
}

// What is read and written is the note's text: the wrap is the layout's alone.
TEST(LongLines, TheTextPositionsCountsAndRtfStayTheNotesOwn)
{
    const QString run = unbroken(200000);
    const QString head = QStringLiteral("开头 words\n");
    const QString text = head + run + QStringLiteral(" 目标 tail\n末尾");
    QTextDocument plain_doc;
    plain_doc.setPlainText(text);

    RichEdit edit;
    edit.resize(500, 400);
    edit.show();
    edit.set_content(QString::fromLatin1(platform::rtf::write_bytes(plain_doc)));
    lay_out(edit);
    const QByteArray rtf = edit.content_bytes();
    RichEdit never_shown;   // its note is never laid out
    never_shown.set_content(QString::fromLatin1(rtf));
    EXPECT_EQ(never_shown.content_bytes(), rtf);
    EXPECT_EQ(never_shown.toPlainText(), text);
    EXPECT_EQ(edit.toPlainText(), text);
    EXPECT_EQ(edit.document()->characterCount() - 1, text.size());
    EXPECT_EQ(edit.gbk_byte_length(), platform::gbk::byte_length(text) + 2);   // two breaks, CR LF each

    const int target = static_cast<int>(text.indexOf(QStringLiteral("目标")));
    EXPECT_EQ(edit.find_editor_text(0, true, QStringLiteral("目标")), target);
    EXPECT_EQ(edit.find_editor_text(0, true, run.right(30) + QStringLiteral(" 目标")), target - 31);
    edit.set_selection(20, 100);
    EXPECT_EQ(edit.textCursor().selectedText(), text.mid(20, 100));
    EXPECT_EQ(edit.line_of_position(0), 0);
    EXPECT_GT(edit.line_of_position(target), 100);   // the run takes many lines

    // an edit inside the run and its undo give the same bytes back
    edit.set_selection(100000);
    QTest::keyClicks(&edit, QStringLiteral("xyz"));
    EXPECT_EQ(edit.toPlainText().size(), text.size() + 3);
    for (int i = 0; i < 3 && edit.toPlainText() != text; ++i) edit.undo();
    EXPECT_EQ(edit.toPlainText(), text);
    EXPECT_EQ(edit.content_bytes(), rtf);
}

TEST(LongLines, AFileOfOneLineOpensWrappedAndSavesTheSameText)
{
    test_support::TempFolder folder;
    const QByteArray line = unbroken(300000).toLatin1();
    folder.write(QStringLiteral("one line.txt"), line);
    const QString path = folder.file(QStringLiteral("one line.txt"));

    RichEdit edit;
    edit.resize(500, 400);
    edit.show();
    ASSERT_TRUE(edit.load_file(path));
    lay_out(edit);
    EXPECT_EQ(edit.toPlainText().toLatin1(), line);
    const QTextBlock block = edit.document()->begin();
    EXPECT_GT(line_count(block), 1000);
    EXPECT_TRUE(lines_fit(block, line_room(edit)));

    RichEdit again;
    again.set_content(edit.content());
    EXPECT_EQ(again.toPlainText().toLatin1(), line);
    EXPECT_EQ(again.content_bytes(), edit.content_bytes());
}

TEST(LongLines, AutoWrapOffKeepsTheRunOnOneLineAndOnWrapsItAgain)
{
    RichEdit edit;
    edit.resize(400, 300);
    edit.show();
    edit.set_content(words(50) + u'\n' + unbroken(20000));
    edit.set_auto_wrap(false);
    lay_out(edit);
    const QTextBlock run = edit.document()->lastBlock();
    EXPECT_EQ(line_count(run), 1);
    EXPECT_EQ(line_count(edit.document()->begin()), 1);
    EXPECT_GT(edit.horizontalScrollBar()->maximum(), 0);

    edit.set_auto_wrap(true);
    lay_out(edit);
    EXPECT_GT(line_count(edit.document()->lastBlock()), 10);
    EXPECT_TRUE(lines_fit(edit.document()->lastBlock(), line_room(edit)));
    EXPECT_EQ(edit.horizontalScrollBar()->maximum(), 0);
}

// Typing makes a run long, breaks it up, takes it back: the note's words
// wrap at their boundaries again once no long run is left.
TEST(LongLines, TypingFollowsTheRunsOfTheNote)
{
    RichEdit edit;
    edit.resize(300, 300);
    edit.show();
    const QString start = words(100) + u'\n' + unbroken(995);
    edit.set_content(start);
    lay_out(edit);
    const auto words_whole = [&] { return words_kept_whole(edit.document()->begin()); };
    EXPECT_TRUE(words_whole());

    edit.set_selection(static_cast<int>(start.size()));
    QTest::keyClicks(&edit, QStringLiteral("abcdefghij"));   // the run is now 1005 characters
    lay_out(edit);
    QTextBlock run = edit.document()->lastBlock();
    EXPECT_EQ(run.text().size(), 1005);
    EXPECT_TRUE(lines_fit(run, line_room(edit)));
    EXPECT_EQ(edit.horizontalScrollBar()->maximum(), 0);

    // a space in its middle leaves two short runs
    edit.set_selection(static_cast<int>(start.size()) - 500);
    QTest::keyClick(&edit, Qt::Key_Space);
    lay_out(edit);
    EXPECT_TRUE(words_whole());
    run = edit.document()->lastBlock();
    EXPECT_TRUE(lines_fit(run, line_room(edit)));

    // pasted text: one long run in a new paragraph, then taken back
    QTextCursor c = edit.textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("\n") + unbroken(50000));
    lay_out(edit);
    EXPECT_TRUE(lines_fit(edit.document()->lastBlock(), line_room(edit)));
    EXPECT_GT(line_count(edit.document()->lastBlock()), 100);
    edit.undo();
    lay_out(edit);
    EXPECT_TRUE(words_whole());
    EXPECT_EQ(edit.document()->blockCount(), 2);
}

}  // namespace
