// A notebook damaged on disk the way failing disks and interrupted copies
// damage files - a zeroed index root, a zeroed table leaf, a zeroed overflow
// page of a long note, a file cut in half - met by start-up, the lists, a
// record's load, save, a new record, backup and restore: what the user is
// told, what shows, and which bytes change. A damaged index is rebuilt from
// the tables and the program goes on; anything worse is named, never shown
// as empty content, never written to, and never packed into an archive.
#include "backup/backup_fixture.h"
#include "platform/clock/clock.h"
#include "support/notebook_pages.h"
#include "tools/backup_files.h"

#include <QDir>

using backup_test::BackupTest;

namespace {

const QString open_failed = QStringLiteral("数据库打开失败 请检查数据库");
const QString damaged = QStringLiteral("数据库已损坏 请用数据恢复从备份还原");
const QString save_failed = QStringLiteral("保存失败请检查数据库");
const QString add_failed = QStringLiteral("新建记录失败请检查数据库");
const QString backup_done = QStringLiteral("备份成功");
const QString backup_failed_damaged = QStringLiteral("备份失败 数据库已损坏 请用数据恢复从备份还原");
const QString restore_done = QStringLiteral("还原成功");

enum class Damage { index_root, table_leaf, overflow_page, cut_in_half };

const char* name_of(Damage d)
{
    switch (d) {
    case Damage::index_root: return "ZeroedIndexRoot";
    case Damage::table_leaf: return "ZeroedTableLeaf";
    case Damage::overflow_page: return "ZeroedOverflowPage";
    case Damage::cut_in_half: return "CutInHalf";
    }
    return "";
}

// Every row of the three tables, read from the tables alone, on a connection
// of its own; empty when the file does not read whole.
QStringList table_rows(const QString& path)
{
    platform::Database db;
    if (!db.open(path, backup_test::key))
        return {};
    QStringList rows;
    for (const char* sql : {"select * from 文章管理 not indexed order by 编号", "select * from 目录管理 not indexed order by 编号",
                            "select * from 用户管理 not indexed order by 编号", "select * from sqlite_sequence order by name"}) {
        const bool read = db.for_each_row(QString::fromUtf8(sql), {}, [&rows](const platform::RowView& row) {
            QStringList cells;
            for (int i = 1; i <= row.column_count(); ++i)
                cells << row.text(i);
            rows << cells.join(QLatin1Char('|'));
        });
        if (!read)
            return {};
    }
    return rows;
}

QString integrity(const QString& path)
{
    platform::Database db;
    if (!db.open(path, backup_test::key))
        return QStringLiteral("does not open");
    platform::QueryResult r = db.query(QStringLiteral("pragma integrity_check"));
    return r.first() ? r.text(1) : QStringLiteral("no answer");
}

class DamagedNotebook : public BackupTest, public ::testing::WithParamInterface<Damage> {
protected:
    // 日记 holds A and B (from BackupTest, rows 1 and 2), then 40 short notes
    // over many table leaves (rows 4..43) and one long note whose text runs
    // over several overflow pages (row 44); 工作 holds T (row 3).
    static constexpr int short_notes = 40;
    static QString short_title(int i) { return QStringLiteral("n%1").arg(i); }
    static QString short_text(int i) { return QStringLiteral("note %1 ").arg(i) + QString(60, QChar(u'文')); }
    static QString long_text() { return QString(3000, QChar(u'长')); }

    DamagedNotebook()
    {
        QList<test_support::SeedRecord> records;
        for (int i = 1; i <= short_notes; ++i)
            records.append({"日记", QString::number(i + 2), short_title(i), rtf_of(short_text(i))});
        records.append({"日记", QString::number(short_notes + 3), "long", rtf_of(long_text())});
        seed_records(records);
    }

    // The record that the damage hits (or, for the index and the cut file,
    // one that a reader of the index or of the file needs).
    QString hit_title() const { return GetParam() == Damage::overflow_page ? QStringLiteral("long") : short_title(20); }
    int hit_row() const { return GetParam() == Damage::overflow_page ? short_notes + 4 : 20 + 3; }
    static constexpr int listed = short_notes + 3;

