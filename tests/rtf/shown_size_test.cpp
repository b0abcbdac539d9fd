// The size a picture is shown at: from its goals and scales, a missing side
// following the picture's proportions, and bounded on both sides so that
// any note lays out at once. The picture's bytes and words are written back
// as they came whatever size it is shown at.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_format.h"
#include "platform/rtf/rtf_pictures.h"
#include "rtf_test_support.h"

namespace {

using platform::rtf::max_shown_side;

QByteArray png_of(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct SizeCase {
    const char* what;
    int pixel_width, pixel_height;
    int goal_width, goal_height;   // twips, 0 when not given
    int scale_x, scale_y;          // percent
    double width, height;          // shown, in pixels
};

const SizeCase size_cases[] = {
    {"no goals: its own pixels", 40, 20, 0, 0, 100, 100, 40, 20},
    {"both goals", 40, 20, 1500, 300, 100, 100, 100, 20},
    {"both goals, scaled", 40, 20, 1500, 300, 50, 200, 50, 40},
    {"width goal only: height follows", 40, 20, 1500, 0, 100, 100, 100, 50},
    {"height goal only: width follows", 40, 20, 0, 1500, 100, 100, 200, 100},
    {"a derived side beyond the bound", 1, 25, 1000000, 0, 600, 100, 400, max_shown_side},
    {"both sides beyond the bound", 1, 25, 1000000, 1000000, 1000, 1000, max_shown_side, max_shown_side},
    {"one side beyond the bound", 40, 20, 300000, 15, 100, 100, max_shown_side, 1},
    {"own pixels beyond the bound", 20000, 1, 0, 0, 100, 100, max_shown_side, 1},
    {"a derived side below a pixel", 1, 25, 0, 15, 100, 100, 1, 1},
    {"the smallest scale", 40, 20, 1500, 1500, 1, 1, 1, 1},
    {"exactly at the bound", 10, 10, 150000, 0, 100, 100, max_shown_side, max_shown_side},
};

class ShownSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ShownSize, FollowsGoalsAndScalesWithinTheBound)
{
    const SizeCase& c = GetParam();
    platform::rtf::PictureData picture;
    picture.kind = platform::rtf::picture_png;
    picture.width = c.pixel_width;
    picture.height = c.pixel_height;
    picture.goal_width = c.goal_width;
    picture.goal_height = c.goal_height;
    picture.scale_x = c.scale_x;
    picture.scale_y = c.scale_y;
    const QSizeF shown = platform::rtf::shown_size(picture, QSize(c.pixel_width, c.pixel_height));
    EXPECT_DOUBLE_EQ(shown.width(), c.width);
    EXPECT_DOUBLE_EQ(shown.height(), c.height);
}

TEST_P(ShownSize, ANoteWithThePictureLaysOutAtOnceAndIsWrittenBackAsItCame)
{
    const SizeCase& c = GetParam();
    const QByteArray png = png_of(c.pixel_width, c.pixel_height);
    QByteArray words = "\\pict\\pngblip\\picw" + QByteArray::number(c.pixel_width) + "\\pich"
                       + QByteArray::number(c.pixel_height);
    if (c.goal_width) words += "\\picwgoal" + QByteArray::number(c.goal_width);
    if (c.goal_height) words += "\\pichgoal" + QByteArray::number(c.goal_height);
    if (c.scale_x != 100) words += "\\picscalex" + QByteArray::number(c.scale_x);
    if (c.scale_y != 100) words += "\\picscaley" + QByteArray::number(c.scale_y);
    const QByteArray rtf = "{\\rtf1 a{" + words + "\n" + png.toHex() + "}b\\par}";

    QTextDocument doc;
    platform::rtf::read(QByteArrayView(rtf), &doc);
    QTextCursor cursor(&doc);
    cursor.setPosition(2);
    const QTextImageFormat image = cursor.charFormat().toImageFormat();
    ASSERT_TRUE(image.isValid()) << rtf_test::describe_char(doc, 1).toStdString();
    EXPECT_DOUBLE_EQ(image.width(), c.width);
    EXPECT_DOUBLE_EQ(image.height(), c.height);
    doc.setTextWidth(600);
    const QSizeF laid_out = doc.documentLayout()->documentSize();
    EXPECT_LE(laid_out.height(), max_shown_side * 3);
    // the display copy is never more than the picture's own pixels
    const QVariant copy = doc.resource(QTextDocument::ImageResource, QUrl(image.name()));
    const QSize copy_size = copy.canConvert<QPixmap>() ? copy.value<QPixmap>().size() : copy.value<QImage>().size();
    EXPECT_LE(copy_size.width(), c.pixel_width);
    EXPECT_LE(copy_size.height(), c.pixel_height);

    const QByteArray written = platform::rtf::write_bytes(doc);
    EXPECT_TRUE(written.contains("{" + words + "\n")) << written.left(200).toStdString();
    EXPECT_TRUE(written.contains(png.toHex().left(64)));
    QTextDocument back;
    platform::rtf::read(QByteArrayView(written), &back);
    EXPECT_EQ(platform::rtf::write_bytes(back), written);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShownSize, ::testing::ValuesIn(size_cases));

TEST(ShownSize, AnImageThatIsNotTheNotebooksIsLaidOutWithinTheBoundToo)
{
    QTextDocument doc;
    platform::rtf::read(QByteArrayView("{\\rtf1 a\\par}"), &doc);
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("other:tall")), QImage(1, 25, QImage::Format_RGB32));
    QTextImageFormat tall;
    tall.setName(QStringLiteral("other:tall"));
    tall.setWidth(400000);
    tall.setHeight(10000000);
    QTextCursor(&doc).insertImage(tall);
    doc.setTextWidth(600);
    EXPECT_LE(doc.documentLayout()->documentSize().height(), max_shown_side * 3);
}

}  // namespace
