// Pictures that come in from outside: a picture on the clipboard (PNG, JPEG,
// BMP, an image of this program) and the pictures of pasted or dropped HTML
// become pictures of the note, within its picture budget, saved in its RTF
// and read back the same. Names that point at anything but a picture's bytes
// (a device, a pipe, a folder, a relative name, the network) are never
// opened; what cannot be kept stands as the framed placeholder and is left
// out of a save, never written as an object character.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/rich_edit/rich_edit.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/rtf_format.h"
#include "rich_edit_test_support.h"
#include "support/pictures.h"
#include "support/temp_folder.h"

using platform::RichEdit;
using test_support::picture_data_of;
using test_support::picture_file;

namespace {

QImage sample_image(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 90));
    return image;
}

QByteArray file_of(const QImage& image, const char* format)
{
    return picture_file(image, format);
}

void paste(RichEdit& edit, QMimeData* data)
{
    QGuiApplication::clipboard()->setMimeData(data);
    edit.paste();
}

QMimeData* offering(const QString& format, const QByteArray& bytes)
{
    auto* data = new QMimeData;
    data->setData(format, bytes);
    return data;
}

QTextCharFormat format_at(const RichEdit& edit, int position)
{
    QTextCursor c(edit.document());
    c.setPosition(position + 1);
    return c.charFormat();
}

bool is_placeholder(const QTextCharFormat& format) { return format.objectType() == platform::rtf::opaque_object_type; }

// The note saved and read again by a fresh editor.
QString read_back(const RichEdit& edit, QByteArray* saved = nullptr)
{
    RichEdit other;
    other.set_content(edit.content());
    if (saved) *saved = other.content_bytes();
    return other.toPlainText();
}

QImage decoded(const QByteArray& bytes) { return QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32); }

