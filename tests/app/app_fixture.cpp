#include "app/app_fixture.h"

#include "platform/ini/ini_file.h"
#include "platform/program_folder/program_folder.h"
#include "platform/rich_edit/rich_edit.h"
#include "store/notebook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <sys/stat.h>

namespace test_support {

namespace {
const QString key = QStringLiteral("torvek5381..");

// Every test starts from a copy of one empty notebook: made at build time by
// the program's own maker, or else once per test program here.
bool place_empty_notebook(const QString& target)
{
    QString source = QStringLiteral(NOTEBOOK_TEST_TEMPLATE);
    if (!QFileInfo::exists(source)) {
        static const QString made = [] {
            static TempFolder keep;
            const QString path = keep.file(QStringLiteral("template.mdb"));
            return store::create_notebook(path, key) ? path : QString();
        }();
        source = made;
    }
    return !source.isEmpty() && QFile::copy(source, target)
           && QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool file_id(const QString& path, unsigned long long (&id)[2])
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    id[0] = st.st_dev;
    id[1] = st.st_ino;
    return true;
}
} // namespace

AppTest::AppTest()
{
    platform::dialogs::ScriptedAnswers::set_failure_reporter(
        [](const QString& description) { ADD_FAILURE() << description.toStdString(); });
    folder.make_program_folders();
    for (int n = 1; n <= 5; ++n)
        QFile::copy(QStringLiteral(NOTEBOOK_SOURCE_DIR "/resources/skin/%1.she").arg(n),
                    folder.file(QStringLiteral("skin/%1.she").arg(n)));
    EXPECT_TRUE(place_empty_notebook(folder.file("data/data.mdb")));
    platform::set_program_folder(folder.path());
}

AppTest::~AppTest()
{
    if (window_) {
        window_->state().floating_mode = 0;
        window_.reset();
    }
    db_.close();
    platform::set_program_folder(QString());
}

platform::Database* AppTest::notebook()
{
    const QString path = folder.file("data/data.mdb");
    unsigned long long id[2] = {0, 0};
    const bool exists = file_id(path, id);
    if (db_.is_open() && exists && id[0] == db_file_id_[0] && id[1] == db_file_id_[1])
        return &db_;
    db_.close();
    if (!exists || !db_.open(path, key))
        return nullptr;
    db_file_id_[0] = id[0];
    db_file_id_[1] = id[1];
    return &db_;
}

void AppTest::execute(const QString& sql, const QStringList& params)
{
    platform::Database* db = notebook();
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->execute(sql, params).ok) << sql.toStdString();
}

void AppTest::seed_catalogs(const QStringList& names)
{
    platform::Database* db = notebook();
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->transaction([&] {
        for (int i = 0; i < names.size(); ++i)
            execute(QStringLiteral("insert into 目录管理 (目录位置, 目录名称) values (?, ?)"),
                    {QString::number(i + 1), names[i]});
        return !testing::Test::HasFatalFailure();
    }));
}

void AppTest::seed_records(const QList<SeedRecord>& records)
{
    platform::Database* db = notebook();
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->transaction([&] {
        for (const SeedRecord& r : records)
            seed_record(r);
        return !testing::Test::HasFatalFailure();
    }));
}

void AppTest::seed_record(const SeedRecord& r)
{
    if (r.content.isNull())
        execute(QStringLiteral("insert into 文章管理 (文章所属, 文章位置, 文章标题, 建立时间, 修改时间) "
                               "values (?, ?, ?, '2026-01-01 00:00:00', '2026-01-01 00:00:00')"),
                {r.catalog, r.position, r.title});
    else
        execute(QStringLiteral("insert into 文章管理 (文章所属, 文章位置, 文章内容, 文章标题, 建立时间, 修改时间) "
                               "values (?, ?, ?, ?, '2026-01-01 00:00:00', '2026-01-01 00:00:00')"),
                {r.catalog, r.position, r.content, r.title});
}

void AppTest::seed_numbered(const QString& catalog, int n)
{
    QList<SeedRecord> records;
    for (int i = 1; i <= n; ++i)
        records.append({catalog, QString::number(i), QStringLiteral("r%1").arg(i), QStringLiteral("body %1").arg(i)});
    seed_records(records);
}

QString AppTest::rtf_of(const QString& text)
{
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\\f0\\fs18 ") + text
         + QStringLiteral("\\par}");
}

