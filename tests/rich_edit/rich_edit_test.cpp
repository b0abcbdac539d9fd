// The editor control: content, undo history, modified flag, positions,
// files, counts, background, wrapping and events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>

#include <functional>
#include <memory>
#include <QSignalSpy>
#include <QTest>

#include "platform/rich_edit/rich_edit.h"
#include "platform/gbk/gbk.h"
#include "rich_edit_test_support.h"
#include "support/temp_folder.h"

using platform::RichEdit;
using rich_edit_test::fixture_text;

namespace {

QString plain(const RichEdit& edit) { return edit.toPlainText(); }

TEST(Content, SetContentClearsUndoHistoryModifiedFlagAndEmitsNothing)
{
    RichEdit edit;
    edit.show();
    QSignalSpy changed(&edit, &RichEdit::content_changed);
    edit.set_content(QStringLiteral("first record"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(edit.modified());
    QTest::keyClicks(&edit, QStringLiteral("x"));
    EXPECT_TRUE(edit.modified());
    EXPECT_GE(changed.count(), 1);

    edit.set_content(fixture_text(QStringLiteral("chinese_fonts_colours.rtf")));
    EXPECT_FALSE(edit.modified());
    const QString loaded = plain(edit);
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(plain(edit), loaded);   // never the previous record's text
    EXPECT_FALSE(edit.document()->isUndoAvailable());

    edit.set_content(QString());
    EXPECT_TRUE(edit.document()->isEmpty());
    EXPECT_FALSE(edit.modified());
}

TEST(Content, LoadingKeepsTheEditorsSettingsAndItsSignals)
{
    RichEdit edit;
    edit.resize(300, 200);
    edit.show();
    edit.set_default_char_format(platform::CharFormat{QStringLiteral("楷体"), 14, 0, 0, platform::automatic_colour});
    edit.set_auto_wrap(false);
    edit.set_background_colour(0x0060C0);
    const QPointer<QTextDocument> first = edit.document();
    edit.set_content(fixture_text(QStringLiteral("picture.rtf")));
    edit.set_content(QStringLiteral("plain words"));
    EXPECT_TRUE(first.isNull());   // a loaded note's document is not kept

    EXPECT_EQ(edit.document()->defaultFont().families().value(0), QStringLiteral("楷体"));
    EXPECT_EQ(edit.document()->defaultFont().pointSize(), 14);
    EXPECT_EQ(edit.document()->indentWidth(), 24);
    edit.set_selection(0, 1);
    EXPECT_EQ(edit.get_selection_char_format().font_name, QStringLiteral("楷体"));
    EXPECT_EQ(edit.get_selection_char_format().size, 14);
    EXPECT_FALSE(edit.auto_wrap());
    EXPECT_EQ(edit.background_colour(), 0x0060C0u);
    EXPECT_EQ(edit.selection_start(), 0);

    QSignalSpy changed(&edit, &RichEdit::content_changed);
    QSignalSpy undo(&edit, &QTextEdit::undoAvailable);
    QSignalSpy text_changed(&edit, &QTextEdit::textChanged);
    edit.set_selection(5);
    QTest::keyClicks(&edit, QStringLiteral("x"));
    EXPECT_EQ(plain(edit), QStringLiteral("plainx words"));
    EXPECT_GE(changed.count(), 1);
    EXPECT_GE(undo.count(), 1);
    EXPECT_GE(text_changed.count(), 1);
    EXPECT_TRUE(edit.modified());
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(plain(edit), QStringLiteral("plain words"));
}

TEST(Content, ALargeNoteOpensAtItsStartAndLinesCountToItsEnd)
{
    RichEdit edit;
    edit.resize(300, 200);
    edit.set_auto_wrap(false);
    edit.show();
    edit.set_content(QStringLiteral("short"));
    edit.set_selection(5);   // the caret at the end of the note before
    QStringList lines;
    for (int i = 0; i < 5000; ++i) lines << QStringLiteral("line %1").arg(i);
    edit.set_content(lines.join(u'\n'));
    EXPECT_EQ(edit.selection_start(), 0);
    EXPECT_EQ(edit.selection_length(), 0);
    EXPECT_EQ(edit.verticalScrollBar()->value(), 0);
    EXPECT_FALSE(edit.modified());
    // the editor lays out the rest of the note when it is asked for it
    const int last = edit.document()->characterCount() - 1;
    EXPECT_EQ(edit.line_of_position(last), 4999);
    EXPECT_EQ(edit.line_of_position(last / 2), edit.document()->findBlock(last / 2).blockNumber());
    edit.set_selection(last);
    EXPECT_EQ(edit.textCursor().block().text(), QStringLiteral("line 4999"));
    QApplication::processEvents();
    EXPECT_GT(edit.verticalScrollBar()->value(), 0);   // scrolled to the caret
}

TEST(Content, UserEditsSetTheFlagAndClearModifiedClearsIt)
{
    RichEdit edit;
    edit.show();
    edit.set_content(QStringLiteral("abc"));
    edit.set_selection(3);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_TRUE(edit.modified());
    edit.clear_modified();
    EXPECT_FALSE(edit.modified());
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);   // the user's own edit can be undone
    EXPECT_EQ(plain(edit), QStringLiteral("abc"));
}

TEST(Content, IsSevenBitRtfThatLoadsBackTheSame)
{
    RichEdit edit;
    edit.set_content(fixture_text(QStringLiteral("picture.rtf")));
    const QString saved = edit.content();
    EXPECT_TRUE(saved.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg936")));
    for (QChar c : saved) ASSERT_LT(c.unicode(), 0x80);
    RichEdit other;
    other.set_content(saved);
    EXPECT_EQ(other.content(), saved);
    EXPECT_EQ(other.content_bytes(), saved.toLatin1());
}

TEST(Positions, CaretAndFindPositionsStayValidAfterSaveAndLoad)
{
    RichEdit edit;
    edit.set_content(fixture_text(QStringLiteral("picture.rtf")));   // 图[png]后 / [wmf][object]end
    edit.set_content(edit.content());
    RichEdit other;
    other.set_content(edit.content());
    for (RichEdit* e : {&edit, &other}) {
        EXPECT_EQ(e->find_editor_text(0, true, QStringLiteral("后")), 2);
        EXPECT_EQ(e->find_editor_text(0, true, QStringLiteral("end")), 6);
        e->set_selection(6, 3);
        EXPECT_EQ(e->textCursor().selectedText(), QStringLiteral("end"));
    }
}

TEST(Positions, SelectionIsClampedAndNegativeLengthSelectsToTheEnd)
{
    RichEdit edit;
    edit.set_content(QStringLiteral("中文\nab"));
    edit.set_selection(1, 2);
    EXPECT_EQ(edit.selection_start(), 1);
    EXPECT_EQ(edit.selection_length(), 2);
    EXPECT_EQ(edit.textCursor().position(), 3);   // the caret at the end
    edit.set_selection(100, 5);
    EXPECT_EQ(edit.selection_start(), 5);
    EXPECT_EQ(edit.selection_length(), 0);
    edit.set_selection(-4, 2);
    EXPECT_EQ(edit.selection_start(), 0);
    EXPECT_EQ(edit.selection_length(), 2);
    edit.set_selection(0, -1);
    EXPECT_EQ(edit.selection_length(), 5);
    edit.set_selection(1, 2147483647);
    EXPECT_EQ(edit.selection_length(), 4);
    edit.delete_selection();
    EXPECT_EQ(plain(edit), QStringLiteral("中"));
}

TEST(Find, CaseSensitiveFromAStartWithinTheText)
{
    RichEdit edit;
    edit.set_content(QStringLiteral("Abc abc\n中文abc"));
    EXPECT_EQ(edit.find_editor_text(0, true, QStringLiteral("abc")), 4);
    EXPECT_EQ(edit.find_editor_text(0, false, QStringLiteral("abc")), 0);
    EXPECT_EQ(edit.find_editor_text(4, true, QStringLiteral("abc")), 4);
    EXPECT_EQ(edit.find_editor_text(5, true, QStringLiteral("abc")), 10);
    EXPECT_EQ(edit.find_editor_text(11, true, QStringLiteral("abc")), -1);
    EXPECT_EQ(edit.find_editor_text(500, true, QStringLiteral("abc")), -1);
    EXPECT_EQ(edit.find_editor_text(0, true, QStringLiteral("中文a")), 8);
    EXPECT_EQ(edit.find_editor_text(0, true, QString()), -1);
}

class LoadFile : public ::testing::Test {
protected:
    test_support::TempFolder folder;
};

TEST_F(LoadFile, ReadsRtfAndGbkTextAndSetsTheModifiedFlag)
{
    RichEdit edit;
    edit.show();
    edit.set_content(QStringLiteral("before"));
    QTest::keyClicks(&edit, QStringLiteral("x"));

    folder.write(QStringLiteral("笔记.rtf"), fixture_text(QStringLiteral("bullets_indents.rtf")).toLatin1());
    ASSERT_TRUE(edit.load_file(folder.file(QStringLiteral("笔记.rtf"))));
    EXPECT_EQ(plain(edit), QStringLiteral("第一\n第二\n居中\n居右\njustified\n首行"));
    EXPECT_TRUE(edit.modified());
    EXPECT_FALSE(edit.document()->isUndoAvailable());

    folder.write(QStringLiteral("gbk.txt"), QByteArray("\xd6\xd0\xce\xc4\r\nline two"));
    ASSERT_TRUE(edit.load_file(folder.file(QStringLiteral("gbk.txt"))));
    EXPECT_EQ(plain(edit), QStringLiteral("中文\nline two"));

    folder.write(QStringLiteral("utf8.txt"), QByteArray("\xef\xbb\xbf\xe4\xb8\xad"));
    ASSERT_TRUE(edit.load_file(folder.file(QStringLiteral("utf8.txt"))));
    EXPECT_EQ(plain(edit), QStringLiteral("中"));
}

TEST_F(LoadFile, UnreadableOrTooLargeChangesNothing)
{
    RichEdit edit;
    edit.set_content(QStringLiteral("kept"));
    EXPECT_FALSE(edit.load_file(folder.file(QStringLiteral("missing.rtf"))));
    EXPECT_FALSE(edit.load_file(folder.path()));   // a folder

    QFile big(folder.file(QStringLiteral("big.txt")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(RichEdit::max_file_size + 1));   // sparse
    big.close();
    EXPECT_FALSE(edit.load_file(big.fileName()));

    EXPECT_EQ(plain(edit), QStringLiteral("kept"));
    EXPECT_FALSE(edit.modified());
}

TEST(Counts, GbkByteLengthCountsParagraphBreaksAsCrLf)
{
    RichEdit edit;
    edit.set_content(QString());
    EXPECT_EQ(edit.gbk_byte_length(), 0);
    edit.set_content(QStringLiteral("中文ab\ncd"));
    EXPECT_EQ(edit.gbk_byte_length(), 4 + 2 + 2 + 2);
    edit.set_content(QStringLiteral("한x"));   // outside GBK: one "?" byte
    EXPECT_EQ(edit.gbk_byte_length(), 2);
}

// The count stays right through edits anywhere: typing, deleting, splitting
// and joining paragraphs, undo.
TEST(Counts, GbkByteLengthFollowsEveryEdit)
{
    RichEdit edit;
    edit.set_content(QStringLiteral("第一段\nsecond\n第三段 three"));
    const auto fresh = [&edit] {
        qsizetype n = 0;
        const QStringList paragraphs = edit.toPlainText().split(QChar(u'\n'));
        for (const QString& p : paragraphs) n += platform::gbk::byte_length(p);
        return int(n + 2 * (paragraphs.size() - 1));
    };
    EXPECT_EQ(edit.gbk_byte_length(), fresh());
    QTextCursor c(edit.document());
    const auto step = [&](const std::function<void()>& change) {
        change();
        EXPECT_EQ(edit.gbk_byte_length(), fresh()) << edit.toPlainText().toStdString();
    };
    step([&] { c.setPosition(1); c.insertText(QStringLiteral("中x")); });
    step([&] { c.setPosition(12); c.insertText(QStringLiteral("y")); });
    step([&] { c.setPosition(3); c.insertBlock(); });
    step([&] { c.setPosition(2); c.setPosition(9, QTextCursor::KeepAnchor); c.removeSelectedText(); });
    step([&] { c.movePosition(QTextCursor::End); c.insertText(QStringLiteral("尾")); });
    step([&] { edit.undo(); });
    step([&] { edit.undo(); });
    step([&] { c.setPosition(0); c.setPosition(c.document()->characterCount() - 1, QTextCursor::KeepAnchor);
               c.removeSelectedText(); });
}

TEST(Lines, LineOfPositionCountsParagraphsBreaksAndWrappedLines)
{
    RichEdit edit;
    edit.resize(300, 200);
    edit.set_auto_wrap(false);
    EXPECT_FALSE(edit.auto_wrap());
    edit.show();
    edit.set_content(QStringLiteral("{\\rtf1 one\\par two\\line three\\par four}"));
    QApplication::processEvents();
    EXPECT_EQ(edit.line_of_position(0), 0);
    EXPECT_EQ(edit.line_of_position(4), 1);
    EXPECT_EQ(edit.line_of_position(8), 2);    // after the line break
    EXPECT_EQ(edit.line_of_position(14), 3);
    EXPECT_EQ(edit.line_of_position(1000), 3);

    edit.set_content(QString(400, u'w') + QStringLiteral("\nlast"));
    QApplication::processEvents();
    EXPECT_EQ(edit.line_of_position(401), 1);
    edit.set_auto_wrap(true);
    EXPECT_TRUE(edit.auto_wrap());
    QApplication::processEvents();
    EXPECT_GT(edit.line_of_position(401), 1);   // the long paragraph wraps
}

TEST(Background, TheEditorsOwnColourWinsOverAStyleSheetAndOutlivesLoading)
{
    const QString old_sheet = qApp->styleSheet();
    qApp->setStyleSheet(QStringLiteral("QTextEdit { background: rgb(255, 0, 0); }"));
    RichEdit edit;
    edit.resize(200, 100);
    edit.set_background_colour(0x0060C0);   // red 192, green 96, blue 0
    edit.set_content(QStringLiteral("text"));
    EXPECT_EQ(edit.background_colour(), 0x0060C0u);
    edit.show();
    QApplication::processEvents();
    const QImage shot = edit.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(150, 80)), QColor(192, 96, 0));
    qApp->setStyleSheet(old_sheet);
}

TEST(Events, MouseButtonsAndDoubleClickAreReported)
{
    RichEdit edit;
    edit.resize(200, 100);
    edit.show();
    edit.set_content(QStringLiteral("line one\nline two"));
    QSignalSpy left(&edit, &RichEdit::left_button_down);
    QSignalSpy right(&edit, &RichEdit::right_button_down);
    QSignalSpy twice(&edit, &RichEdit::double_clicked);
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, QPoint(20, 8));
    EXPECT_EQ(left.count(), 1);
    QTest::mouseClick(edit.viewport(), Qt::RightButton, {}, QPoint(30, 10));
    ASSERT_EQ(right.count(), 1);
    EXPECT_EQ(right.first().first().toPoint(), edit.viewport()->mapToGlobal(QPoint(30, 10)));
    QTest::mouseDClick(edit.viewport(), Qt::LeftButton, {}, QPoint(20, 8));
    EXPECT_EQ(twice.count(), 1);
}

}  // namespace