// Ends a read that waits on a pipe for ever: after a grace time it opens the
// pipe's other end and closes it, so the reader sees its end; the test then
// fails instead of hanging.
class PipeWatchdog {
public:
    explicit PipeWatchdog(const QString& path) : path_(QFile::encodeName(path))
    {
        thread_ = std::thread([this] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!done_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            while (!done_) {
                blocked_ = true;
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~PipeWatchdog() { finish(); }
    // Stops watching; true when the read had blocked.
    bool finish()
    {
        done_ = true;
        if (thread_.joinable()) thread_.join();
        return blocked_;
    }

private:
    QByteArray path_;
    std::atomic<bool> done_{false};
    std::atomic<bool> blocked_{false};
    std::thread thread_;
};

struct OfferedCase {
    const char* what;
    QString format;
    QByteArray bytes;
    bool kept_as_is;   // else stored as PNG of the same pixels
};

TEST(PastedPictures, APictureOfferedAsAnImageIsPastedAtTheCaretAndSavedInTheNote)
{
    const QImage image = sample_image(48, 32);
    const QList<OfferedCase> cases = {
        {"png", QStringLiteral("image/png"), file_of(image, "png"), true},
        {"jpeg", QStringLiteral("image/jpeg"), file_of(image, "jpeg"), true},
        {"bmp", QStringLiteral("image/bmp"), file_of(image, "bmp"), false},
        {"bmp under another name", QStringLiteral("image/x-bmp"), file_of(image, "bmp"), false},
    };
    for (const OfferedCase& c : cases) {
        RichEdit edit;
        edit.set_content(QStringLiteral("ab"));
        edit.set_selection(1, 0);
        QGuiApplication::clipboard()->setMimeData(offering(c.format, c.bytes));
        EXPECT_TRUE(edit.canPaste()) << c.what;   // the editor offers 粘贴 for it
        edit.paste();
        ASSERT_EQ(edit.toPlainText(), QStringLiteral("a\uFFFCb")) << c.what;
        EXPECT_EQ(edit.selection_start(), 2) << c.what;
        const QTextCharFormat format = format_at(edit, 1);
        ASSERT_TRUE(format.isImageFormat()) << c.what;
        EXPECT_FALSE(format.toImageFormat().name().isEmpty()) << c.what;
        EXPECT_EQ(format.toImageFormat().width(), 48) << c.what;
        const QList<QByteArray> pictures = picture_data_of(edit.content_bytes());
        ASSERT_EQ(pictures.size(), 1) << c.what;
        if (c.kept_as_is) {
            EXPECT_EQ(pictures.first(), c.bytes) << c.what;
        } else {
            EXPECT_TRUE(pictures.first().startsWith("\x89PNG")) << c.what;
            EXPECT_EQ(decoded(pictures.first()), image) << c.what;
        }
        // saved and read again: the same picture, byte for byte
        QByteArray saved;
        EXPECT_EQ(read_back(edit, &saved), QStringLiteral("a\uFFFCb")) << c.what;
        EXPECT_EQ(picture_data_of(saved), pictures) << c.what;
    }
}

TEST(PastedPictures, AnImageOfThisProgramIsPastedAsPng)
{
    const QImage image = sample_image(20, 10);
    RichEdit edit;
    auto* data = new QMimeData;
    data->setImageData(image);
    paste(edit, data);
    const QList<QByteArray> pictures = picture_data_of(edit.content_bytes());
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(decoded(pictures.first()), image);
}

TEST(PastedPictures, APictureBeyondTheBudgetStandsAsThePlaceholder)
{
    const test_support::ScopedPictureBudget budget({2000, 3200});
    const QImage image = sample_image(60, 60);   // 3600 pixels: beyond one picture's 2000
    const QByteArray png = file_of(image, "png");
    RichEdit edit;
    edit.show();
    paste(edit, offering(QStringLiteral("image/png"), png));
    ASSERT_EQ(edit.toPlainText(), QStringLiteral("\uFFFC"));
    // the reader's placeholder of its size; the bytes are kept and saved
    const QTextCharFormat format = format_at(edit, 0);
    ASSERT_TRUE(is_placeholder(format));
    EXPECT_EQ(format.intProperty(platform::rtf::placeholder_width), 60);
    EXPECT_EQ(picture_data_of(edit.content_bytes()), QList<QByteArray>{png});
    EXPECT_FALSE(edit.viewport()->grab().isNull());

    // a BMP that the budget does not let decode cannot be turned into PNG:
    // the placeholder stands and a save leaves it out
    edit.set_content(QStringLiteral("ab"));
    edit.set_selection(1, 0);
    paste(edit, offering(QStringLiteral("image/bmp"), file_of(image, "bmp")));
    ASSERT_EQ(edit.toPlainText(), QStringLiteral("a\uFFFCb"));
    EXPECT_TRUE(is_placeholder(format_at(edit, 1)));
    EXPECT_FALSE(edit.content_bytes().contains("\\u-4?"));
    EXPECT_EQ(read_back(edit), QStringLiteral("ab"));

    // the note's budget counts pasted pictures: two of 40x40 fill it
    const QByteArray small = file_of(sample_image(40, 40), "png");
    edit.set_content(QString());
    paste(edit, offering(QStringLiteral("image/png"), small));
    paste(edit, offering(QStringLiteral("image/png"), file_of(sample_image(40, 39), "png")));
    paste(edit, offering(QStringLiteral("image/png"), file_of(sample_image(39, 40), "png")));
    ASSERT_EQ(edit.toPlainText().size(), 3);
    EXPECT_TRUE(format_at(edit, 0).isImageFormat());
    EXPECT_TRUE(format_at(edit, 1).isImageFormat());
    EXPECT_TRUE(is_placeholder(format_at(edit, 2)));
    EXPECT_EQ(picture_data_of(edit.content_bytes()).size(), 3);
}

TEST(PastedPictures, AnUnreadablePictureStandsAsThePlaceholderAndIsNotSaved)
{
    RichEdit edit;
    auto* data = offering(QStringLiteral("image/png"), "not a picture at all");
    paste(edit, data);
    ASSERT_EQ(edit.toPlainText(), QStringLiteral("\uFFFC"));
    EXPECT_TRUE(is_placeholder(format_at(edit, 0)));
    EXPECT_FALSE(edit.content_bytes().contains("\\u-4?"));
}

TEST(PastedPictures, RtfComesBeforeAPictureAndAPictureBeforeHtml)
{
    const QByteArray png = file_of(sample_image(8, 8), "png");
    RichEdit edit;
    auto* data = offering(QStringLiteral("image/png"), png);
    data->setHtml(QStringLiteral("<img src=\"https://example.org/p.png\">"));
    paste(edit, data);
    EXPECT_EQ(picture_data_of(edit.content_bytes()), QList<QByteArray>{png});

    edit.set_content(QString());
    data = offering(QStringLiteral("image/png"), png);
    data->setData(QStringLiteral("text/rtf"), "{\\rtf1 from rtf}");
    paste(edit, data);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("from rtf"));
}

class PastedHtml : public ::testing::Test {
protected:
    // Pastes "a<img>b" with the picture named so into an editor of "xy".
    void paste_image(const QString& src, const QString& attributes = QString())
    {
        edit.set_content(QStringLiteral("xy"));
        edit.set_selection(1, 0);
        auto* data = new QMimeData;
        data->setHtml(QStringLiteral("<p>a<img src=\"%1\" %2>b</p>").arg(src, attributes));
        paste(edit, data);
    }
    RichEdit edit;
    test_support::TempFolder folder;
};

struct NameCase {
    const char* what;
    QString src;
    QByteArray kept;   // the picture's bytes as saved; empty: the placeholder
};

TEST_F(PastedHtml, PicturesOfPastedHtmlAreTakenOnlyFromDataAndRegularFiles)
{
    const QImage image = sample_image(30, 20);
    const QByteArray png = file_of(image, "png");
    const QByteArray jpeg = file_of(image, "jpeg");
    folder.write(QStringLiteral("pic.png"), png);
    folder.write(QStringLiteral("sub/inner.png"), png);
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file(QStringLiteral("pipe.png"))).constData(), 0600), 0);
    const QString base64 = QString::fromLatin1(png.toBase64());
    const QList<NameCase> cases = {
        {"data: PNG", QStringLiteral("data:image/png;base64,") + base64, png},
        {"data: JPEG", QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64()), jpeg},
        {"data: with a wrong type", QStringLiteral("data:image/gif;base64,") + base64, png},
        {"data: in percent form", QStringLiteral("data:image/png,") + QString::fromLatin1(png.toPercentEncoding()), png},
        {"data: not a picture", QStringLiteral("data:text/plain,hello"), {}},
        {"file: regular", QUrl::fromLocalFile(folder.file(QStringLiteral("pic.png"))).toString(), png},
        {"file: localhost", QStringLiteral("file://localhost") + folder.file(QStringLiteral("pic.png")), png},
        {"file: device", QStringLiteral("file:///dev/zero"), {}},
        {"file: random device", QStringLiteral("file:///dev/urandom"), {}},
        {"file: pipe", QUrl::fromLocalFile(folder.file(QStringLiteral("pipe.png"))).toString(), {}},
        {"file: folder", QUrl::fromLocalFile(folder.file(QStringLiteral("sub"))).toString(), {}},
        {"file: missing", QUrl::fromLocalFile(folder.file(QStringLiteral("none.png"))).toString(), {}},
        {"file: relative", QStringLiteral("file:pic.png"), {}},
        {"file: other host", QStringLiteral("file://elsewhere") + folder.file(QStringLiteral("pic.png")), {}},
        {"relative", QStringLiteral("pic.png"), {}},
        {"relative in a folder", QStringLiteral("sub/inner.png"), {}},
        {"absolute path", folder.file(QStringLiteral("pic.png")), {}},
        {"network", QStringLiteral("http://127.0.0.1:9/pic.png"), {}},
        {"resource", QStringLiteral("qrc:/anything.png"), {}},
    };
    // relative names would find the pictures in the working folder
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    PipeWatchdog watchdog(folder.file(QStringLiteral("pipe.png")));
    for (const NameCase& c : cases) {
        paste_image(c.src);
        ASSERT_EQ(edit.toPlainText(), QStringLiteral("xa\uFFFCby")) << c.what;
        const QTextCharFormat format = format_at(edit, 2);
        const QByteArray saved = edit.content_bytes();
        EXPECT_FALSE(saved.contains("\\u-4?")) << c.what;
        if (c.kept.isEmpty()) {
            EXPECT_TRUE(is_placeholder(format)) << c.what;
            EXPECT_TRUE(picture_data_of(saved).isEmpty()) << c.what;
            EXPECT_EQ(read_back(edit), QStringLiteral("xaby")) << c.what;
        } else {
            ASSERT_TRUE(format.isImageFormat()) << c.what;
            EXPECT_FALSE(format.toImageFormat().name().isEmpty()) << c.what;
            EXPECT_EQ(picture_data_of(saved), QList<QByteArray>{c.kept}) << c.what;
            QByteArray again;
            EXPECT_EQ(read_back(edit, &again), QStringLiteral("xa\uFFFCby")) << c.what;
            EXPECT_EQ(picture_data_of(again), QList<QByteArray>{c.kept}) << c.what;
        }
        // drawing the note reads nothing either
        EXPECT_FALSE(edit.viewport()->grab().isNull()) << c.what;
    }
    EXPECT_FALSE(watchdog.finish()) << "a pasted name waited on a pipe";
    QDir::setCurrent(working);
}

