// Read -> write -> read keeps every character, format and position, and a
// second write gives the same bytes.
#include <gtest/gtest.h>

#include <QTextDocument>

#include "platform/rtf/rtf.h"
#include "rtf_test_support.h"

using rtf_test::describe_all;
using rtf_test::fixture_bytes;
using rtf_test::raw_text;

namespace {

class RoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundTrip, KeepsEveryMemberAndPositionAndIsStable)
{
    QTextDocument first;
    first.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    platform::rtf::read(QByteArrayView(fixture_bytes(QString::fromLatin1(GetParam()))), &first);
    const QByteArray written = platform::rtf::write_bytes(first);

    QTextDocument second;
    second.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    platform::rtf::read(QByteArrayView(written), &second);
    EXPECT_EQ(raw_text(second), raw_text(first));
    EXPECT_EQ(second.characterCount(), first.characterCount());
    const QStringList a = describe_all(first);
    const QStringList b = describe_all(second);
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) EXPECT_EQ(b[i], a[i]);

    EXPECT_EQ(platform::rtf::write_bytes(second), written);
    // and through a QString as the database holds it
    QTextDocument third;
    third.setDefaultFont(QFont(QStringLiteral("宋体"), 9));
    platform::rtf::read(platform::rtf::write(second), &third);
    EXPECT_EQ(platform::rtf::write_bytes(third), written);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RoundTrip,
                         ::testing::Values("chinese_fonts_colours.rtf", "bullets_indents.rtf", "picture.rtf",
                                           "outside_gbk.rtf", "symbols.rtf", "code_pages.rtf", "up_dn_highlight.rtf",
                                           "word.rtf", "bulleted_lists.rtf"));

}  // namespace
