// The one rule for text that comes in from outside: UTF-16 and UTF-8 by
// their byte-order marks, valid UTF-8, and GBK for the rest.
#include "platform/gbk/gbk.h"
#include "platform/gbk/text_decoding.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringEncoder>

namespace {

using platform::decode_text;

QByteArray utf16(const QString& text, QStringConverter::Encoding order)
{
    QStringEncoder encoder(order, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

struct Case {
    const char* what;
    QByteArray bytes;
    QString text;
};

TEST(TextDecoding, EachEncodingOfThisDesktopReadsAsItsText)
{
    const QString chinese = QStringLiteral("文本 中文\r\n第二行 ünï € 😀");
    const QString gbk_text = QStringLiteral("中文文本\r\n€ 日记");
    const QString bad(QChar(0xFFFD));
    const QList<Case> cases = {
        {"empty", QByteArray(), QString()},
        {"ASCII", "plain text\n", QStringLiteral("plain text\n")},
        {"UTF-8", chinese.toUtf8(), chinese},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + chinese.toUtf8(), chinese},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", QString()},
        {"UTF-16LE with a mark", utf16(chinese, QStringConverter::Utf16LE), chinese},
        {"UTF-16BE with a mark", utf16(chinese, QStringConverter::Utf16BE), chinese},
        {"UTF-16LE of ASCII", utf16(QStringLiteral("ab"), QStringConverter::Utf16LE), QStringLiteral("ab")},
        {"UTF-16LE cut in a unit", utf16(QStringLiteral("ab"), QStringConverter::Utf16LE) + 'c', QStringLiteral("ab") + bad},
        {"UTF-16 keeps a second mark", utf16(QString(QChar(0xFEFF)) + u'x', QStringConverter::Utf16LE),
         QString(QChar(0xFEFF)) + u'x'},
        {"GBK", platform::gbk::encode(gbk_text), gbk_text},
        // GBK whose bytes look like two-byte UTF-8 but are not valid UTF-8
        // (an overlong lead byte)
        {"GBK that looks like UTF-8", QByteArray::fromHex("c1aacda8"), QStringLiteral("联通")},
        {"GBK with a broken byte", platform::gbk::encode(QStringLiteral("日记")) + '\xFF' + 'x',
         QStringLiteral("日记") + bad + u'x'},
        // UTF-8 that is not valid throughout is not UTF-8: read as GBK
        {"UTF-8 with a broken byte", QByteArray("\xE6\x96\x87") + '\xFF',
         platform::gbk::decode(QByteArray("\xE6\x96\x87\xFF"))},
        // a UTF-8 mark says UTF-8 even with a broken byte after it
        {"UTF-8 mark with a broken byte", QByteArray("\xEF\xBB\xBF\xE6\x96\x87\xFF"), QStringLiteral("文") + bad},
        // surrogates and overlong forms are not valid UTF-8
        {"encoded surrogate", QByteArray("\xED\xA0\x80"), platform::gbk::decode(QByteArray("\xED\xA0\x80"))},
        {"overlong slash", QByteArray("\xC0\xAF"), platform::gbk::decode(QByteArray("\xC0\xAF"))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode_text(c.bytes), c.text) << c.what;
}

TEST(TextDecoding, NothingReadableBecomesAReplacementCharacter)
{
    // every GBK character, written as GBK, as UTF-8 and as UTF-16, reads back whole
    QString all;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const QString c = platform::gbk::decode(QByteArray(1, char(lead)) + char(trail));
            if (c.size() == 1 && c != QChar(0xFFFD)) all += c;
        }
        all += u'\n';
    }
    ASSERT_GT(all.size(), 21000);
    EXPECT_EQ(decode_text(platform::gbk::encode(all)), all);
    EXPECT_EQ(decode_text(all.toUtf8()), all);
    EXPECT_EQ(decode_text(utf16(all, QStringConverter::Utf16LE)), all);
    EXPECT_EQ(decode_text(utf16(all, QStringConverter::Utf16BE)), all);
}

} // namespace
