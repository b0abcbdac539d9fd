// Pictures are decoded within a budget of pixels; a picture beyond it is a
// framed placeholder of its size, and a save writes its bytes back unchanged.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_format.h"
#include "platform/rtf/rtf_reader.h"
#include "rtf_test_support.h"

using rtf_test::describe_char;
using rtf_test::raw_text;

namespace {

// A one-bit PNG of the size: a few KB however large, as a picture bomb is.
QByteArray png_of(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_Mono);
    image.fill(0);
    image.setPixel(seed % width, seed / width % height, 1);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return png;
}

// The group as rich-edit writes it: the data in lines of 128 hex digits.
QByteArray picture_group(const QByteArray& png, const QByteArray& words)
{
    QByteArray group = "{\\pict\\pngblip" + words + "\n";
    const QByteArray hex = png.toHex();
    for (qsizetype at = 0; at < hex.size(); at += 128) group += hex.mid(at, 128) + "\r\n";
    return group + "}";
}

// The picture data of every picture group in written RTF, in order.
QList<QByteArray> picture_data_of(const QByteArray& rtf)
{
    QList<QByteArray> out;
    static const QRegularExpression group(QStringLiteral("\\{\\\\pict\\\\pngblip[^ \\n]*[ \\n]([0-9a-f\\s]*)\\}"));
    for (const auto& m : group.globalMatch(QString::fromLatin1(rtf)))
        out << QByteArray::fromHex(m.captured(1).remove(QRegularExpression(QStringLiteral("\\s"))).toLatin1());
    return out;
}

QTextFormat format_at(QTextDocument& doc, int position)
{
    QTextCursor c(&doc);
    c.setPosition(position + 1);
    return c.charFormat();
}

TEST(PictureBudget, APictureBeyondItIsAPlaceholderOfItsSizeAndSavedByteIdentical)
{
    const qint64 side = 5000;   // 25 million pixels, one picture beyond the budget
    ASSERT_GT(side * side, platform::rtf::max_picture_pixels);
    const QByteArray png = png_of(side, side, 1);
    const QByteArray rtf = "{\\rtf1 a" + picture_group(png, "\\picw5000\\pich5000\\picwgoal1500\\pichgoal750")
                           + "b" + picture_group(png, "\\picw5000\\pich5000") + "c\\par}";
    QTextDocument doc;
    platform::rtf::read(QByteArrayView(rtf), &doc);
    EXPECT_EQ(raw_text(doc), QStringLiteral("a\uFFFCb\uFFFCc"));
    EXPECT_TRUE(describe_char(doc, 1).startsWith(QStringLiteral("kept:{\\pict\\pngblip\\picw5000")));
    EXPECT_TRUE(doc.resource(QTextDocument::ImageResource, QUrl()).isNull());

    // the frame stands where the picture would: its goal size, else its pixels
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    QTextObjectInterface* painter = layout->handlerForObject(platform::rtf::opaque_object_type);
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->intrinsicSize(&doc, 1, format_at(doc, 1)), QSizeF(100, 50));
    EXPECT_EQ(painter->intrinsicSize(&doc, 3, format_at(doc, 3)), QSizeF(5000, 5000));

    const QByteArray written = platform::rtf::write_bytes(doc);
    EXPECT_EQ(picture_data_of(written), (QList<QByteArray>{png, png}));
    EXPECT_TRUE(written.contains("a{\\pict\\pngblip\\picw5000\\pich5000\\picwgoal1500\\pichgoal750 89504e47"));
    QTextDocument back;
    platform::rtf::read(QByteArrayView(written), &back);
    EXPECT_EQ(platform::rtf::write_bytes(back), written);
}

TEST(PictureBudget, TheNotesBudgetCountsEachShownPictureOnceAndKeepsTheRest)
{
    // three pictures of 16 million pixels fill the note's budget; a fourth is
    // kept; the first one again costs nothing more and is shown
    const int side = 4000;
    ASSERT_EQ(3LL * side * side, platform::rtf::max_document_picture_pixels);
    QList<QByteArray> pngs;
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 4; ++i) {
        pngs << png_of(side, side, i);
        rtf += picture_group(pngs.back(), "\\picw4000\\pich4000");
    }
    pngs << pngs.front();
    rtf += picture_group(pngs.back(), "\\picw4000\\pich4000") + "\\par}";
    QTextDocument doc;
    platform::rtf::read(QByteArrayView(rtf), &doc);
    ASSERT_EQ(raw_text(doc), QString(5, QChar::ObjectReplacementCharacter));
    for (int i : {0, 1, 2, 4}) EXPECT_TRUE(describe_char(doc, i).startsWith(QStringLiteral("picture:1:"))) << i;
    EXPECT_TRUE(describe_char(doc, 3).startsWith(QStringLiteral("kept:{\\pict\\pngblip"))) << describe_char(doc, 3).left(40).toStdString();

    EXPECT_EQ(picture_data_of(platform::rtf::write_bytes(doc)), pngs);
}

}  // namespace