TEST_F(PastedHtml, APictureTakesTheSizeTheHtmlGivesIt)
{
    const QByteArray png = file_of(sample_image(40, 20), "png");
    paste_image(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()), QStringLiteral("width=\"20\""));
    const QTextImageFormat format = format_at(edit, 2).toImageFormat();
    EXPECT_EQ(format.width(), 20);
    EXPECT_EQ(format.height(), 10);
    EXPECT_TRUE(edit.content_bytes().contains("\\picwgoal300\\pichgoal150"));
}

TEST_F(PastedHtml, HtmlPicturesCountAgainstTheNotesBudget)
{
    const test_support::ScopedPictureBudget budget({2000, 3200});
    const QByteArray big = file_of(sample_image(60, 60), "png");
    paste_image(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(big.toBase64()));
    const QTextCharFormat format = format_at(edit, 2);
    ASSERT_TRUE(is_placeholder(format));
    EXPECT_EQ(format.intProperty(platform::rtf::placeholder_width), 60);
    // kept as it came, like a picture the reader does not show
    EXPECT_EQ(picture_data_of(edit.content_bytes()), QList<QByteArray>{big});
}

TEST_F(PastedHtml, StyleSheetsAndBackgroundsThatHtmlNamesAreNeverRead)
{
    const QString working = QDir::currentPath();
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file(QStringLiteral("pipe.css"))).constData(), 0600), 0);
    PipeWatchdog watchdog(folder.file(QStringLiteral("pipe.css")));
    auto* data = new QMimeData;
    const QString pipe = QUrl::fromLocalFile(folder.file(QStringLiteral("pipe.css"))).toString();
    data->setHtml(QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"><style>@import \"%1\";</style></head>"
                                 "<body background=\"file:///dev/zero\"><table background=\"%1\"><tr>"
                                 "<td background=\"file:///dev/zero\">t</td></tr></table></body></html>")
                      .arg(pipe));
    paste(edit, data);
    edit.show();
    EXPECT_FALSE(edit.viewport()->grab().isNull());
    EXPECT_TRUE(edit.toPlainText().contains(u't'));
    EXPECT_FALSE(watchdog.finish()) << "pasted HTML waited on a pipe";
    QDir::setCurrent(working);
}

