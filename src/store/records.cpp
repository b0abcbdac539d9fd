#include "store/records.h"

#include "platform/gbk/text_decoding.h"
#include "store/positions.h"
#include "store/sql.h"

#include <algorithm>
#include <vector>

namespace store {

namespace {
// The parameters that name one record in a condition, in the statements' order.
QStringList naming(const RecordRef& record)
{
    return {record.catalog, record.title, QString::number(record.row)};
}
} // namespace

std::optional<CatalogRecords> catalog_records(const platform::Database& db, const QString& catalog)
{
    // Read row by row from the covering index: titles and positions only.
    PositionedRows rows;
    long long highest = 0;
    long long catalog_rows = 0;
    const bool read = db.for_each_row(sql::catalog_record_rows, {catalog}, [&](const platform::RowView& row) {
        ++catalog_rows;
        const long long position = to_position(row.utf8(3));
        if (position < 1)
            return;
        highest = std::max(highest, position);
        rows.add(row.integer(1), position, row.text(2));
    });
    if (!read)
        return std::nullopt;
    // The whole table bounds the positions. It holds at least this catalog's
    // rows, so it needs counting only when a position lies above that.
    long long table_rows = catalog_rows;
    if (highest > table_rows) {
        table_rows = -1;
        if (!db.for_each_row(sql::count_records, {}, [&](const platform::RowView& row) { table_rows = row.integer(1); })
            || table_rows < 0)
            return std::nullopt;
    }
    CatalogRecords records;
    records.titles = in_position_order(std::move(rows), table_rows, &records.rows);
    return records;
}

std::optional<QStringList> record_titles(const platform::Database& db, const QString& catalog)
{
    std::optional<CatalogRecords> records = catalog_records(db, catalog);
    if (!records)
        return std::nullopt;
    return std::move(records->titles);
}

std::optional<QString> record_content(const platform::Database& db, const RecordRef& record)
{
    // Other programs store the content as text or as a blob of bytes, in
    // UTF-8, UTF-16 or GBK: the bytes as they are stored, read by the rule
    // for text from outside.
    QString content;
    if (!db.for_each_row(sql::record_content, naming(record), [&content](const platform::RowView& row) {
            if (content.isNull())
                content = platform::decode_text(row.utf8(1));
        }))
        return std::nullopt;
    // No row, or a note never saved: the empty text.
    return content.isNull() ? QString() : content;
}

bool save_content(platform::Database& db, const RecordRef& record, const QString& content,
                  const QString& timestamp)
{
    // One statement: it changes the row whole or not at all.
    const auto stored = db.execute(sql::set_content, QStringList{content, timestamp} + naming(record));
    return stored.ok && stored.changed > 0;
}

std::optional<bool> title_exists(const platform::Database& db, const QString& catalog, const QString& title)
{
    long long n = -1;
    if (!db.for_each_row(sql::count_titled, {catalog, title}, [&n](const platform::RowView& row) { n = row.integer(1); })
        || n < 0)
        return std::nullopt;
    return n > 0;
}

long long insert_record(platform::Database& db, const QString& catalog, long long position,
                        const QString& title, const QString& created, const QString& modified)
{
    if (!db.execute(sql::insert_record, {catalog, QString::number(position), title, created, modified}).ok)
        return 0;
    return db.count(sql::inserted_row);
}

bool delete_record(platform::Database& db, const RecordRef& record, long long position)
{
    const QString& catalog = record.catalog;
    return db.transaction([&] {
        const auto deleted = db.execute(sql::delete_record, naming(record));
        if (!deleted.ok || deleted.changed == 0)
            return false;
        // Read from the index before the updates, which change it. Each later
        // row is rewritten once, found by its rowid.
        struct Later {
            long long rowid;
            long long position;
        };
        QList<Later> later;
        if (!db.for_each_row(sql::catalog_record_rows, {catalog}, [&](const platform::RowView& row) {
                const long long p = to_position(row.utf8(3));
                if (p > position)
                    later.append({row.integer(1), p});
            }))
            return false;
        for (const Later& row : later) {
            const auto moved = db.execute(sql::set_position_of_row,
                                          {QString::number(row.position - 1), QString::number(row.rowid)});
            if (!moved.ok || moved.changed != 1)
                return false;
        }
        return true;
    });
}

bool rename_record(platform::Database& db, const RecordRef& record, const QString& new_title,
                   const QString& timestamp)
{
    return db.transaction([&] {
        const auto renamed = db.execute(sql::set_title, QStringList{new_title, timestamp} + naming(record));
        return renamed.ok && renamed.changed == 1;
    });
}

bool swap_positions(platform::Database& db, const RecordRef& a, long long new_position_a,
                    const RecordRef& b, long long new_position_b)
{
    return db.transaction([&] {
        const auto first = db.execute(sql::set_position, QStringList{QString::number(new_position_a)} + naming(a));
        if (!first.ok || first.changed != 1)
            return false;
        const auto second = db.execute(sql::set_position, QStringList{QString::number(new_position_b)} + naming(b));
        return second.ok && second.changed == 1;
    });
}

std::optional<RecordProperties> record_properties(const platform::Database& db, const RecordRef& record)
{
    RecordProperties p;
    bool first = true;
    if (!db.for_each_row(sql::record_properties, naming(record), [&](const platform::RowView& row) {
            if (first)
                p = {row.text(1), row.text(2), row.text(3), row.text(4), row.text(5)};
            first = false;
        }))
        return std::nullopt;
    return p;
}

} // namespace store
