// Pictures in the editor: a note's pictures, pasted ones and ones moved in
// from another document are all drawn from a display copy of their shown
// size in the viewport's device pixels, made within the note's picture
// budget; the note keeps and saves each picture's own bytes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include "platform/rich_edit/rich_edit.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_format.h"
#include "rich_edit_test_support.h"
#include "support/pictures.h"

using platform::RichEdit;
using test_support::picture_data_of;
using test_support::picture_file;
using test_support::picture_group;

namespace {

// A palette picture of one colour, as screenshots and diagrams are saved.
QByteArray palette_png(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable({colour, qRgb(255, 255, 255)});
    image.fill(0);
    image.setPixel(0, 0, 1);
    return picture_file(image);
}

// Twips of a side shown at `pixels`.
QByteArray goal_words(int width, int height, int shown_width, int shown_height)
{
    return QStringLiteral("\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4")
        .arg(width)
        .arg(height)
        .arg(shown_width * 15)
        .arg(shown_height * 15)
        .toLatin1();
}

QTextImageFormat image_at(RichEdit& edit, int position)
{
    QTextCursor c(edit.document());
    c.setPosition(position + 1);
    return c.charFormat().toImageFormat();
}

// The image format of the picture with these bytes.
QTextImageFormat image_with(RichEdit& edit, const QByteArray& bytes)
{
    for (int at = 0; at + 1 < edit.document()->characterCount(); ++at)
        if (const QTextImageFormat f = image_at(edit, at); f.property(platform::rtf::picture_data) == bytes) return f;
    return QTextImageFormat();
}

// The copy's size for a shown size, in the viewport's device pixels.
QSize device_size(RichEdit& edit, QSize shown)
{
    const QSize size = shown * (edit.viewport()->logicalDpiY() / QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    return size * edit.viewport()->devicePixelRatioF();
}

QPixmap copy_of(RichEdit& edit, const QTextImageFormat& format)
{
    return edit.document()->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QPixmap>();
}

void paste_rtf(RichEdit& edit, const QByteArray& rtf)
{
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), rtf);
    QGuiApplication::clipboard()->setMimeData(data);
    edit.paste();
}

TEST(Pictures, ALargePictureInANoteIsDrawnFromACopyOfItsShownSize)
{
    const QByteArray png = palette_png(4000, 3000, qRgb(200, 30, 40));
    RichEdit edit;
    edit.resize(700, 560);
    edit.set_content(QString::fromLatin1("{\\rtf1 a" + picture_group(png, goal_words(4000, 3000, 600, 450)) + "b\\par}"));
    edit.show();

    const QTextImageFormat format = image_at(edit, 1);
    ASSERT_FALSE(format.name().isEmpty());
    EXPECT_EQ(copy_of(edit, format).size(), device_size(edit, QSize(600, 450)));
    // drawn where it stands, in its colour
    const QImage shot = edit.viewport()->grab().toImage();
    QTextCursor at(edit.document());
    at.setPosition(1);
    const QRect before = edit.cursorRect(at);
    at.setPosition(2);
    const QRect after = edit.cursorRect(at);
    EXPECT_NEAR(after.x() - before.x(), device_size(edit, QSize(600, 450)).width() / edit.viewport()->devicePixelRatioF(), 2);
    const QPoint middle((before.x() + after.x()) / 2, after.bottom() - 225);
    EXPECT_EQ(shot.pixelColor(middle * shot.devicePixelRatio()).rgb(), qRgb(200, 30, 40));

    EXPECT_EQ(picture_data_of(edit.content_bytes()), QList<QByteArray>{png});
}

TEST(Pictures, APastedLargePictureIsShownFromACopyAndSavedAsItCame)
{
    const QByteArray png = palette_png(4000, 4000, qRgb(0, 90, 200));
    RichEdit edit;
    edit.resize(700, 560);
    edit.show();
    edit.set_content(QStringLiteral("ab"));
    edit.set_selection(1, 0);
    paste_rtf(edit, "{\\rtf1 " + picture_group(png, goal_words(4000, 4000, 300, 300)) + "}");
    ASSERT_EQ(edit.toPlainText(), QStringLiteral("a\uFFFCb"));
    const QTextImageFormat format = image_at(edit, 1);
    ASSERT_FALSE(format.name().isEmpty());
    EXPECT_EQ(copy_of(edit, format).size(), device_size(edit, QSize(300, 300)));
    EXPECT_FALSE(edit.viewport()->grab().isNull());   // drawn without a fault
    EXPECT_EQ(picture_data_of(edit.content_bytes()), QList<QByteArray>{png});
}

