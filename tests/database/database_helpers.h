#pragma once
// Small helpers for the database tests: a fresh encrypted file with one table.
#include "platform/database/database.h"
#include "support/temp_folder.h"
#include "support/qstring_printer.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <ostream>

namespace database_test {

inline const QString key = QStringLiteral("torvek5381..");

// A new database at folder/name with table t(id INTEGER PRIMARY KEY, name TEXT, note TEXT).
inline QString make_file(const test_support::TempFolder& folder, const QString& name = QStringLiteral("data.mdb"))
{
    const QString path = folder.file(name);
    if (!platform::Database::create(path, key))
        return {};
    platform::Database db;
    if (!db.open(path, key)
        || !db.execute(QStringLiteral("create table t(id INTEGER PRIMARY KEY, name TEXT, note TEXT)")).ok)
        return {};
    return path;
}

inline QByteArray file_bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool write_bytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace database_test
