// Text that other programs wrote, opened with 打开 or stored in the notebook
// as text or as a blob of bytes: what the editor shows, and what a save
// stores (read back after the note is left and opened again).
#include "app/app_fixture.h"
#include "platform/gbk/gbk.h"
#include "platform/rich_edit/rich_edit.h"

#include <QStringEncoder>

using test_support::AppTest;

namespace {

QByteArray utf16(const QString& text, QStringConverter::Encoding order)
{
    QStringEncoder encoder(order, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// The text of a file as the editor shows it: one paragraph per line.
QString shown(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

struct FileCase {
    const char* name;
    QByteArray bytes;
    QString text;   // as the editor shows it
};

QList<FileCase> file_cases()
{
    const QString chinese = QStringLiteral("文本笔记 ünï € 😀\r\n第二行\r\n");
    const QString gbk = QStringLiteral("纯文本笔记 €\r\n第二行");
    const QString bad(QChar(0xFFFD));
    return {
        {"ascii.txt", "plain\nlines\n", QStringLiteral("plain\nlines\n")},
        {"utf8.txt", chinese.toUtf8(), shown(chinese)},
        {"utf8-bom.txt", "\xEF\xBB\xBF" + chinese.toUtf8(), shown(chinese)},
        {"utf16le.txt", utf16(chinese, QStringConverter::Utf16LE), shown(chinese)},
        {"utf16be.txt", utf16(chinese, QStringConverter::Utf16BE), shown(chinese)},
        {"gbk.txt", platform::gbk::encode(gbk), shown(gbk)},
        {"liantong.txt", QByteArray::fromHex("c1aacda8"), QStringLiteral("联通")},
        {"gbk-broken.txt", platform::gbk::encode(QStringLiteral("日记")) + "\xFF" + "x", QStringLiteral("日记") + bad + u'x'},
        {"utf8-bom.rtf", "\xEF\xBB\xBF{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0 文\\par}", QStringLiteral("中 文")},
    };
}

class OutsideText : public AppTest {
protected:
    void SetUp() override
    {
        seed_catalogs({"日记"});
        seed_records({{"日记", "1", "日记1", "one"}, {"日记", "2", "日记2", "two"}});
    }

    // Leaves the first record and comes back: the editor shows what is stored.
    void reopen_first()
    {
        choose_record(1);
        choose_record(0);
    }
};

TEST_F(OutsideText, FilesOfEveryEncodingOpenAsTheirTextAndSaveAsIt)
{
    start();
    choose_catalog("日记");
    for (const FileCase& c : file_cases()) {
        const QString name = QString::fromLatin1(c.name);
        folder.write(name, c.bytes);
        choose_record(0);
        answers.answer_file(folder.file(name));
        window().open_file_into_editor();
        ASSERT_TRUE(answers.messages().isEmpty()) << c.name;
        EXPECT_EQ(editor_text(), c.text) << c.name;
        ASSERT_TRUE(window().save_record()) << c.name;
        const QString stored = content_of("日记", "日记1");
        // a replacement character is stored only where the file had bytes
        // its encoding cannot read
        EXPECT_EQ(stored.count(QLatin1String("\\u-3?")), c.text.count(QChar(0xFFFD))) << c.name;
        reopen_first();
        EXPECT_EQ(editor_text(), c.text) << c.name;
    }
}

TEST_F(OutsideText, ContentStoredByOtherProgramsShowsAndSavesAsItsText)
{
    const QString text = QStringLiteral("中文笔记 €");
    struct StoredCase {
        const char* what;
        QString value;   // the SQL expression stored as the content
        QString shown;
    };
    const QString gbk_hex = QString::fromLatin1(platform::gbk::encode(text).toHex());
    const QString utf8_hex = QString::fromLatin1(text.toUtf8().toHex());
    const QString utf16_hex = QString::fromLatin1(utf16(text, QStringConverter::Utf16LE).toHex());
    const QString rtf_gbk_hex = QString::fromLatin1(
        (QByteArray("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 x;}}\\f0 ") + platform::gbk::encode(text)
         + "\\par}")
            .toHex());
    const QList<StoredCase> cases = {
        {"UTF-8 text", QStringLiteral("'%1'").arg(text), text},
        {"UTF-8 blob", QStringLiteral("X'%1'").arg(utf8_hex), text},
        {"GBK blob", QStringLiteral("X'%1'").arg(gbk_hex), text},
        {"UTF-16 blob", QStringLiteral("X'%1'").arg(utf16_hex), text},
        {"RTF blob with GBK text", QStringLiteral("X'%1'").arg(rtf_gbk_hex), text},
        {"GBK bytes stored as text", QStringLiteral("cast(X'%1' as text)").arg(gbk_hex), text},
    };
    start();
    choose_catalog("日记");
    for (const StoredCase& c : cases) {
        change_stored(QStringLiteral("update 文章管理 set 文章内容 = %1 where 文章标题 = '日记1'").arg(c.value));
        reopen_first();
        EXPECT_EQ(editor_text(), c.shown) << c.what;
        // an edit keeps every character that was there
        type_text(QStringLiteral("+"));
        ASSERT_TRUE(window().save_record()) << c.what;
        EXPECT_FALSE(content_of("日记", "日记1").contains(QLatin1String("\\u-3?"))) << c.what;
        reopen_first();
        EXPECT_EQ(editor_text(), c.shown + u'+') << c.what;
    }
}

} // namespace
