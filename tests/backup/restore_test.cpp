// Restore: a good archive brings the notebook back as it was at the backup;
// every bad one says "还原失败" and leaves the notebook's bytes, the open
// connection and the main window exactly as they were.
#include "backup_fixture.h"

#include "platform/database/database.h"
#include "store/notebook.h"
#include "support/test_name.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <functional>

using namespace backup_test;

namespace {

TEST_F(BackupTest, RestoreBringsBackTheNotebookAsItWasAtTheBackup)
{
    start_editing();
    back_up_to(folder.file("datab/before.ewd"));
    ASSERT_EQ(answers.messages(), QStringList{"备份成功"});
    answers.forget();

    // Changes after the backup: a catalog, a record, a content.
    ASSERT_TRUE(save_works());
    seed_catalogs({"新目录"});
    seed_records({{"工作", "2", "T2", rtf_of("later")}});
    window().controls().catalog_selector->remove_all();
    window().fill_catalog_selector();
    choose_catalog("日记");
    choose_record(1);
    type_text(" dropped");

    restore_from(folder.file("datab/before.ewd"));

    EXPECT_EQ(answers.messages(), (QStringList{"如果继续进行还原现有数据将被掩盖 是否继续还原", "还原成功"}));
    View restored;
    restored.catalogs = QStringList{"日记", "工作"};
    EXPECT_EQ(view(), restored) << "catalogs refilled, none selected, no records, editor empty";
    EXPECT_EQ(stored("select count(*) from 目录管理"), "2");
    EXPECT_EQ(stored("select count(*) from 文章管理"), "3");
    EXPECT_EQ(content_of("日记", "A"), rtf_of("alpha"));
    EXPECT_EQ(QDir(folder.file("data")).entryList(QDir::Files | QDir::Hidden), QStringList{"data.mdb"});
    EXPECT_TRUE(window().database().is_open());

    // The save prompt is not asked after a restore, and a save after picking a record works.
    EXPECT_TRUE(save_works());
}

TEST_F(BackupTest, DecliningOrCancellingRestoresNothing)
{
    start_editing();
    const View before = view();
    const QByteArray notebook = database_bytes();
    const QString archive = archive_holding("whatever");

    answers.answer_yes_no(false);
    window().restore_backup();
    EXPECT_EQ(answers.messages(), QStringList{"如果继续进行还原现有数据将被掩盖 是否继续还原"});
    EXPECT_EQ(answers.questions().size(), 1);

    answers.forget();
    answers.answer_yes_no(true);
    answers.answer_file(std::nullopt);
    window().restore_backup();
    EXPECT_EQ(answers.messages(), QStringList{"如果继续进行还原现有数据将被掩盖 是否继续还原"});
    EXPECT_EQ(view(), before);
    EXPECT_TRUE(database_bytes() == notebook);
    EXPECT_TRUE(window().database().is_open());
}

TEST_F(BackupTest, TheOpenDialogIsTheSharedOneTitled选择)
{
    start();
    platform::dialogs::file_dialog().file_name = folder.file("left by export.rtf");
    answers.answer_yes_no(true);
    answers.answer_file(std::nullopt);
    window().restore_backup();
    ASSERT_EQ(answers.questions().size(), 2);
    const auto asked = answers.questions().at(1);
    EXPECT_EQ(asked.kind, platform::dialogs::ScriptedAnswers::Kind::open_file);
    EXPECT_EQ(asked.file.title, "选择");
    EXPECT_EQ(QDir::cleanPath(asked.file.folder), folder.path() + "/datab");
    EXPECT_EQ(asked.file.filter, "数据库文件(*.ewd)|*.ewd");
    EXPECT_EQ(asked.file.default_suffix, "*.ewd");
    EXPECT_EQ(asked.file.file_name, folder.file("left by export.rtf")) << "the name its last user left";
}

TEST_F(BackupTest, OnlyTheDataEntryIsReadAndOtherEntriesAreIgnored)
{
    start();
    back_up_to(folder.file("datab/good.ewd"));
    const QString good = folder.file("unpacked.mdb");
    ASSERT_EQ(platform::zip::unpack_entry(folder.file("datab/good.ewd"), "data.mdb", good, 1 << 30),
              platform::zip::Status::ok);
    const QByteArray notebook = zip_test::read_file(good);
    QFile::remove(good);
    answers.forget();
    const QString archive = archive_of({entry("../escape.mdb", "x"), entry("config/config.ini", "[SJKSZ]\r\nSJKMM=1\r\n"),
                                        entry("data.mdb", notebook), entry("/tmp/data.mdb.escape", "y")});
    const QStringList before = zip_test::listing(folder.path());

    restore_from(archive);

    EXPECT_EQ(answers.messages().last(), "还原成功");
    EXPECT_EQ(zip_test::listing(folder.path()), before);
    EXPECT_FALSE(QFileInfo::exists("/tmp/data.mdb.escape"));
    EXPECT_EQ(setting("SJKSZ", "SJKMM"), "<missing>");
}

// What an archive of the restore table holds, given the live notebook's bytes.
struct BadRestore {
    const char* what;
    std::function<QByteArray(const QByteArray& notebook, const test_support::TempFolder& scratch)> archive;
};

void PrintTo(const BadRestore& c, std::ostream* out) { *out << c.what; }

zip_test::RawEntry data_entry(const QByteArray& bytes, const QByteArray& name = "data.mdb")
{
    zip_test::RawEntry e;
    e.name = name;
    e.data = bytes;
    e.deflate = true;
    return e;
}

QByteArray holding(const QByteArray& bytes) { return zip_test::build_zip({data_entry(bytes)}); }

// The notebook file that `make` writes at a scratch path, as an archive.
QByteArray holding_made(const test_support::TempFolder& scratch, const std::function<bool(const QString&)>& make)
{
    const QString path = scratch.file("made.mdb");
    QFile::remove(path);
    if (!make(path))
        ADD_FAILURE() << "cannot make the notebook";
    return holding(zip_test::read_file(path));
}

QByteArray damaged(QByteArray bytes, qsizetype at)
{
    for (qsizetype i = at; i < at + 64 && i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ 0x5a);
    return bytes;
}

const BadRestore bad_restores[] = {
    {"not a zip", [](const QByteArray&, const auto&) { return QByteArray("plain text, not an archive\n").repeated(9); }},
    {"empty file", [](const QByteArray&, const auto&) { return QByteArray(); }},
    {"empty zip", [](const QByteArray&, const auto&) { return zip_test::build_zip({}); }},
    {"no data entry", [](const QByteArray& n, const auto&) { return zip_test::build_zip({data_entry(n, "other.mdb")}); }},
    {"only a dot dot entry", [](const QByteArray& n, const auto&) { return zip_test::build_zip({data_entry(n, "../data.mdb")}); }},
    {"only an absolute entry", [](const QByteArray& n, const auto&) { return zip_test::build_zip({data_entry(n, "/tmp/data.mdb")}); }},
    {"symlink entry",
     [](const QByteArray&, const auto&) {
         zip_test::RawEntry e = data_entry("../../etc/passwd");
         e.unix_mode = 0120777;
         return zip_test::build_zip({e});
     }},
    {"encrypted entry",
     [](const QByteArray& n, const auto&) {
         zip_test::RawEntry e = data_entry(n);
         e.flags = 1;
         return zip_test::build_zip({e});
     }},
    {"truncated archive", [](const QByteArray& n, const auto&) { const QByteArray z = holding(n); return z.left(z.size() / 2); }},
    {"declared size lies",
     [](const QByteArray& n, const auto&) {
         zip_test::RawEntry e = data_entry(n);
         e.declared_size = quint32(n.size() / 2);
         return zip_test::build_zip({e});
     }},
    {"highly compressed entry declaring 4 GiB",
     [](const QByteArray&, const auto&) {
         zip_test::RawEntry e = data_entry(QByteArray(8 * 1024 * 1024, '\0'));
         e.declared_size = 0xffffffffu;
         return zip_test::build_zip({e});
     }},
    {"wrong CRC",
     [](const QByteArray& n, const auto&) {
         zip_test::RawEntry e = data_entry(n);
         e.crc = zip_test::crc32_of(n) ^ 0x100;
         return zip_test::build_zip({e});
     }},
    {"notebook with another password",
     [](const QByteArray&, const test_support::TempFolder& scratch) {
         return holding_made(scratch, [](const QString& p) { return store::create_notebook(p, "another-pass"); });
     }},
    {"database that is no notebook",
     [](const QByteArray&, const test_support::TempFolder& scratch) {
         return holding_made(scratch, [](const QString& p) { return platform::Database::create(p, key); });
     }},
    {"truncated notebook", [](const QByteArray& n, const auto&) { return holding(n.left(n.size() / 2)); }},
    {"notebook cut inside a page", [](const QByteArray& n, const auto&) { return holding(n.left(n.size() - 1000)); }},
    {"damaged notebook page", [](const QByteArray& n, const auto&) { return holding(damaged(n, n.size() - 3000)); }},
    {"damaged notebook header", [](const QByteArray& n, const auto&) { return holding(damaged(n, 0)); }},
    {"empty notebook", [](const QByteArray&, const auto&) { return holding({}); }},
};

class BadRestoreTest : public BackupTest, public ::testing::WithParamInterface<BadRestore> {};

TEST_P(BadRestoreTest, SaysRestoreFailedAndChangesNothing)
{
    start_editing();
    const View before = view();
    const QByteArray notebook = database_bytes();
    test_support::TempFolder scratch;
    const QString archive = folder.file("datab/bad.ewd");
    zip_test::write_file(archive, GetParam().archive(notebook, scratch));
    const QStringList data_before = zip_test::listing(folder.file("data"));

    restore_from(archive);

    EXPECT_EQ(answers.messages(), (QStringList{"如果继续进行还原现有数据将被掩盖 是否继续还原", "还原失败"}));
    EXPECT_TRUE(database_bytes() == notebook) << "the notebook is byte for byte as it was";
    EXPECT_EQ(zip_test::listing(folder.file("data")), data_before) << "no temporary left behind";
    EXPECT_EQ(view(), before) << "the main window and its unsaved edits are as they were";
    EXPECT_TRUE(window().database().is_open());
    EXPECT_TRUE(save_works());
}

INSTANTIATE_TEST_SUITE_P(Cases, BadRestoreTest, ::testing::ValuesIn(bad_restores), named_by_what);

TEST_F(BackupTest, AFullDiskFailsTheRestoreAndLeavesTheNotebook)
{
    start_editing();
    back_up_to(folder.file("datab/good.ewd"));
    answers.forget();
    const View before = view();
    const QByteArray notebook = database_bytes();
    const QStringList data_before = zip_test::listing(folder.file("data"));
    {
        zip_test::FileSizeLimit full_disk(4096);
        restore_from(folder.file("datab/good.ewd"));
    }
    EXPECT_EQ(answers.messages().last(), "还原失败");
    EXPECT_TRUE(database_bytes() == notebook);
    EXPECT_EQ(zip_test::listing(folder.file("data")), data_before);
    EXPECT_EQ(view(), before);
    EXPECT_TRUE(save_works());
}

TEST_F(BackupTest, ANotebookFileNotReleasedIsNotReplaced)
{
    start_editing();
    back_up_to(folder.file("datab/good.ewd"));
    answers.forget();
    ASSERT_TRUE(save_works());
    const View before = view();
    const QByteArray notebook = database_bytes();
    // A journal beside the live notebook: replacing the file under it would
    // let SQLite play the journal into the restored notebook.
    zip_test::write_file(database() + "-journal", QByteArray());

    restore_from(folder.file("datab/good.ewd"));

    EXPECT_EQ(answers.messages().last(), "还原失败");
    EXPECT_TRUE(database_bytes() == notebook);
    EXPECT_EQ(view(), before);
    EXPECT_TRUE(window().database().is_open());
}

TEST_F(BackupTest, ARestoreIntoAMissingNotebookPutsItInPlace)
{
    start();
    back_up_to(folder.file("datab/good.ewd"));
    window().database().close();
    ASSERT_TRUE(QFile::remove(database()));
    answers.forget();

    restore_from(folder.file("datab/good.ewd"));

    EXPECT_EQ(answers.messages().last(), "还原成功");
    EXPECT_TRUE(window().database().is_open());
    EXPECT_EQ(view().catalogs, (QStringList{"日记", "工作"}));
    EXPECT_EQ(QDir(folder.file("data")).entryList(QDir::Files | QDir::Hidden), QStringList{"data.mdb"});
}

TEST_F(BackupTest, ARestoreThatOpensANotebookClosedAtStartUpRunsTheLoginGateFirst)
{
    QString archive;
    ASSERT_NO_FATAL_FAILURE(archive_notebook_then_damage_it(&archive));
    start();
    ASSERT_FALSE(window().database().is_open());
    answers.forget();

    // The gate passes: the catalogs show.
    restore_from(archive);
    EXPECT_EQ(answers.messages().last(), "还原成功");
    EXPECT_EQ(view().catalogs, (QStringList{"日记", "工作"}));
}

TEST_F(BackupTest, ACancelledLoginAfterARestoreEndsTheProgramBeforeAnyNoteShows)
{
    QString archive;
    ASSERT_NO_FATAL_FAILURE(archive_notebook_then_damage_it(&archive));
    start();
    answers.forget();

    window().state().login_passed = 0;   // as the login dialog's cancel leaves it
    QPointer<app::MainWindow> main = window_.release();
    answers.answer_yes_no(true);
    answers.answer_file(archive);
    main->restore_backup();

    EXPECT_EQ(answers.messages(), QStringList{"如果继续进行还原现有数据将被掩盖 是否继续还原"}) << "no 还原成功";
    ASSERT_FALSE(main.isNull());
    EXPECT_EQ(main->controls().catalog_selector->count(), 0) << "no catalog shown";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.isNull()) << "the main window is gone, which ends the program";
}

} // namespace

namespace {

TEST_F(BackupTest, ARestoredNotebookIsProvenWithTheNotebooksPasswordSetting)
{
    start();
    set_setting("SJKSZ", "SJKMM", "own-key-0001");
    test_support::TempFolder scratch;
    const QString own = scratch.file("own.mdb");
    const QString standard = scratch.file("standard.mdb");
    ASSERT_TRUE(store::create_notebook(own, "own-key-0001"));
    ASSERT_TRUE(store::create_notebook(standard, key));
    EXPECT_TRUE(tools::backup::is_sound_notebook(host(), own));
    EXPECT_FALSE(tools::backup::is_sound_notebook(host(), standard));
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"own.mdb", "standard.mdb"}))
        << "nothing left beside the files";
}

} // namespace