    void damage()
    {
        rows_before = table_rows(database());
        ASSERT_FALSE(rows_before.isEmpty());
        const test_support::NotebookPages pages(database(), backup_test::key);
        ASSERT_TRUE(pages.ok());
        const int records = pages.root_of(QStringLiteral("文章管理"));
        switch (GetParam()) {
        case Damage::index_root:
            test_support::zero_page(database(), pages.root_of(QStringLiteral("文章管理_所属_标题_位置")), pages.page_size());
            break;
        case Damage::table_leaf: {
            const int leaf = pages.page_of_row(records, hit_row());
            ASSERT_GT(leaf, 0);
            ASSERT_GT(pages.leaf_pages(records).size(), 3) << "the notes should span several leaves";
            test_support::zero_page(database(), leaf, pages.page_size());
            break;
        }
        case Damage::overflow_page: {
            const QList<int> chain = pages.overflow_pages(records, hit_row());
            ASSERT_GE(chain.size(), 3);
            test_support::zero_page(database(), chain.at(1), pages.page_size());
            break;
        }
        case Damage::cut_in_half: test_support::cut_file(database(), QFileInfo(database()).size() / 2); break;
        }
        bytes_after_damage = database_bytes();
    }

    void set_last_visit(const QString& title)
    {
        set_setting("FWJL", "FL", "日记");
        set_setting("FWJL", "WZ", title);
    }

    // The notebook file after the damage: kept byte for byte, or (a damaged
    // index) replaced by a sound one that holds the very same rows.
    void expect_notebook_as_it_should_be()
    {
        if (GetParam() == Damage::index_root) {
            EXPECT_NE(database_bytes(), bytes_after_damage);
            EXPECT_EQ(integrity(database()), "ok");
            EXPECT_EQ(table_rows(database()), rows_before);
        } else {
            EXPECT_TRUE(database_bytes() == bytes_after_damage) << "the damaged notebook was written to";
        }
        // Nothing is left beside it.
        EXPECT_EQ(QDir(folder.file("data")).entryList(QDir::Files | QDir::Hidden), QStringList{"data.mdb"});
    }

    bool editor_read_only() { return window().editor().isReadOnly(); }

