#include "platform/database/database.h"

#include "platform/database/like_function.h"
#include "platform/database/sqlcipher.h"
#include "platform/database/statement.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// How long a statement waits for another connection's lock before it fails.
int busy_timeout_ms = Database::default_busy_timeout_ms;

// The key as UTF-8 bytes, wiped when it goes.
class KeyBytes {
public:
    explicit KeyBytes(const QString& key) : bytes_(key.toUtf8()) {}
    ~KeyBytes()
    {
        volatile char* p = bytes_.data();
        for (qsizetype i = 0; i < bytes_.size(); ++i)
            p[i] = 0;
    }
    KeyBytes(const KeyBytes&) = delete;
    KeyBytes& operator=(const KeyBytes&) = delete;
    const char* data() const { return bytes_.constData(); }
    int size() const { return int(bytes_.size()); }

private:
    QByteArray bytes_;
};

QByteArray native_path(const QString& path)
{
    // An absolute path is never taken for a "file:" URI.
    return QFile::encodeName(QFileInfo(path).absoluteFilePath());
}

// Whether the file may be written. access() says yes to root for any file, so
// a file without any write bit counts as read-only too.
bool file_is_writable(const QByteArray& path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    return ::access(path.constData(), W_OK) == 0;
}

// Whether the last call on the connection failed because the file is damaged.
bool failed_on_damage(sqlite3* db)
{
    return db && (sqlite3_errcode(db) & 0xff) == SQLITE_CORRUPT;
}

void close_handle(sqlite3*& db)
{
    if (db)
        sqlite3_close_v2(db);
    db = nullptr;
}

// Opens an existing file read-write (never creating it) and sets the key.
sqlite3* open_with_key(const QByteArray& path, const QString& key)
{
    sqlite3* db = nullptr;
    // One thread uses a connection, so SQLite need not lock around each call.
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        close_handle(db);
        return nullptr;
    }
    // A file the system lets us only read is opened read-only by SQLite.
    if (sqlite3_db_readonly(db, "main") != 0) {
        close_handle(db);
        return nullptr;
    }
    const KeyBytes bytes(key);
    if (sqlite3_key(db, bytes.data(), bytes.size()) != SQLITE_OK) {
        close_handle(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, busy_timeout_ms);
    return db;
}

// One row's first column of a fixed statement, or nothing.
bool single_text(sqlite3* db, const char* sql, QString* out)
{
    sqlite::Statement st(db, QString::fromLatin1(sql));
    if (!st.prepared() || st.step() != SQLITE_ROW)
        return false;
    if (out)
        *out = st.column_text(0);
    return true;
}

// Rollback journal, so the file alone is the whole notebook.
bool use_rollback_journal(sqlite3* db)
{
    QString mode;
    return single_text(db, "PRAGMA journal_mode=DELETE", &mode)
           && mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0;
}

} // namespace

Database::Database() = default;

void Database::set_busy_timeout(int milliseconds) { busy_timeout_ms = std::max(0, milliseconds); }

int Database::busy_timeout() { return busy_timeout_ms; }

Database::~Database() { close(); }

bool Database::open(const QString& path, const QString& key)
{
    close();
    damaged_ = false;
    if (path.isEmpty() || key.isEmpty())
        return false;
    const QByteArray file = native_path(path);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0 || !file_is_writable(file))
        return false;

    sqlite3* db = open_with_key(file, key);
    if (!db)
        return false;
    // The first read proves the key and the file: a wrong key or a damaged
    // file fails here, not in some later statement.
    const bool proven = single_text(db, "SELECT count(*) FROM sqlite_master", nullptr)
                        && use_rollback_journal(db)
                        // A write lock taken and given back changes nothing but
                        // shows that the file can be written.
                        && sqlite::run(db, "BEGIN IMMEDIATE") && sqlite::run(db, "ROLLBACK")
                        && sqlite::register_like(db);
    if (!proven) {
        damaged_ = failed_on_damage(db);
        close_handle(db);
        return false;
    }
    db_ = db;
    file_ = file;
    depth_ = 0;
    return true;
}

bool Database::create(const QString& path, const QString& key)
{
    if (path.isEmpty() || key.isEmpty())
        return false;
    const QByteArray file = native_path(path);
    // Claim the name first, so an existing file is never touched.
    const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);

    sqlite3* db = open_with_key(file, key);
    // Writing the header makes the file a real (encrypted) database.
    const bool made = db && use_rollback_journal(db) && sqlite::run(db, "PRAGMA user_version=0")
                      && single_text(db, "SELECT count(*) FROM sqlite_master", nullptr);
    close_handle(db);
    if (!made || QFileInfo(path).size() == 0) {
        ::unlink(file.constData());
        return false;
    }
    return true;
}

