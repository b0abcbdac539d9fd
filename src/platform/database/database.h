#pragma once
// The connection to the encrypted note database (SQLCipher). It opens only an
// existing file, read-write, and proves the key with a first read. Every value
// travels as a bound parameter; statement texts are fixed. While closed,
// queries give no rows, counts 0 and statements failure.
#include "platform/database/query_result.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

struct sqlite3;

namespace platform {

namespace sqlite {
class Statement;
}

// The current row of a query that is being read row by row.
class RowView {
public:
    int column_count() const { return width_; }
    // The column at a 1-based position as text; "" for NULL or a bad position.
    QString text(int position) const;
    // The same as UTF-8 bytes, valid only while the row is being handed over.
    QByteArrayView utf8(int position) const;
    // The column as a whole number, by SQLite's conversion; 0 for a bad position.
    long long integer(int position) const;

private:
    friend class Database;
    explicit RowView(const sqlite::Statement& statement);
    const sqlite::Statement& statement_;
    int width_;
};

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing database file for reading and writing with its key.
    // A missing, empty, read-only or damaged file, a file that is not a
    // database, or a wrong key gives false and leaves the object closed.
    bool open(const QString& path, const QString& key);
    // Makes a new, empty encrypted database file (false if the path exists).
    static bool create(const QString& path, const QString& key);
    // Closes the connection. True when the file is released: no statement
    // was left open and no journal is left beside it, so the file alone is
    // the whole database and may be copied or replaced. Closed either way.
    bool close();
    bool is_open() const { return db_ != nullptr; }

    // Whether the file was found damaged (SQLite's "database disk image is
    // malformed") by a statement since the last open, or by the open itself
    // when it failed. From then on the connection writes nothing: statements
    // and transactions fail, while queries go on reading what still reads.
    // A wrong key, a missing or locked file is no damage.
    bool found_damage() const { return damaged_; }

    // Runs a query and reads all of its rows; empty when closed or failed.
    QueryResult query(const QString& sql, const QStringList& params = {}) const;
    // Reads a query row by row without keeping the rows: the way to walk
    // large results. False when closed or failed (rows handed over before a
    // failure have been handed over).
    bool for_each_row(const QString& sql, const QStringList& params,
                      const std::function<void(const RowView&)>& each) const;
    // Column "a" of the first row as a whole number (a fraction dropped
    // toward zero); 0 when closed or failed.
    long long count(const QString& sql, const QStringList& params = {}) const;

    struct Outcome {
        bool ok = false;
        long long changed = 0;   // rows inserted, updated or deleted
    };
    Outcome execute(const QString& sql, const QStringList& params = {});

    // Runs body inside one transaction (BEGIN IMMEDIATE) and commits when it
    // gives true; otherwise, or when anything fails, rolls back. Nested calls
    // become savepoints of the outer transaction. Gives whether it committed.
    bool transaction(const std::function<bool()>& body);

    // Runs `tick` every `steps` steps of each statement that runs from now on
    // (to keep a window alive during a long one); an empty function stops it.
    // `tick` must not use the connection.
    void set_progress(std::function<void()> tick, int steps = 20000);

    // How long a statement waits for a lock that another connection holds
    // before it fails, for connections opened from now on (0: no wait).
    static constexpr int default_busy_timeout_ms = 5000;
    static void set_busy_timeout(int milliseconds);
    static int busy_timeout();

private:
    bool finish_transaction(bool keep);
    // Notes damage when the last call on the connection failed with it.
    void note_failure() const;

    sqlite3* db_ = nullptr;
    QByteArray file_;   // the open file's path
    int depth_ = 0;   // transactions running inside each other
    mutable bool damaged_ = false;
    std::function<void()> progress_;
};

} // namespace platform
