// config.ini as other programs leave it: saved with a byte order mark by an
// editor on Windows (the first section counts, closing writes no second copy
// of it), or grown past the size cap (said once at start-up, and the file
// stays as it was, byte for byte).
#include "app/app_fixture.h"
#include "app/texts.h"
#include "platform/gbk/gbk.h"
#include "platform/ini/ini_file.h"
#include "store/notebook.h"

#include <QFile>

using test_support::AppTest;

namespace {

const QByteArray mark = QByteArrayLiteral("\xEF\xBB\xBF");

class SettingsFileAtStartup : public AppTest {
protected:
    QByteArray config_bytes() const { return folder.read("config/config.ini"); }
};

TEST_F(SettingsFileAtStartup, AByteOrderMarkBeforeTheNotebooksPasswordStillOpensTheNotebook)
{
    // A notebook with a password of its own, which only the first section names.
    const QString notebook = folder.file("data/data.mdb");
    ASSERT_TRUE(QFile::remove(notebook));
    ASSERT_TRUE(store::create_notebook(notebook, QStringLiteral("another-key-42")));
    folder.write("config/config.ini", mark + "[SJKSZ]\r\nSJKMM=another-key-42\r\n\r\n[FWJL]\r\nFL=\r\n");

    start();
    EXPECT_TRUE(answers.messages().isEmpty()) << answers.messages().join(u'|').toStdString();
    EXPECT_TRUE(window().database().is_open());
    ASSERT_TRUE(close_window());

    const QByteArray after = config_bytes();
    EXPECT_FALSE(after.startsWith(mark)) << "written as GBK, without the mark";
    EXPECT_EQ(after.count("[SJKSZ]"), 1) << after.toStdString();
    EXPECT_EQ(after.count("[FWJL]"), 1) << after.toStdString();
    EXPECT_EQ(platform::IniFile(folder.file("config/config.ini")).read("SJKSZ", "SJKMM"), "another-key-42");

    window_.reset();
    start();   // and again, from what closing wrote
    EXPECT_TRUE(answers.messages().isEmpty()) << answers.messages().join(u'|').toStdString();
    EXPECT_TRUE(window().database().is_open());
}

TEST_F(SettingsFileAtStartup, ALastVisitAsTheFirstSectionAfterAMarkComesBackAndIsUpdatedInPlace)
{
    seed_catalogs({"日记"});
    seed_records({{"日记", "1", "日记1", rtf_of("one")}, {"日记", "2", "日记2", rtf_of("two")}});
    folder.write("config/config.ini",
                 mark + platform::gbk::encode(QStringLiteral("[FWJL]\r\nFL=日记\r\nWZ=日记2\r\nZB=1\r\n")));

    start();
    EXPECT_EQ(window().controls().record_list->current_index(), 1);
    choose_record(0);
    ASSERT_TRUE(close_window());

    const QByteArray after = config_bytes();
    EXPECT_EQ(after.count("[FWJL]"), 1) << after.toStdString();
    EXPECT_TRUE(after.startsWith("[FWJL]\r\n"));
    EXPECT_EQ(setting("FWJL", "WZ"), "日记1");
}

TEST_F(SettingsFileAtStartup, AFileOverTheCapIsNamedOnceAndLeftByteForByte)
{
    seed_catalogs({"日记"});
    seed_records({{"日记", "1", "日记1", rtf_of("one")}});
    const QByteArray head = "[PFSZ]\r\nPF=3\r\n[KNSZ]\r\nBKBC=1\r\n[BKKG]\r\nKD=700\r\nGD=500\r\n[FWJL]\r\nFL=x\r\n";
    const QByteArray bytes = head + QByteArray(platform::IniFile::max_size, ';') + "\r\n";
    folder.write("config/config.ini", bytes);

    start();
    EXPECT_EQ(answers.messages(), QStringList{app::texts::config_too_large + folder.file("config/config.ini")});
    EXPECT_EQ(window().outer_width(), 760) << "no setting read: the design size";
    choose_catalog("日记");
    choose_record(0);
    ASSERT_TRUE(close_window());
    EXPECT_EQ(answers.messages().size(), 1) << "said once";
    EXPECT_TRUE(config_bytes() == bytes) << "the file is as it was";
}

} // namespace
