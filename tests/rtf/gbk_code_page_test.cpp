// The RTF reader and writer use the program's one GBK table: code page 936
// reads and writes every character as the settings file does.
#include "platform/gbk/gbk.h"
#include "platform/rtf/code_page.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(GbkCodePage, TheRtfCodePageAndTheGbkLayerAgreeOnEveryCharacter)
{
    int characters = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const char pair[2] = {char(lead), char(trail)};
            QString read;
            platform::rtf::decode_append(936, std::string_view(pair, 2), read);
            const QString gbk = platform::gbk::decode(QByteArrayView(pair, 2));
            if (gbk.size() != 1 || gbk.at(0) == QChar(0xFFFD)) {
                ASSERT_TRUE(read.startsWith(QChar(0xFFFD))) << lead << ' ' << trail;
                continue;
            }
            ++characters;
            ASSERT_EQ(read, gbk) << lead << ' ' << trail;
            ASSERT_EQ(platform::rtf::gbk_code(gbk.at(0).unicode()), lead << 8 | trail) << lead << ' ' << trail;
        }
    }
    EXPECT_GT(characters, 21000);
    // the euro sign is the single byte 0x80, both ways
    QString euro;
    platform::rtf::decode_append(936, "\x80", euro);
    EXPECT_EQ(euro, QStringLiteral("€"));
    EXPECT_EQ(platform::rtf::gbk_code(u'€'), 0x80);
    EXPECT_EQ(platform::gbk::encode(QStringLiteral("€")), QByteArray("\x80"));
    // ASCII is itself; a character GBK cannot hold has no code
    EXPECT_EQ(platform::rtf::gbk_code(u'A'), 'A');
    EXPECT_EQ(platform::rtf::gbk_code(u'한'), 0);
}

} // namespace