TEST(Pictures, PastedPicturesCountAgainstTheNotesBudget)
{
    // the budget scaled down with the pictures: two pictures of 40x40 fill it
    const test_support::ScopedPictureBudget budget({2000, 3200});
    const QByteArray first = palette_png(40, 40, qRgb(255, 0, 0));
    const QByteArray second = palette_png(40, 40, qRgb(0, 255, 0));
    const QByteArray third = palette_png(40, 40, qRgb(0, 0, 255));
    RichEdit edit;
    edit.set_content(QString::fromLatin1("{\\rtf1 " + picture_group(first, "\\picw40\\pich40")
                                         + picture_group(second, "\\picw40\\pich40") + "\\par}"));
    edit.set_selection(2, 0);
    paste_rtf(edit, "{\\rtf1 " + picture_group(first, "\\picw40\\pich40") + picture_group(third, "\\picw40\\pich40")
                        + "}");
    ASSERT_EQ(edit.toPlainText().size(), 4);
    // the first one again is shown from the copy the note has; the third is
    // beyond the budget and stands as its framed placeholder
    EXPECT_EQ(image_at(edit, 2).name(), image_at(edit, 0).name());
    QTextCursor c(edit.document());
    c.setPosition(4);
    EXPECT_EQ(c.charFormat().objectType(), platform::rtf::opaque_object_type);
    EXPECT_EQ(c.charFormat().intProperty(platform::rtf::placeholder_width), 40);
    EXPECT_EQ(picture_data_of(edit.content_bytes()), (QList<QByteArray>{first, second, first, third}));

    // a new note starts its budget again
    edit.set_content(QString::fromLatin1("{\\rtf1 " + picture_group(third, "\\picw40\\pich40") + "\\par}"));
    EXPECT_FALSE(image_at(edit, 0).name().isEmpty());
}

TEST(Pictures, APictureMovedInWithoutItsCopyHasItMadeWithinTheBudget)
{
    const test_support::ScopedPictureBudget budget({2000, 3200});
    const QByteArray png = palette_png(40, 40, qRgb(0, 128, 0));
    const QByteArray big = palette_png(50, 50, qRgb(0, 0, 128));   // beyond one picture's budget
    QTextDocument other;
    other.setPageSize(QSizeF(400, 400));
    platform::rtf::read(QByteArrayView("{\\rtf1 " + picture_group(png, "\\picw40\\pich40\\picwgoal300\\pichgoal300")
                                       + "\\par}"),
                        &other);
    RichEdit edit;
    edit.show();
    QTextCursor(edit.document()).insertFragment(QTextDocumentFragment(&other));
    const QTextImageFormat format = image_at(edit, 0);
    ASSERT_FALSE(format.name().isEmpty());
    EXPECT_EQ(copy_of(edit, format).size(), device_size(edit, QSize(20, 20)));
    EXPECT_FALSE(edit.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hostname"))).isValid());

    // the same with a picture the budget does not take: nothing is decoded
    QTextDocument beyond;
    const test_support::ScopedPictureBudget wide({1'000'000, 1'000'000});
    platform::rtf::read(QByteArrayView("{\\rtf1 " + picture_group(big, "\\picw50\\pich50") + "\\par}"), &beyond);
    {
        const test_support::ScopedPictureBudget narrow({2000, 3200});
        QTextCursor end(edit.document());
        end.movePosition(QTextCursor::End);
        end.insertFragment(QTextDocumentFragment(&beyond));
        const QTextImageFormat moved = image_with(edit, big);
        ASSERT_FALSE(moved.name().isEmpty());
        EXPECT_FALSE(edit.loadResource(QTextDocument::ImageResource, QUrl(moved.name())).isValid());
    }
    EXPECT_EQ(picture_data_of(edit.content_bytes()), (QList<QByteArray>{png, big}));
}

}  // namespace
