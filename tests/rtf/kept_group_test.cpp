// Groups the reader keeps without understanding them (pictures it cannot show,
// objects) are written back so that a second round gives the same bytes.
#include "platform/rtf/rtf.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QByteArray round_trip(const QByteArray& input)
{
    QTextDocument document;
    platform::rtf::read(QByteArrayView(input), &document);
    return platform::rtf::write_bytes(document);
}

TEST(KeptGroups, ABrokenHexEscapeInAKeptPictureIsWrittenBackStably)
{
    // A \' cut off by a line break inside a picture the reader cannot decode.
    QFile file(test_support::fixture("rtf/nested_rtf_picture.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray first = round_trip(file.readAll());
    EXPECT_TRUE(first.contains("{\\pict\\pngblip"));
    EXPECT_FALSE(first.contains("\\'8}"));
    EXPECT_EQ(round_trip(first), first);
}

} // namespace