TEST_F(PastedHtml, TheEditorsDocumentLoadsNoNameItself)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file(QStringLiteral("pipe"))).constData(), 0600), 0);
    folder.write(QStringLiteral("pic.png"), file_of(sample_image(4, 4), "png"));
    PipeWatchdog watchdog(folder.file(QStringLiteral("pipe")));
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    for (const QString& name : {QStringLiteral("file:///dev/zero"), QUrl::fromLocalFile(folder.file(QStringLiteral("pipe"))).toString(),
                                QUrl::fromLocalFile(folder.file(QStringLiteral("pic.png"))).toString(), QStringLiteral("pic.png"),
                                QStringLiteral("data:image/png;base64,") + QString::fromLatin1(file_of(sample_image(4, 4), "png").toBase64())}) {
        EXPECT_FALSE(edit.document()->resource(QTextDocument::ImageResource, QUrl(name)).isValid()) << name.left(40).toStdString();
        EXPECT_FALSE(edit.document()->resource(QTextDocument::StyleSheetResource, QUrl(name)).isValid()) << name.left(40).toStdString();
        EXPECT_FALSE(edit.loadResource(QTextDocument::ImageResource, QUrl(name)).isValid()) << name.left(40).toStdString();
    }
    EXPECT_FALSE(watchdog.finish());
    QDir::setCurrent(working);
}

