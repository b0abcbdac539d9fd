// A shown picture is drawn from a display copy made once when it is read: its
// shown size in device pixels, never more than its own pixels, in the
// screen's pixel format. The note keeps the picture's own bytes, and a save
// writes them back unchanged.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPixmap>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_format.h"
#include "platform/rtf/rtf_pictures.h"
#include "rtf_test_support.h"
#include "support/pictures.h"
#include "support/test_name.h"

using test_support::picture_data_of;
using test_support::picture_file;
using test_support::picture_group;

namespace {

QTextImageFormat image_at(QTextDocument& doc, int position)
{
    QTextCursor c(&doc);
    c.setPosition(position + 1);
    return c.charFormat().toImageFormat();
}

QPixmap copy_of(QTextDocument& doc, const QTextImageFormat& format)
{
    return doc.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QPixmap>();
}

QImage filled(int width, int height, QImage::Format format, const QColor& colour)
{
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

QImage palette_image(int width, int height, const QList<QRgb>& colours)
{
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable(colours);
    image.fill(0);
    return image;
}

QImage mono_image(int width, int height)
{
    QImage image(width, height, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(1);
    return image;
}

struct PixelCase {
    const char* name;
    QImage image;
    const char* file_format;
    QColor shown;   // the colour the copy shows, unpremultiplied
    bool alpha;
};

void PrintTo(const PixelCase& c, std::ostream* out) { *out << c.name; }

class DisplayCopy : public ::testing::TestWithParam<PixelCase> {};

TEST_P(DisplayCopy, HasTheShownSizeInTheScreensFormatAndTheSaveKeepsTheBytes)
{
    const PixelCase& c = GetParam();
    const QByteArray file = picture_file(c.image, c.file_format);
    ASSERT_FALSE(file.isEmpty());
    const QByteArray blip = qstrcmp(c.file_format, "jpeg") == 0 ? "jpegblip" : "pngblip";
    // 200x100 pixels shown at 100x50
    const QByteArray rtf = "{\\rtf1 a" + picture_group(file, "\\picw200\\pich100\\picwgoal1500\\pichgoal750", blip)
                           + "b\\par}";
    QTextDocument doc;
    platform::rtf::read(QByteArrayView(rtf), &doc);

    const QTextImageFormat format = image_at(doc, 1);
    ASSERT_FALSE(format.name().isEmpty());
    EXPECT_EQ(QSizeF(format.width(), format.height()), QSizeF(100, 50));
    const QPixmap copy = copy_of(doc, format);
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(copy.size(), QSize(100, 50));
    EXPECT_EQ(copy.hasAlphaChannel(), c.alpha);
    const QImage pixels = copy.toImage();
    EXPECT_EQ(pixels.format(), c.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const QColor centre = pixels.pixelColor(50, 25);
    for (const auto& [got, want] : {std::pair{centre.red(), c.shown.red()}, {centre.green(), c.shown.green()},
                                    {centre.blue(), c.shown.blue()}, {centre.alpha(), c.shown.alpha()}})
        EXPECT_NEAR(got, want, 4) << centre.name(QColor::HexArgb).toStdString();

    const QByteArray written = platform::rtf::write_bytes(doc);
    EXPECT_EQ(picture_data_of(written), QList<QByteArray>{file});
    EXPECT_TRUE(written.contains("{\\pict\\" + blip + "\\picw200\\pich100\\picwgoal1500\\pichgoal750\n"));
    QTextDocument back;
    platform::rtf::read(QByteArrayView(written), &back);
    EXPECT_EQ(platform::rtf::write_bytes(back), written);
}

INSTANTIATE_TEST_SUITE_P(
    PixelFormats, DisplayCopy,
    ::testing::Values(
        PixelCase{"palette", palette_image(200, 100, {qRgb(200, 30, 40), qRgb(0, 0, 255)}), "png",
                  QColor(200, 30, 40), false},
        PixelCase{"palette_with_transparency", palette_image(200, 100, {qRgba(0, 0, 0, 0), qRgb(0, 0, 255)}), "png",
                  QColor(0, 0, 0, 0), true},
        PixelCase{"mono", mono_image(200, 100), "png", QColor(255, 255, 255), false},
        PixelCase{"grayscale", filled(200, 100, QImage::Format_Grayscale8, QColor(128, 128, 128)), "png",
                  QColor(128, 128, 128), false},
        PixelCase{"grayscale_16_bit", filled(200, 100, QImage::Format_Grayscale16, QColor(64, 64, 64)), "png",
                  QColor(64, 64, 64), false},
        PixelCase{"colour_16_bit_with_alpha", filled(200, 100, QImage::Format_RGBA64, QColor(0, 255, 0, 128)),
                  "png", QColor(0, 255, 0, 128), true},
        PixelCase{"colour", filled(200, 100, QImage::Format_RGB888, QColor(10, 120, 230)), "png",
                  QColor(10, 120, 230), false},
        PixelCase{"colour_with_alpha", filled(200, 100, QImage::Format_ARGB32, QColor(255, 0, 0, 64)), "png",
                  QColor(255, 0, 0, 64), true},
        PixelCase{"jpeg", filled(200, 100, QImage::Format_RGB32, QColor(40, 160, 90)), "jpeg", QColor(40, 160, 90),
                  false}),
    named_by_name);

struct SizeCase {
    const char* name;
    QSize pixels;
    QByteArray words;
    QSizeF shown;
    QSize copy;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class DisplayCopySize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(DisplayCopySize, FollowsTheShownSizeButNeverEnlargesThePicture)
{
    const SizeCase& c = GetParam();
    const QByteArray file = picture_file(palette_image(c.pixels.width(), c.pixels.height(), {qRgb(255, 0, 0)}));
    QTextDocument doc;
    platform::rtf::read(QByteArrayView("{\\rtf1 " + picture_group(file, c.words) + "\\par}"), &doc);
    const QTextImageFormat format = image_at(doc, 0);
    ASSERT_FALSE(format.name().isEmpty());
    EXPECT_EQ(QSizeF(format.width(), format.height()), c.shown);
    EXPECT_EQ(copy_of(doc, format).size(), c.copy);
    EXPECT_EQ(picture_data_of(platform::rtf::write_bytes(doc)), QList<QByteArray>{file});
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DisplayCopySize,
    ::testing::Values(
        SizeCase{"goal_size", {4000, 3000}, "\\picw4000\\pich3000\\picwgoal9000\\pichgoal6750", {600, 450}, {600, 450}},
        SizeCase{"goal_size_scaled", {400, 300}, "\\picwgoal3000\\pichgoal3000\\picscalex50\\picscaley20",
                 {100, 40}, {100, 40}},
        SizeCase{"own_pixels_without_a_goal", {30, 20}, "\\picw30\\pich20", {30, 20}, {30, 20}},
        SizeCase{"one_goal_side_keeps_the_proportions", {200, 100}, "\\picwgoal1500", {100, 50}, {100, 50}},
        SizeCase{"smaller_picture_is_not_enlarged", {20, 10}, "\\picwgoal1500\\pichgoal750", {100, 50}, {20, 10}},
        SizeCase{"one_side_smaller", {40, 400}, "\\picwgoal1500\\pichgoal1500", {100, 100}, {40, 100}}),
    named_by_name);

TEST(DisplayCopyDevice, IsMadeInTheDevicePixelsOfTheDocumentsPaintDevice)
{
    // a device of twice the pixels per logical pixel: a copy of twice the
    // shown size, drawn without scaling
    QImage device(10, 10, QImage::Format_ARGB32_Premultiplied);
    device.setDevicePixelRatio(2);
    const QByteArray file = picture_file(filled(1000, 500, QImage::Format_RGB32, Qt::blue));
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&device);
    platform::rtf::read(QByteArrayView("{\\rtf1 " + picture_group(file, "\\picwgoal1500\\pichgoal750") + "\\par}"),
                        &doc);
    const QTextImageFormat format = image_at(doc, 0);
    EXPECT_EQ(copy_of(doc, format).size(), QSize(200, 100));
}

TEST(DisplayCopyDevice, TheSamePictureAtOneSizeSharesACopyAndAtAnotherHasItsOwn)
{
    const QByteArray file = picture_file(filled(400, 200, QImage::Format_RGB32, Qt::green));
    const QByteArray small = picture_group(file, "\\picwgoal1500\\pichgoal750");
    const QByteArray large = picture_group(file, "\\picwgoal4500\\pichgoal2250");
    QTextDocument doc;
    platform::rtf::read(QByteArrayView("{\\rtf1 " + small + small + large + "\\par}"), &doc);
    EXPECT_EQ(image_at(doc, 0).name(), image_at(doc, 1).name());
    EXPECT_NE(image_at(doc, 0).name(), image_at(doc, 2).name());
    EXPECT_EQ(copy_of(doc, image_at(doc, 0)).size(), QSize(100, 50));
    EXPECT_EQ(copy_of(doc, image_at(doc, 2)).size(), QSize(300, 150));
    EXPECT_EQ(picture_data_of(platform::rtf::write_bytes(doc)), (QList<QByteArray>{file, file, file}));
}

}  // namespace
