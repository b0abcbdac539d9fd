// RTF that other programs write (LibreOffice from .odt and .docx, pandoc,
// rich-edit controls): footnotes, numbered lists, headings of a list
// without numbers, links, text boxes, hidden text and tracked deletions,
// deep nesting. What LibreOffice reads of each fixture (the .txt beside it,
// made by LibreOffice's own text export) survives reading, writing and
// reading again.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_format.h"
#include "platform/rtf/rtf_reader.h"
#include "rtf_test_support.h"

using rtf_test::describe_all;
using rtf_test::describe_block;
using rtf_test::fixture_bytes;
using rtf_test::raw_text;

namespace {

void read_bytes(const QByteArray& rtf, QTextDocument* doc)
{
    doc->setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    platform::rtf::read(QByteArrayView(rtf), doc);
}

// The kept groups of text that is not shown, in document order.
QStringList unshown_groups(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.boolProperty(platform::rtf::unshown_text))
                out << QString::fromLatin1(f.property(platform::rtf::opaque_group).toByteArray());
        }
    return out;
}

// The paragraph whose text starts with `start`.
QTextBlock block_starting(const QTextDocument& doc, const QString& start)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text().startsWith(start)) return b;
    return {};
}

// The link target of every character of the text `text` (empty when they differ).
QString link_of(const QTextDocument& doc, const QString& text)
{
    const QTextCursor found = doc.find(text);
    if (found.isNull()) return QStringLiteral("<not found>");
    QString target;
    for (int p = found.selectionStart(); p < found.selectionEnd(); ++p) {
        QTextCursor c(const_cast<QTextDocument*>(&doc));
        c.setPosition(p + 1);
        const QString here = c.charFormat().isAnchor() ? c.charFormat().anchorHref() : QString();
        if (p > found.selectionStart() && here != target) return QString();
        target = here;
    }
    return target;
}

struct Fixture {
    const char* rtf;
    // words LibreOffice's text export leaves out that must be there too
    // (footnotes, a text box's text)
    const char* more_words;
};

const Fixture fixtures[] = {
    {"pandoc_notes.rtf", "The footnote words live here."},
    {"libreoffice_odt_notes.rtf", "The footnote words live here."},
    {"libreoffice_docx_notes.rtf", "The footnote words live here."},
    {"libreoffice_box_hidden_deleted.rtf", "Words inside the text box."},
};

class OtherWriters : public ::testing::TestWithParam<Fixture> {};