namespace {

TEST(Clipboard, CopyAndPasteKeepPicturesObjectsAndFormats)
{
    RichEdit edit;
    edit.set_content(fixture_text(QStringLiteral("picture.rtf")));   // 图[png]后 / [wmf][object]end
    edit.set_selection(0, 6);
    edit.copy();
    ASSERT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/rtf")));
    edit.set_selection(9, 0);   // the end
    edit.paste();
    const QString saved = edit.content();
    EXPECT_EQ(saved.count(QStringLiteral("{\\pict\\pngblip")), 2);
    EXPECT_EQ(saved.count(QStringLiteral("{\\pict\\wmetafile8\\picw100")), 2);
    EXPECT_EQ(saved.count(QStringLiteral("{\\object\\objemb")), 2);
    EXPECT_TRUE(edit.modified());

    // the pasted picture is drawn from its own data
    edit.set_selection(10, 1);
    const QTextImageFormat image = edit.textCursor().charFormat().toImageFormat();
    ASSERT_TRUE(image.isValid());
    EXPECT_FALSE(edit.loadResource(QTextDocument::ImageResource, QUrl(image.name())).isNull());
    EXPECT_TRUE(edit.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hostname"))).isNull());
}

TEST(Clipboard, RtfFromOtherProgramsIsReadByTheSameReader)
{
    RichEdit edit;
    edit.set_content(QStringLiteral("ab"));
    edit.set_selection(1, 0);
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 X\\par Y}"));
    data->setText(QStringLiteral("ignored"));
    QGuiApplication::clipboard()->setMimeData(data);
    edit.paste();
    EXPECT_EQ(plain(edit), QStringLiteral("aX\nYb"));
    edit.set_selection(1, 1);
    EXPECT_EQ(edit.get_selection_char_format().colour, 0x0000FFu);
}

TEST(DefaultFont, AStyleSheetFontDoesNotReplaceTheDefaultCharacterFormat)
{
    RichEdit edit;
    edit.set_default_char_format(platform::CharFormat{QStringLiteral("楷体"), 14, 0, 0, platform::automatic_colour});
    edit.setStyleSheet(edit.styleSheet() + QStringLiteral(" QTextEdit { font: 20pt \"Sans\"; }"));
    edit.show();
    QApplication::processEvents();
    EXPECT_EQ(edit.document()->defaultFont().families().value(0), QStringLiteral("楷体"));
    EXPECT_EQ(edit.document()->defaultFont().pointSize(), 14);
}

}  // namespace
