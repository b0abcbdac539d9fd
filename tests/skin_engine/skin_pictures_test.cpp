// Pictures a skin names: only regular files within the size limits are ever
// read; a declaration naming anything else is left out and the rest of the
// skin applies.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/skin_engine/skin_engine.h"
#include "platform/skin_engine/skin_file.h"
#include "platform/skin_engine/skin_sheet.h"
#include "skin_engine/skin_test_support.h"
#include "support/qstring_printer.h"
#include "support/temp_folder.h"

namespace {

using namespace platform::skin;

struct UrlCase {
    const char* declaration;
    bool readable;
    QStringList paths;
};

void PrintTo(const UrlCase& c, std::ostream* out) { *out << c.declaration; }

class NamedPictures : public ::testing::TestWithParam<UrlCase> {};

TEST_P(NamedPictures, AreFoundInEveryFormOfUrl)
{
    QStringList paths;
    EXPECT_EQ(named_pictures(QString::fromUtf8(GetParam().declaration), &paths), GetParam().readable);
    if (GetParam().readable) {
        EXPECT_EQ(paths, GetParam().paths);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, NamedPictures,
    ::testing::Values(UrlCase{"color: red", true, {}}, UrlCase{"image: url(/a/b.png)", true, {"/a/b.png"}},
                      UrlCase{"image: URL(/a/b.png)", true, {"/a/b.png"}},
                      UrlCase{"image: url(\"/a/b c.png\")", true, {"/a/b c.png"}},
                      UrlCase{"image: url('/a/)b.png')", true, {"/a/)b.png"}},
                      UrlCase{"image: url( \t\"/a.png\")", true, {"/a.png"}},
                      UrlCase{"border-image: url(a.png) 4 4 4 4 stretch", true, {"a.png"}},
                      UrlCase{"background: url(a.png), url(:/b.png)", true, {"a.png", ":/b.png"}},
                      // every url( counts, whatever stands before it or around it
                      UrlCase{"image: myurl(a.png)", true, {"a.png"}}, UrlCase{"image: url()", true, {""}},
                      UrlCase{"qproperty-text: \"see url(/c.png)\"", true, {"/c.png"}},
                      UrlCase{"color: red /* url(/d.png) */", true, {"/d.png"}},
                      UrlCase{"image: url(\"/a\") url('/b') url(/c)", true, {"/a", "/b", "/c"}},
                      // Qt would read another name than the text shows: not plain
                      UrlCase{"image: URL( /a/b.png )", false, {}}, UrlCase{"image: url(/a.png )", false, {}},
                      UrlCase{"image: url(\"/a.png\" )", false, {}}, UrlCase{"image: url(/a/**/b.png)", false, {}},
                      UrlCase{"image: url(/**//a.png)", false, {}}, UrlCase{"image: url(/a(b).png)", false, {}},
                      UrlCase{"image: url(/a[1].png)", false, {}}, UrlCase{"image: url(\"/a\" \"/b\")", false, {}},
                      UrlCase{"image: url(/a\u00a0.png)", false, {}}, UrlCase{"image: url(/a.png", false, {}},
                      UrlCase{"image: url(\"/a.png)", false, {}},
                      UrlCase{"image: url(\\2f tmp\\2f fifo)", false, {}},
                      UrlCase{"image: url(\"/tmp/\\66ifo\")", false, {}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(SkinPictures, ADeclarationNamingAPictureThatMayNotBeReadIsLeftOutWithNothingElse)
{
    const QByteArray text = "QLabel { color: #102030; image: url(/bad.png); }\n"
                            "QPushButton { image: url(/good.png);background-color: #405060 }\n"
                            "/* @effects */ QMenu { border-image: url(\"/bad.png\") 1; color: #708090; } /* @end-effects */\n"
                            "QCheckBox { color: #a0b0c0; background: url(/good.png), url(/bad.png) }\n";
    QStringList asked;
    const SheetReading reading = read_skin_sheet(text, [&asked](const QString& path) {
        asked << path;
        return path == QLatin1String("/good.png");
    });
    ASSERT_EQ(reading.fault, SheetFault::none);
    EXPECT_EQ(reading.sheet.base, "QLabel { color: #102030; }\n"
                                  "QPushButton { image: url(/good.png);background-color: #405060 }\n"
                                  "\nQCheckBox { color: #a0b0c0;}\n");
    EXPECT_EQ(reading.sheet.effects, " QMenu { color: #708090; } ");
    EXPECT_EQ(asked, (QStringList{"/bad.png", "/good.png", "/bad.png", "/good.png", "/bad.png"}));

    const SheetReading unchecked = read_skin_sheet(text);
    EXPECT_TRUE(unchecked.sheet.base.contains("url(/bad.png)")) << "without a test every picture stays";
}

TEST(SkinPictures, AWidgetPropertySetToAStringIsLeftOutWhateverItHolds)
{
    const QByteArray text = "QLabel { qproperty-text: \"<img src='/good.png'>\"; color: #102030; }\n"
                            "QLabel { Qproperty-styleSheet: 'QLabel { image: url(/good.png) }' }\n"
                            "QPushButton { qproperty-icon: url(/good.png); qproperty-flat: true; }\n";
    const SheetReading reading = read_skin_sheet(text, [](const QString&) { return true; });
    ASSERT_EQ(reading.fault, SheetFault::none);
    EXPECT_EQ(reading.sheet.base, "QLabel { color: #102030; }\n"
                                  "QLabel {}\n"
                                  "QPushButton { qproperty-icon: url(/good.png); qproperty-flat: true; }\n");
}

TEST(SkinPictures, AUrlInACommentOfADeclarationIsTestedToo)
{
    // Qt reads "url(/a/*x*/b.png)" as one name with the comment in it, so
    // comments are no hiding place.
    QStringList asked;
    const SheetReading reading = read_skin_sheet("QLabel { color: #102030; /* url(/c.png) */ }",
                                                 [&asked](const QString& path) {
                                                     asked << path;
                                                     return false;
                                                 });
    ASSERT_EQ(reading.fault, SheetFault::none);
    EXPECT_EQ(asked, QStringList{"/c.png"});
    EXPECT_EQ(reading.sheet.base, "QLabel { color: #102030;}");
}

quint32 crc32_of(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray big_endian(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

QByteArray png_chunk(const QByteArray& type_and_data)
{
    return big_endian(quint32(type_and_data.size() - 4)) + type_and_data + big_endian(crc32_of(type_and_data));
}

// A small PNG file whose header claims the size (its data is empty).
QByteArray png_header(quint32 width, quint32 height)
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8)
           + png_chunk("IHDR" + big_endian(width) + big_endian(height) + QByteArray("\x08\x02\x00\x00\x00", 5))
           + png_chunk("IDAT") + png_chunk("IEND");
}

class SkinPicturesOnDisk : public skin_test::EngineTest {
protected:
    void SetUp() override
    {
        skin_test::EngineTest::SetUp();
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(folder.file("good.png")));
        ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file("pipe.png")).constData(), 0600), 0);
        folder.write("folder.png/inside", "x");
        folder.write("large.png", QByteArray(max_picture_bytes + 1, 'x'));
        folder.write("huge.png", png_header(5000, 5000));
    }
    test_support::TempFolder folder;
};

TEST_F(SkinPicturesOnDisk, OnlyRegularFilesWithinTheLimitsMayBeRead)
{
    EXPECT_TRUE(may_read_skin_picture(folder.file("good.png")));
    EXPECT_FALSE(may_read_skin_picture(folder.file("huge.png")));
    EXPECT_FALSE(may_read_skin_picture(folder.file("pipe.png")));
    EXPECT_FALSE(may_read_skin_picture(folder.file("folder.png")));
    EXPECT_FALSE(may_read_skin_picture(folder.file("missing.png")));
    EXPECT_FALSE(may_read_skin_picture(folder.file("large.png")));
    EXPECT_FALSE(may_read_skin_picture(QString()));
}

TEST_F(SkinPicturesOnDisk, ASkinNamingAPipeAFolderAndAMissingFileAttachesWithoutThem)
{
    const QString good = folder.file("good.png");
    QByteArray text = "QLabel { color: #123456; }\n";
    for (const char* name : {"pipe.png", "folder.png", "missing.png", "large.png"})
        text += "QPushButton#" + QByteArray(name).replace('.', '_') + " { image: url(\"" + folder.file(name).toUtf8()
                + "\"); }\n";
    text += "QCheckBox { image: url(\"" + good.toUtf8() + "\"); }\n";
    folder.write("skin.she", text);

    EXPECT_EQ(SkinH_AttachEx(folder.file("skin.she"), nullptr), attached);
    const QString sheet = qApp->styleSheet();
    EXPECT_TRUE(sheet.contains("#123456"));
    EXPECT_TRUE(sheet.contains(good));
    for (const char* name : {"pipe.png", "folder.png", "missing.png", "large.png"})
        EXPECT_FALSE(sheet.contains(folder.file(name))) << name;
}

} // namespace