TEST_F(PastedHtml, ADropTakesThePathOfAPaste)
{
    const QByteArray png = file_of(sample_image(30, 20), "png");
    edit.resize(300, 200);
    edit.show();
    edit.set_content(QString());
    QMimeData data;
    data.setHtml(QStringLiteral("<img src=\"file:///dev/zero\"><img src=\"data:image/png;base64,%1\">")
                     .arg(QString::fromLatin1(png.toBase64())));
    const QPointF at(20, 20);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &drop);
    ASSERT_EQ(edit.toPlainText(), QStringLiteral("\uFFFC\uFFFC"));
    EXPECT_TRUE(is_placeholder(format_at(edit, 0)));
    EXPECT_EQ(picture_data_of(edit.content_bytes()), QList<QByteArray>{png});

    // a picture dropped as an image
    QMimeData image;
    image.setData(QStringLiteral("image/png"), png);
    QDragEnterEvent enter_image(at.toPoint(), Qt::CopyAction, &image, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &enter_image);
    EXPECT_TRUE(enter_image.isAccepted());
    QDropEvent drop_image(at, Qt::CopyAction, &image, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &drop_image);
    EXPECT_EQ(picture_data_of(edit.content_bytes()).size(), 2);
}

// The pixels of the placeholder's frame and text colour in the editor.
int placeholder_pixels(RichEdit& edit)
{
    const QImage shot = edit.viewport()->grab().toImage();
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) n += shot.pixelColor(x, y) == QColor(Qt::gray);
    return n;
}

TEST(PicturePlaceholder, APictureMovedInThatTheBudgetRefusesIsDrawnAsThePlaceholder)
{
    const QByteArray big = file_of(sample_image(60, 60), "png");
    QTextDocument other;
    platform::rtf::read(QByteArrayView("{\\rtf1 " + test_support::picture_group(big, "\\picw60\\pich60") + "\\par}"), &other);
    ASSERT_TRUE(QTextCursor(&other).charFormat().isValid());
    const test_support::ScopedPictureBudget narrow({2000, 3200});
    RichEdit edit;
    edit.resize(300, 200);
    edit.show();
    edit.set_content(QString());
    EXPECT_EQ(placeholder_pixels(edit), 0);
    QTextCursor(edit.document()).insertFragment(QTextDocumentFragment(&other));
    ASSERT_TRUE(format_at(edit, 0).isImageFormat());
    EXPECT_GT(placeholder_pixels(edit), 40);
    // its bytes stay the note's
    EXPECT_EQ(picture_data_of(edit.content_bytes()), QList<QByteArray>{big});

    // an image that only names a URL (not from the note) draws the same box
    edit.set_content(QString());
    QTextImageFormat foreign;
    foreign.setName(QStringLiteral("file:///dev/zero"));
    QTextCursor(edit.document()).insertImage(foreign);
    EXPECT_GT(placeholder_pixels(edit), 20);
}

}  // namespace