QStringList AppTest::stored_positions(const QString& catalog)
{
    QStringList out;
    platform::Database* db = notebook();
    EXPECT_TRUE(db);
    if (!db)
        return out;
    auto rows = db->query(QStringLiteral("select 文章标题, 文章位置 from 文章管理 where 文章所属 = ? "
                                        "order by cast(文章位置 as integer)"),
                         {catalog});
    for (bool ok = rows.first(); ok; ok = rows.next())
        out << rows.text(1) + QLatin1Char('@') + rows.text(2);
    return out;
}

void AppTest::set_setting(const QString& section, const QString& key_name, const QString& value)
{
    ASSERT_TRUE(platform::IniFile(folder.file("config/config.ini")).write(section, key_name, value));
}

QString AppTest::setting(const QString& section, const QString& key_name) const
{
    return platform::IniFile(folder.file("config/config.ini")).read(section, key_name, QStringLiteral("<missing>"));
}

app::MainWindow& AppTest::start()
{
    window_ = std::make_unique<app::MainWindow>();
    window_->show();
    QTest::qWait(1);
    return *window_;
}

bool AppTest::close_window()
{
    return window_->close();
}

QString AppTest::stored(const QString& sql, const QStringList& params, int column)
{
    platform::Database* db = notebook();
    if (!db)
        return QStringLiteral("<cannot open>");
    auto result = db->query(sql, params);
    if (!result.first())
        return QStringLiteral("<no row>");
    return result.text(column);
}

QString AppTest::content_of(const QString& catalog, const QString& title)
{
    return stored(QStringLiteral("select 文章内容 from 文章管理 where 文章所属 = ? and 文章标题 = ?"), {catalog, title});
}

QString AppTest::modified_time_of(const QString& catalog, const QString& title)
{
    return stored(QStringLiteral("select 修改时间 from 文章管理 where 文章所属 = ? and 文章标题 = ?"), {catalog, title});
}

void AppTest::refuse_writes()
{
    execute(QStringLiteral("create trigger refuse_update before update on 文章管理 "
                           "begin select raise(abort, 'refused'); end"));
    execute(QStringLiteral("create trigger refuse_delete before delete on 文章管理 "
                           "begin select raise(abort, 'refused'); end"));
    execute(QStringLiteral("create trigger refuse_insert before insert on 文章管理 "
                           "begin select raise(abort, 'refused'); end"));
}

void AppTest::log_record_writes()
{
    execute(QStringLiteral("create table writes(what TEXT, row INTEGER)"));
    execute(QStringLiteral("create trigger log_updates after update on 文章管理 "
                           "begin insert into writes values('update', old.编号); end"));
    execute(QStringLiteral("create trigger log_deletes after delete on 文章管理 "
                           "begin insert into writes values('delete', old.编号); end"));
}

QStringList AppTest::record_writes()
{
    const QString log = stored(QStringLiteral("select group_concat(what || ' ' || row, ',') from "
                                              "(select * from writes order by rowid)"));
    execute(QStringLiteral("delete from writes"));
    return log.isEmpty() ? QStringList() : log.split(',');
}

QStringList AppTest::record_titles()
{
    auto* list = window_->controls().record_list;
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->title(i);
    return out;
}

void AppTest::choose_catalog(const QString& name)
{
    auto* selector = window_->controls().catalog_selector;
    for (int i = 0; i < selector->count(); ++i) {
        if (selector->text(i) == name) {
            // As the user's choice from the list: the offer first, then the choice.
            if (!window_->offer_save_on_catalog_dropdown())
                return;
            selector->set_selected(i);
            emit selector->chosen(i);
            return;
        }
    }
    ADD_FAILURE() << "no catalog " << name.toStdString();
}

void AppTest::choose_record(int index)
{
    window_->controls().record_list->set_current_index(index);
}

void AppTest::type_text(const QString& text)
{
    auto& editor = window_->editor();
    editor.setFocus();
    editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&editor, text);
}

QString AppTest::editor_text() { return window_->editor().toPlainText(); }

void AppTest::rename_in_place(int row, const QString& text)
{
    auto* list = window_->controls().record_list;
    // The field of an earlier edit goes at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    list->begin_edit(row);
    auto* field = list->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->selectAll();
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
}

} // namespace test_support
