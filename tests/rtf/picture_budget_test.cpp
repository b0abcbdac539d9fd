// Pictures are decoded within a budget of pixels; a picture beyond it is a
// framed placeholder of its size, and a save writes its bytes back unchanged.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_format.h"
#include "platform/rtf/rtf_reader.h"
#include "rtf_test_support.h"
#include "support/pictures.h"

using rtf_test::describe_char;
using rtf_test::raw_text;

namespace {

using test_support::mono_png;
using test_support::picture_data_of;
using test_support::picture_group;

// The budget scaled down ten thousand times, with the pictures: the same
// rule, on pictures of a few thousand pixels.
constexpr platform::rtf::PictureBudget scaled_budget{platform::rtf::max_picture_pixels / 10'000,
                                                     platform::rtf::max_document_picture_pixels / 10'000};

TEST(PictureBudget, TheBudgetInForceIsTheNotebooksOwn)
{
    EXPECT_EQ(platform::rtf::picture_budget().picture_pixels, 24'000'000);
    EXPECT_EQ(platform::rtf::picture_budget().note_pixels, 48'000'000);
}

QTextFormat format_at(QTextDocument& doc, int position)
{
    QTextCursor c(&doc);
    c.setPosition(position + 1);
    return c.charFormat();
}

TEST(PictureBudget, APictureBeyondItIsAPlaceholderOfItsSizeAndSavedByteIdentical)
{
    const test_support::ScopedPictureBudget budget(scaled_budget);
    const qint64 side = 50;   // 2,500 pixels, one picture beyond the budget
    ASSERT_GT(side * side, scaled_budget.picture_pixels);
    const QByteArray png = mono_png(side, side, 1);
    const QByteArray rtf = "{\\rtf1 a" + picture_group(png, "\\picw50\\pich50\\picwgoal1500\\pichgoal750")
                           + "b" + picture_group(png, "\\picw50\\pich50") + "c\\par}";
    QTextDocument doc;
    platform::rtf::read(QByteArrayView(rtf), &doc);
    EXPECT_EQ(raw_text(doc), QStringLiteral("a\uFFFCb\uFFFCc"));
    EXPECT_TRUE(describe_char(doc, 1).startsWith(QStringLiteral("kept:{\\pict\\pngblip\\picw50\\")));
    EXPECT_TRUE(doc.resource(QTextDocument::ImageResource, QUrl()).isNull());

    // the frame stands where the picture would: its goal size, else its pixels
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    QTextObjectInterface* painter = layout->handlerForObject(platform::rtf::opaque_object_type);
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->intrinsicSize(&doc, 1, format_at(doc, 1)), QSizeF(100, 50));
    EXPECT_EQ(painter->intrinsicSize(&doc, 3, format_at(doc, 3)), QSizeF(50, 50));

    const QByteArray written = platform::rtf::write_bytes(doc);
    EXPECT_EQ(picture_data_of(written), (QList<QByteArray>{png, png}));
    EXPECT_TRUE(written.contains("a{\\pict\\pngblip\\picw50\\pich50\\picwgoal1500\\pichgoal750 89504e47"));
    QTextDocument back;
    platform::rtf::read(QByteArrayView(written), &back);
    EXPECT_EQ(platform::rtf::write_bytes(back), written);
}

TEST(PictureBudget, TheNotesBudgetCountsEachShownPictureOnceAndKeepsTheRest)
{
    // three pictures of a third of the note's budget fill it; a fourth is
    // kept; the first one again costs nothing more and is shown
    const test_support::ScopedPictureBudget budget(scaled_budget);
    const int side = 40;
    ASSERT_EQ(3LL * side * side, scaled_budget.note_pixels);
    QList<QByteArray> pngs;
    QByteArray rtf = "{\\rtf1 ";
    for (int i = 0; i < 4; ++i) {
        pngs << mono_png(side, side, i);
        rtf += picture_group(pngs.back(), "\\picw40\\pich40");
    }
    pngs << pngs.front();
    rtf += picture_group(pngs.back(), "\\picw40\\pich40") + "\\par}";
    QTextDocument doc;
    platform::rtf::read(QByteArrayView(rtf), &doc);
    ASSERT_EQ(raw_text(doc), QString(5, QChar::ObjectReplacementCharacter));
    for (int i : {0, 1, 2, 4}) EXPECT_TRUE(describe_char(doc, i).startsWith(QStringLiteral("picture:1:"))) << i;
    EXPECT_TRUE(describe_char(doc, 3).startsWith(QStringLiteral("kept:{\\pict\\pngblip"))) << describe_char(doc, 3).left(40).toStdString();

    EXPECT_EQ(picture_data_of(platform::rtf::write_bytes(doc)), pngs);
}

}  // namespace
