#pragma once
// The records (文章管理): listing, reading and writing. A record is found by its
// catalog's name and its title, compared byte for byte, and by the row (编号)
// that the list read with them, so records that share a title in one catalog
// (as a notebook written elsewhere may hold) stay apart. Operations of several
// statements run in one transaction and change nothing when they fail. A read
// that fails (a damaged notebook, say) gives no value (std::nullopt), never an
// empty one.
#include "platform/database/database.h"
#include "store/catalogs.h"   // the lists are filled together
#include "store/found_records.h"   // the record search

#include <QString>
#include <QStringList>

#include <optional>

namespace store {

// One record: its catalog, its title and its row.
struct RecordRef {
    QString catalog;
    QString title;
    long long row = 0;
};

// One catalog's records in position order (the position-ordered load over
// 文章管理, n being the count of the whole table): each title with its row.
// Reads no contents.
struct CatalogRecords {
    QStringList titles;
    QList<long long> rows;
};
std::optional<CatalogRecords> catalog_records(const platform::Database& db, const QString& catalog);
// The titles alone.
std::optional<QStringList> record_titles(const platform::Database& db, const QString& catalog);

// The record's content; "" when there is no such record or it was never saved.
std::optional<QString> record_content(const platform::Database& db, const RecordRef& record);

// Stores the content and the time of the save together. False, with nothing
// changed, when the database refuses either or there is no such record.
bool save_content(platform::Database& db, const RecordRef& record, const QString& content,
                  const QString& timestamp);

std::optional<bool> title_exists(const platform::Database& db, const QString& catalog, const QString& title);

// A new record without content. Its row, or 0 when the database refuses it.
long long insert_record(platform::Database& db, const QString& catalog, long long position,
                        const QString& title, const QString& created, const QString& modified);

// Deletes the record and moves every later record of its catalog (position
// above `position`) one place down. False, with nothing changed, on any failure
// or when there is no such record.
bool delete_record(platform::Database& db, const RecordRef& record, long long position);

// Gives the record its new title and the time of the rename. False, with
// nothing changed, unless exactly that one record was renamed.
bool rename_record(platform::Database& db, const RecordRef& record, const QString& new_title,
                   const QString& timestamp);

// Stores new positions for two records of one catalog. False, with nothing
// changed, unless each update changed exactly one record.
bool swap_positions(platform::Database& db, const RecordRef& a, long long new_position_a,
                    const RecordRef& b, long long new_position_b);

struct RecordProperties {
    QString catalog, position, title, created, modified;
};
// The stored texts of the record; all "" when there is no such record.
std::optional<RecordProperties> record_properties(const platform::Database& db, const RecordRef& record);

} // namespace store
