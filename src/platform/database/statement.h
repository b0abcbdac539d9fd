#pragma once
// One prepared statement, finalised when its holder goes. Values travel only as
// bound parameters. Used inside the database layer alone.
#include <QByteArrayView>
#include <QString>
#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::sqlite {

class Statement {
public:
    // Prepares exactly one statement; anything but blanks after it is refused.
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return stmt_ != nullptr; }
    // Binds every parameter as text, in order; the count must match.
    bool bind(const QStringList& params);
    // One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int step();

    int column_count() const;
    QString column_name(int index) const;   // 0-based
    QString column_text(int index) const;   // 0-based; NULL gives ""
    QByteArrayView column_utf8(int index) const;   // valid until the next step
    long long column_integer(int index) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs a fixed statement without parameters or rows (BEGIN, COMMIT, ...).
bool run(sqlite3* db, const char* sql);

} // namespace platform::sqlite