    QStringList rows_before;
    QByteArray bytes_after_damage;
};

// Start-up on the last visit of the record the damage hits.
TEST_P(DamagedNotebook, StartUpOnTheHitRecordSaysWhatItCannotShow)
{
    set_last_visit(hit_title());
    damage();
    start();
    auto* list = window().controls().record_list;
    switch (GetParam()) {
    case Damage::index_root:
        // Rebuilt from the tables: everything shows, nothing is said.
        EXPECT_EQ(answers.messages(), QStringList{});
        EXPECT_EQ(list->count(), listed);
        EXPECT_EQ(list->title(list->current_index()), hit_title());
        EXPECT_EQ(editor_text(), short_text(20));
        EXPECT_FALSE(editor_read_only());
        break;
    case Damage::table_leaf:
    case Damage::overflow_page:
        // Every title is listed (they are read from the index); the record
        // that cannot be read is named, and shown as nothing but that.
        EXPECT_EQ(answers.messages(), QStringList{damaged});
        EXPECT_EQ(list->count(), listed);
        EXPECT_EQ(list->title(list->current_index()), hit_title());
        EXPECT_EQ(editor_text(), QString());
        EXPECT_TRUE(editor_read_only());
        EXPECT_FALSE(window().editor().placeholderText().isEmpty());
        break;
    case Damage::cut_in_half:
        EXPECT_EQ(answers.messages(), (QStringList{open_failed, damaged}));
        EXPECT_EQ(list->count(), 0);
        EXPECT_EQ(window().controls().catalog_selector->count(), 0);
        break;
    }
    EXPECT_TRUE(close_window());
    window_.reset();
    expect_notebook_as_it_should_be();
}

// The lists first meet the damage when the user picks the catalog.
TEST_P(DamagedNotebook, TheRecordListShowsEveryReadableRecord)
{
    damage();
    start();
    answers.forget();
    if (GetParam() == Damage::cut_in_half) {
        EXPECT_EQ(window().controls().catalog_selector->count(), 0);
        return;
    }
    choose_catalog(QStringLiteral("日记"));
    EXPECT_EQ(answers.messages(), QStringList{});
    EXPECT_EQ(window().controls().record_list->count(), listed);
    // A record the damage does not touch loads as it is.
    choose_record(2);
    EXPECT_EQ(editor_text(), short_text(1));
    EXPECT_FALSE(editor_read_only());
}

// Saving: over the record that could not be read never; elsewhere only once
// the damage is only in an index (rebuilt).
TEST_P(DamagedNotebook, NothingIsSavedOverARecordThatCouldNotBeRead)
{
    if (GetParam() == Damage::cut_in_half)
        GTEST_SKIP() << "nothing opens to be saved";
    set_last_visit(hit_title());
    damage();
    start();
    answers.forget();
    type_text(QStringLiteral("typed"));
    window().save_record_from_file_menu();
    if (GetParam() == Damage::index_root) {
        EXPECT_EQ(answers.messages(), QStringList{});
        EXPECT_TRUE(content_of("日记", hit_title()).contains("typed"));
        return;
    }
    EXPECT_EQ(editor_text(), QString()) << "typed into a record that could not be read";
    EXPECT_EQ(answers.messages(), QStringList{save_failed});
    // Leaving it asks nothing: there is nothing of the user's in it.
    answers.forget();
    choose_record(2);
    EXPECT_EQ(answers.messages(), QStringList{});
    EXPECT_EQ(editor_text(), short_text(1));
    EXPECT_FALSE(editor_read_only());
    EXPECT_TRUE(close_window());
    window_.reset();
    expect_notebook_as_it_should_be();
}

TEST_P(DamagedNotebook, ANewRecordIsAddedOnlyToASoundNotebook)
{
    if (GetParam() == Damage::cut_in_half)
        GTEST_SKIP() << "nothing opens to add to";
    set_last_visit(hit_title());
    damage();
    start();
    answers.forget();
    window().add_record_from_file_menu();
    auto* list = window().controls().record_list;
    if (GetParam() == Damage::index_root) {
        EXPECT_EQ(answers.messages(), QStringList{});
        EXPECT_EQ(list->count(), listed + 1);
        EXPECT_EQ(stored("select count(*) from 文章管理 where 文章标题 = ?", {"日记44"}), "1");
        return;
    }
    // The damage is known: the notebook is written to no more.
    EXPECT_EQ(answers.messages(), (QStringList{add_failed, damaged}));
    EXPECT_EQ(list->count(), listed);
    EXPECT_TRUE(close_window());
    window_.reset();
    expect_notebook_as_it_should_be();
}

// A backup packs only what a restore accepts, and never replaces the good
// archive of the day with a bad one.
TEST_P(DamagedNotebook, ABackupNeverPacksWhatARestoreWouldRefuse)
{
    const QString archive = folder.file("datab/" + platform::clock::date_text() + ".ewd");
    // The good archive of the morning.
    start();
    back_up_to(archive);
    ASSERT_EQ(answers.messages(), QStringList{backup_done});
    forget_backup_window();
    EXPECT_TRUE(close_window());
    window_.reset();
    const QByteArray good_archive = zip_test::read_file(archive);

    damage();
    start();   // no last visit: the damage is not met before the backup
    answers.forget();
    back_up_to(archive);
    if (GetParam() == Damage::index_root) {
        // The index is rebuilt from the tables; then the backup is proven.
        EXPECT_EQ(answers.messages(), QStringList{backup_done});
        EXPECT_NE(zip_test::read_file(archive), good_archive);
    } else {
        ASSERT_FALSE(answers.messages().isEmpty());
        EXPECT_EQ(answers.messages().last(), backup_failed_damaged);
        EXPECT_TRUE(zip_test::read_file(archive) == good_archive) << "the good archive was replaced";
    }
    EXPECT_EQ(QDir(folder.file("datab")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(archive).fileName()});
    forget_backup_window();
    if (window().database().is_open()) {
        EXPECT_TRUE(close_window());
    }
    window_.reset();
    expect_notebook_as_it_should_be();

    // Whatever the archive of the day holds now, a restore takes it.
    start();
    answers.forget();
    restore_from(archive);
    EXPECT_EQ(answers.messages().last(), restore_done);
    EXPECT_EQ(integrity(database()), "ok");
    if (GetParam() == Damage::index_root)
        EXPECT_EQ(table_rows(database()), rows_before);
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, DamagedNotebook,
                         ::testing::Values(Damage::index_root, Damage::table_leaf, Damage::overflow_page,
                                           Damage::cut_in_half),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(name_of(info.param)); });

} // namespace