TEST_P(OtherWriters, EveryWordLibreOfficeReadsSurvivesReadingWritingAndReadingAgain)
{
    const QString name = QString::fromLatin1(GetParam().rtf);
    const QByteArray rtf = fixture_bytes(name);
    ASSERT_FALSE(rtf.isEmpty());
    QString expected = QString::fromUtf8(fixture_bytes(QString(name).replace(QStringLiteral(".rtf"), QStringLiteral(".txt"))));
    ASSERT_FALSE(expected.isEmpty());
    expected += u' ' + QString::fromLatin1(GetParam().more_words);

    QTextDocument first;
    read_bytes(rtf, &first);
    const QByteArray written = platform::rtf::write_bytes(first);
    QTextDocument second;
    read_bytes(written, &second);
    EXPECT_EQ(raw_text(second), raw_text(first));
    EXPECT_EQ(describe_all(second), describe_all(first));
    // stable byte for byte after the first round
    EXPECT_EQ(platform::rtf::write_bytes(second), written);

    // a word is shown, or kept where it is not to be shown; a bullet is no word
    const QString shown = raw_text(second);
    const QString kept = unshown_groups(second).join(u' ');
    static const QRegularExpression space(QStringLiteral("\\s+"));
    static const QRegularExpression letter_or_digit(QStringLiteral("[\\p{L}\\p{N}]"));
    for (QString word : expected.split(space, Qt::SkipEmptyParts)) {
        word.remove(QChar(0xFEFF));
        if (!word.contains(letter_or_digit)) continue;
        EXPECT_TRUE(shown.contains(word) || kept.contains(word)) << word.toStdString() << " of " << name.toStdString()
                                                                 << "\n" << shown.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, OtherWriters, ::testing::ValuesIn(fixtures));

TEST(OtherWriters, FootnotesFollowTheTextHeadedByTheNumberTheirMarkHas)
{
    for (const char* name : {"pandoc_notes.rtf", "libreoffice_odt_notes.rtf", "libreoffice_docx_notes.rtf"}) {
        SCOPED_TRACE(name);
        QTextDocument doc;
        read_bytes(fixture_bytes(QString::fromLatin1(name)), &doc);
        // the mark: a superscript number where the note was
        const QTextCursor mark = doc.find(QStringLiteral("footnote1"));
        ASSERT_FALSE(mark.isNull()) << raw_text(doc).toStdString();
        QTextCursor c(&doc);
        c.setPosition(mark.selectionEnd());
        EXPECT_EQ(c.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
        // the note: its own paragraph after the last paragraph of the text
        const QTextBlock last = doc.lastBlock();
        EXPECT_TRUE(last.text().startsWith(u'1')) << last.text().toStdString();
        EXPECT_TRUE(last.text().endsWith(QStringLiteral("The footnote words live here."))) << last.text().toStdString();
        EXPECT_TRUE(last.previous().text().startsWith(QStringLiteral("Closing words"))) << last.previous().text().toStdString();
    }
}

TEST(OtherWriters, ANoteWithoutANumberOfItsOwnIsGivenOneAndNotesKeepTheirFormats)
{
    QTextDocument doc;
    read_bytes("{\\rtf1 one{\\super\\chftn}{\\*\\footnote first {\\b note}}, two{\\super\\chftn}"
               "{\\footnote\\pard\\plain\\chftn\\~second\\par more}.\\par}",
               &doc);
    EXPECT_EQ(raw_text(doc), QStringLiteral("one1, two2.\n1 first note\n2\u00A0second\nmore"));
    const QTextCursor bold = doc.find(QStringLiteral("note"), 12);
    ASSERT_FALSE(bold.isNull());
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
}

TEST(OtherWriters, NumberedParagraphsKeepTheirNumbersAndIndentsAndAreNoBullets)
{
    struct Case {
        const char* fixture;
        const char* start;
        const char* text;
        const char* block;
    };
    const Case cases[] = {
        {"libreoffice_odt_notes.rtf", "1.", "1.\tfirst numbered", "align=1 left=48 first=-24 right=0 bullet=0"},
        {"libreoffice_odt_notes.rtf", "3.", "3.\tthird numbered", "align=1 left=48 first=-24 right=0 bullet=0"},
        {"libreoffice_docx_notes.rtf", "2.", "2.\tsecond numbered", "align=1 left=48 first=-32 right=0 bullet=0"},
        {"pandoc_notes.rtf", "1.", "1.\tfirst numbered", "align=1 left=24 first=-24 right=0 bullet=0"},
        // a level without a number (LibreOffice's headings) is no bullet
        {"libreoffice_odt_notes.rtf", "Heading one", "Heading one", "align=1 left=0 first=0 right=0 bullet=0"},
        {"libreoffice_odt_notes.rtf", "Sub heading", "Sub heading", "align=1 left=0 first=0 right=0 bullet=0"},
        // bullets stay bullets
        {"libreoffice_odt_notes.rtf", "a bullet", "a bullet", "align=1 left=48 first=-24 right=0 bullet=1"},
        // the older numbering of rich-edit controls
        {"richedit_numbered.rtf", "1.", "1.\tfirst", "align=1 left=48 first=-24 right=0 bullet=0"},
        {"richedit_numbered.rtf", "3.", "3.\t", "align=1 left=48 first=-24 right=0 bullet=0"},
        {"richedit_numbered.rtf", "4.", "4.\tfourth", "align=1 left=48 first=-24 right=0 bullet=0"},
        {"richedit_numbered.rtf", "a)", "a)\tletter without an indent of its own",
         "align=1 left=24 first=-24 right=0 bullet=0"},
        {"richedit_numbered.rtf", "bullet", "bullet", "align=1 left=48 first=-24 right=0 bullet=1"},
        {"richedit_numbered.rtf", "closing", "closing", "align=1 left=0 first=0 right=0 bullet=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.start);
        QTextDocument doc;
        read_bytes(fixture_bytes(QString::fromLatin1(c.fixture)), &doc);
        QTextDocument back;
        read_bytes(platform::rtf::write_bytes(doc), &back);
        for (const QTextDocument* d : {&doc, &back}) {
            const QTextBlock block = block_starting(*d, QString::fromUtf8(c.start));
            ASSERT_TRUE(block.isValid()) << raw_text(*d).toStdString();
            EXPECT_EQ(block.text(), QString::fromUtf8(c.text));
            EXPECT_EQ(describe_block(*d, block.position()), QString::fromLatin1(c.block));
        }
    }
}

TEST(OtherWriters, ABulletsIndentIsWrittenAsItCame)
{
    QTextDocument doc;
    read_bytes(fixture_bytes(QStringLiteral("richedit_numbered.rtf")), &doc);
    const QByteArray written = platform::rtf::write_bytes(doc);
    EXPECT_TRUE(written.contains("\\pnlvlblt\\pnf1\\pnindent360{")) << written.toStdString();
    EXPECT_FALSE(written.contains("\\pndec"));   // numbers are text now
}

TEST(OtherWriters, ALinkKeepsItsTargetThroughASave)
{
    for (const char* name : {"pandoc_notes.rtf", "libreoffice_odt_notes.rtf", "libreoffice_docx_notes.rtf"}) {
        SCOPED_TRACE(name);
        QTextDocument doc;
        read_bytes(fixture_bytes(QString::fromLatin1(name)), &doc);
        EXPECT_EQ(link_of(doc, QStringLiteral("link to example")), QStringLiteral("https://example.org/a?b=c"));
        EXPECT_EQ(link_of(doc, QStringLiteral("inside")), QString());
        const QByteArray written = platform::rtf::write_bytes(doc);
        EXPECT_TRUE(written.contains("{\\field{\\*\\fldinst{HYPERLINK \"https://example.org/a?b=c\"}}{\\fldrslt{"))
            << written.toStdString();
        QTextDocument back;
        read_bytes(written, &back);
        EXPECT_EQ(link_of(back, QStringLiteral("link to example")), QStringLiteral("https://example.org/a?b=c"));
        EXPECT_EQ(describe_all(back), describe_all(doc));
    }
}

TEST(OtherWriters, APlainInsideALinksTextResetsItsFormatsButNotItsTarget)
{
    // Our own writer puts \plain inside a field's result where the formats
    // of the link's text change; the text after it is still the link's.
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 A;}{\\f1 B;}}\\f0 Before "
                           "{\\field{\\*\\fldinst{HYPERLINK \"http://a.example/\"}}"
                           "{\\fldrslt{\\b bold part\\plain\\f1  plain part}}} after\\par}";
    QTextDocument doc;
    read_bytes(rtf, &doc);
    EXPECT_EQ(link_of(doc, QStringLiteral("bold part plain part")), QStringLiteral("http://a.example/"));
    EXPECT_EQ(link_of(doc, QStringLiteral("after")), QString());

    const QByteArray written = platform::rtf::write_bytes(doc);
    QTextDocument back;
    read_bytes(written, &back);
    EXPECT_EQ(link_of(back, QStringLiteral("bold part plain part")), QStringLiteral("http://a.example/"));
    EXPECT_EQ(platform::rtf::write_bytes(back), written) << written.toStdString();
}

TEST(OtherWriters, LinkTargetsAreReadAsFieldsSpellThem)
{
    struct Case {
        const char* instruction;
        const char16_t* target;
    };
    const Case cases[] = {
        {"HYPERLINK \"http://a.example/x y\"", u"http://a.example/x y"},
        {" hyperlink http://b.example ", u"http://b.example"},
        {"HYPERLINK \\\\l \"place\"", u"#place"},
        {"HYPERLINK \"file.html\" \\\\l \"part\" \\\\o \"tip\"", u"file.html#part"},
        {"HYPERLINK \"c:\\\\\\\\dir\\\\\\\\f\\\\\"q\\\\\".txt\"", u"c:\\dir\\f\"q\".txt"},
        {"HYPERLINK \"http://\\u20013?.example\"", u"http://中.example"},
        {"PAGE", u""},
        {"HYPERLINKS \"x\"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instruction);
        QTextDocument doc;
        read_bytes(QByteArray("{\\rtf1 {\\field{\\*\\fldinst ") + c.instruction + "}{\\fldrslt shown}}\\par}", &doc);
        EXPECT_EQ(raw_text(doc), QStringLiteral("shown"));
        EXPECT_EQ(link_of(doc, QStringLiteral("shown")), QString::fromUtf16(c.target));
        // written back and read again: the same target
        const QByteArray written = platform::rtf::write_bytes(doc);
        QTextDocument back;
        read_bytes(written, &back);
        EXPECT_EQ(link_of(back, QStringLiteral("shown")), QString::fromUtf16(c.target)) << written.toStdString();
        EXPECT_EQ(platform::rtf::write_bytes(back), written);
    }
}

TEST(OtherWriters, TextBoxTextIsShownAndFoundAsText)
{
    QTextDocument doc;
    read_bytes(fixture_bytes(QStringLiteral("libreoffice_box_hidden_deleted.rtf")), &doc);
    const QTextBlock box = block_starting(doc, QStringLiteral("Words inside"));
    ASSERT_TRUE(box.isValid()) << raw_text(doc).toStdString();
    EXPECT_EQ(box.text(), QStringLiteral("Words inside the text box."));
    EXPECT_EQ(box.previous().text(), QStringLiteral("Before the box."));
    EXPECT_EQ(box.next().text(), QStringLiteral(" After the box."));
    EXPECT_FALSE(doc.find(QStringLiteral("inside the text")).isNull());
    // the box itself is not kept beside its text
    EXPECT_FALSE(platform::rtf::write_bytes(doc).contains("shp"));

    // a shape without a text box is kept as it came
    QTextDocument shape;
    read_bytes("{\\rtf1 a{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 1}}}}b\\par}", &shape);
    EXPECT_EQ(raw_text(shape), QStringLiteral("a\uFFFCb"));
    EXPECT_TRUE(platform::rtf::write_bytes(shape).contains("{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 1}}}}"));
}

TEST(OtherWriters, HiddenTextAndTrackedDeletionsAreNotShownButKeptForTheirWriter)
{
    QTextDocument doc;
    read_bytes(fixture_bytes(QStringLiteral("libreoffice_box_hidden_deleted.rtf")), &doc);
    const QString text = raw_text(doc);
    EXPECT_FALSE(text.contains(QStringLiteral("secretword")));
    EXPECT_FALSE(text.contains(QStringLiteral("removedword")));
    EXPECT_TRUE(doc.find(QStringLiteral("secretword")).isNull());
    EXPECT_EQ(unshown_groups(doc), (QStringList{QStringLiteral("{\\v secretword}"), QStringLiteral("{\\deleted removedword }")}));
    const QByteArray written = platform::rtf::write_bytes(doc);
    EXPECT_TRUE(written.contains("{\\v secretword}"));
    EXPECT_TRUE(written.contains("{\\deleted removedword }"));

    // they take no room in the layout
    QTextDocument plain;
    read_bytes("{\\rtf1 ab\\par}", &plain);
    QTextDocument hidden;
    read_bytes("{\\rtf1 a{\\v\\u20013?xyz\\tab}{\\deleted gone}b\\par}", &hidden);
    EXPECT_EQ(raw_text(hidden), QStringLiteral("a\uFFFC\uFFFCb"));
    EXPECT_EQ(hidden.idealWidth(), plain.idealWidth());
    EXPECT_EQ(unshown_groups(hidden),
              (QStringList{QStringLiteral("{\\v \\u20013?xyz\\tab }"), QStringLiteral("{\\deleted gone}")}));
    const QByteArray written_hidden = platform::rtf::write_bytes(hidden);
    QTextDocument back;
    read_bytes(written_hidden, &back);
    EXPECT_EQ(unshown_groups(back), unshown_groups(hidden));
    EXPECT_EQ(platform::rtf::write_bytes(back), written_hidden);
}

TEST(OtherWriters, TextNestedDeeperThanTheGuardIsKeptWithItsFormatsFlattened)
{
    const int depth = platform::rtf::max_group_depth;
    QByteArray rtf = "{\\rtf1 a";
    for (int i = 0; i < depth + 100; ++i) {
        rtf += '{';
        if (i == depth / 2) rtf += "\\b ";
        if (i == depth + 50) rtf += "\\i\\fs72 x{\\*\\bkmkstart skipped}{\\field{\\*\\fldinst PAGE}{\\fldrslt 9}}\\line ";
    }
    rtf += "deep\\par more";
    rtf += QByteArray(depth + 100, '}');
    rtf += "b\\par}";
    QTextDocument doc;
    read_bytes(rtf, &doc);
    EXPECT_EQ(raw_text(doc), QStringLiteral("ax9\u2028deep\nmoreb"));
    const QTextCursor deep = doc.find(QStringLiteral("deep"));
    ASSERT_FALSE(deep.isNull());
    EXPECT_EQ(deep.charFormat().fontWeight(), QFont::Bold);   // from a group within the guard
    EXPECT_FALSE(deep.charFormat().fontItalic());              // from one beyond it
    EXPECT_EQ(deep.charFormat().fontPointSize(), 12);
    QTextCursor after(&doc);
    after.setPosition(doc.characterCount() - 1);
    EXPECT_NE(after.charFormat().fontWeight(), QFont::Bold);   // the groups closed, the formats went with them
}

}  // namespace
