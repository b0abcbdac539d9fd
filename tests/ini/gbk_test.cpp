// The GBK code page as Windows' code page 936 has it.
#include "platform/gbk/gbk.h"

#include <gtest/gtest.h>

namespace {

using platform::gbk::byte_length;
using platform::gbk::can_encode;
using platform::gbk::decode;
using platform::gbk::encode;

QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

struct EncodeCase {
    QString text;
    QByteArray bytes;
    bool ok;
};

TEST(Gbk, EncodesAsCodePage936)
{
    const EncodeCase cases[] = {
        {QString(), QByteArray(), true},
        {QStringLiteral("KD=760"), "KD=760", true},
        {QStringLiteral("中a"), hex("d6d061"), true},
        {QStringLiteral("日记"), hex("c8d5bcc7"), true},
        {QStringLiteral("€"), hex("80"), true},          // Windows' single-byte euro sign
        {QStringLiteral("·—"), hex("a1a4a1aa"), true},    // U+00B7 and U+2014 as Windows maps them
        {QStringLiteral("ⅰé"), hex("a2a1a8a6"), true},
        {QString(QChar(u'\0')), QByteArray(1, '\0'), true},
        {QStringLiteral("a😀b"), "a?b", false},           // outside the BMP: one '?'
        {QStringLiteral("한"), "?", false},
        {QStringLiteral("x\u00a0y"), "x?y", false},       // no-break space is not in GBK
        {QString(QChar(0xD800)) + u'z', "?z", false},     // lone surrogate
    };
    for (const EncodeCase& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(encode(c.text, &ok), c.bytes) << c.text.toStdString();
        EXPECT_EQ(ok, c.ok) << c.text.toStdString();
        EXPECT_EQ(can_encode(c.text), c.ok) << c.text.toStdString();
        EXPECT_EQ(byte_length(c.text), c.bytes.size()) << c.text.toStdString();
    }
}

struct DecodeCase {
    QByteArray bytes;
    QString text;
};

TEST(Gbk, DecodesAndReplacesBrokenBytes)
{
    const QString bad(QChar(0xFFFD));
    const DecodeCase cases[] = {
        {QByteArray(), QString()},
        {hex("d6d061"), QStringLiteral("中a")},
        {hex("80"), QStringLiteral("€")},
        {hex("ff"), bad},
        {hex("81"), bad},                                 // lead byte at the end
        {hex("810d0a"), bad + QStringLiteral("\r\n")},     // an ASCII byte after a broken lead is kept
        {hex("d63d31"), bad + QStringLiteral("=1")},
        {hex("817f"), bad + QChar(0x7f)},
        {hex("a140"), bad + QStringLiteral("@")},          // unmapped pair with an ASCII trail
        {hex("aaa1"), bad},                                // unmapped pair: one replacement
        {hex("81ff41"), bad + QStringLiteral("A")},
        {hex("c8d5bcc7a1"), QStringLiteral("日记") + bad},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(decode(c.bytes), c.text) << c.bytes.toHex().toStdString();
}

TEST(Gbk, ByteLengthCountsGbkBytes)
{
    EXPECT_EQ(byte_length(QStringLiteral("中a")), 3);
    EXPECT_EQ(byte_length(QStringLiteral("日记abc")), 7);
    EXPECT_EQ(byte_length(QStringLiteral("😀")), 1);
    EXPECT_EQ(byte_length(QString()), 0);
}

TEST(Gbk, EveryDoubleByteCharacterRoundTrips)
{
    int characters = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            QByteArray pair;
            pair.append(static_cast<char>(lead)).append(static_cast<char>(trail));
            const QString text = decode(pair);
            if (text.size() != 1 || text.at(0) == QChar(0xFFFD))
                continue;
            ++characters;
            bool ok = false;
            ASSERT_EQ(encode(text, &ok), pair) << pair.toHex().toStdString();
            ASSERT_TRUE(ok);
        }
    }
    // GBK holds a little under 22,000 double-byte characters.
    EXPECT_GT(characters, 21000);
}

TEST(Gbk, AnyBytesDecodeToCharactersGbkHolds)
{
    // Every pair of bytes, one after the other: whatever is not replaced by
    // U+FFFD is a character that has a GBK form.
    QByteArray all;
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            all.append(static_cast<char>(a));
            all.append(static_cast<char>(b));
        }
    }
    const QString text = decode(all);
    ASSERT_GT(text.size(), 65536);
    for (const QChar c : text) {
        if (c != QChar(0xFFFD)) {
            ASSERT_TRUE(can_encode(QString(c))) << int(c.unicode());
        }
    }
}

} // namespace