bool Database::close()
{
    if (!db_)
        return true;
    // sqlite3_close refuses while a statement is unfinalised; the handle is
    // then left to close itself once the statement goes.
    bool released = sqlite3_close(db_) == SQLITE_OK;
    if (!released)
        sqlite3_close_v2(db_);
    db_ = nullptr;
    depth_ = 0;
    for (const char* suffix : {"-journal", "-wal"}) {
        if (::access((file_ + suffix).constData(), F_OK) == 0)
            released = false;
    }
    file_.clear();
    return released;
}

RowView::RowView(const sqlite::Statement& statement)
    : statement_(statement), width_(statement.column_count())
{
}

QString RowView::text(int position) const
{
    return position < 1 || position > width_ ? QString() : statement_.column_text(position - 1);
}

QByteArrayView RowView::utf8(int position) const
{
    return position < 1 || position > width_ ? QByteArrayView() : statement_.column_utf8(position - 1);
}

long long RowView::integer(int position) const
{
    return position < 1 || position > width_ ? 0 : statement_.column_integer(position - 1);
}

bool Database::for_each_row(const QString& sql, const QStringList& params,
                            const std::function<void(const RowView&)>& each) const
{
    if (!db_)
        return false;
    sqlite::Statement st(db_, sql);
    if (!st.prepared() || !st.bind(params)) {
        note_failure();
        return false;
    }
    const RowView row(st);
    for (;;) {
        const int rc = st.step();
        if (rc == SQLITE_DONE)
            return true;
        if (rc != SQLITE_ROW) {
            note_failure();
            return false;
        }
        each(row);
    }
}

QueryResult Database::query(const QString& sql, const QStringList& params) const
{
    if (!db_)
        return {};
    sqlite::Statement st(db_, sql);
    if (!st.prepared() || !st.bind(params)) {
        note_failure();
        return {};
    }
    QStringList columns;
    const int width = st.column_count();
    for (int i = 0; i < width; ++i)
        columns << st.column_name(i);
    QStringList cells;
    for (;;) {
        const int rc = st.step();
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            note_failure();
            return {};
        }
        for (int i = 0; i < width; ++i)
            cells << st.column_text(i);
    }
    return QueryResult(std::move(columns), std::move(cells));
}

long long Database::count(const QString& sql, const QStringList& params) const
{
    QueryResult result = query(sql, params);
    if (!result.first())
        return 0;
    const QString text = result.text(QStringLiteral("a")).trimmed();
    bool ok = false;
    const long long whole = text.toLongLong(&ok);
    if (ok)
        return whole;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return 0;
    return static_cast<long long>(std::trunc(value));
}

Database::Outcome Database::execute(const QString& sql, const QStringList& params)
{
    if (!db_ || damaged_)
        return {};
    sqlite::Statement st(db_, sql);
    if (!st.prepared() || !st.bind(params)) {
        note_failure();
        return {};
    }
    const long long before = sqlite3_total_changes(db_);
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        note_failure();
        return {};
    }
    // sqlite3_changes() keeps the count of an earlier statement when this one
    // changed nothing (a DDL statement, say); the total tells them apart.
    const bool changed_any = sqlite3_total_changes(db_) != before;
    return {true, changed_any ? sqlite3_changes(db_) : 0};
}

bool Database::transaction(const std::function<bool()>& body)
{
    if (!db_ || damaged_)
        return false;
    const bool outermost = depth_ == 0;
    if (outermost) {
        if (!sqlite::run(db_, "BEGIN IMMEDIATE"))
            return false;
    } else {
        const QByteArray name = "SAVEPOINT nb_" + QByteArray::number(depth_);
        if (!sqlite::run(db_, name.constData()))
            return false;
    }
    ++depth_;
    bool keep = false;
    try {
        keep = body();
    } catch (...) {
        finish_transaction(false);
        throw;
    }
    return finish_transaction(keep);
}

void Database::set_progress(std::function<void()> tick, int steps)
{
    progress_ = std::move(tick);
    if (!db_)
        return;
    if (!progress_) {
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(db_, std::max(1, steps), [](void* self) {
        static_cast<Database*>(self)->progress_();
        return 0;   // go on
    }, this);
}

void Database::note_failure() const
{
    if (failed_on_damage(db_))
        damaged_ = true;
}

bool Database::finish_transaction(bool keep)
{
    --depth_;
    if (!db_) {   // closed inside the body: SQLite has rolled back
        depth_ = 0;
        return false;
    }
    if (depth_ == 0) {
        // A failed statement may have ended the transaction already.
        if (sqlite3_get_autocommit(db_))
            return false;
        if (keep && sqlite::run(db_, "COMMIT"))
            return true;
        sqlite::run(db_, "ROLLBACK");
        return false;
    }
    const QByteArray name = "nb_" + QByteArray::number(depth_);
    if (sqlite3_get_autocommit(db_))
        return false;
    if (keep && sqlite::run(db_, ("RELEASE " + name).constData()))
        return true;
    sqlite::run(db_, ("ROLLBACK TO " + name).constData());
    sqlite::run(db_, ("RELEASE " + name).constData());
    return false;
}

} // namespace platform
