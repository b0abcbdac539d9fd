#include "store/records.h"

#include "store/positions.h"
#include "store/sql.h"

#include <algorithm>
#include <vector>

namespace store {

QStringList record_titles(const platform::Database& db, const QString& catalog)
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
        return {};
    // The whole table bounds the positions. It holds at least this catalog's
    // rows, so it needs counting only when a position lies above that.
    long long table_rows = catalog_rows;
    if (highest > table_rows)
        table_rows = db.count(sql::count_records);
    return in_position_order(std::move(rows), table_rows);
}

QString record_content(const platform::Database& db, const QString& catalog, const QString& title)
{
    platform::QueryResult result = db.query(sql::record_content, {catalog, title});
    return result.text(QStringLiteral("文章内容"));
}

bool save_content(platform::Database& db, const QString& catalog, const QString& title,
                  const QString& content, const QString& timestamp)
{
    // One statement: it changes the row whole or not at all.
    const auto stored = db.execute(sql::set_content, {content, timestamp, catalog, title});
    return stored.ok && stored.changed > 0;
}

bool title_exists(const platform::Database& db, const QString& catalog, const QString& title)
{
    return db.count(sql::count_titled, {catalog, title}) > 0;
}

bool insert_record(platform::Database& db, const QString& catalog, long long position,
                   const QString& title, const QString& created, const QString& modified)
{
    return db.execute(sql::insert_record,
                      {catalog, QString::number(position), title, created, modified})
        .ok;
}

bool delete_record(platform::Database& db, const QString& catalog, const QString& title,
                   long long position)
{
    return db.transaction([&] {
        const auto deleted = db.execute(sql::delete_record, {catalog, title});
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

bool rename_record(platform::Database& db, const QString& catalog, const QString& old_title,
                   const QString& new_title, const QString& timestamp)
{
    return db.transaction([&] {
        const auto renamed = db.execute(sql::set_title, {new_title, timestamp, catalog, old_title});
        return renamed.ok && renamed.changed == 1;
    });
}

bool swap_positions(platform::Database& db, const QString& catalog, const QString& title_a,
                    long long new_position_a, const QString& title_b, long long new_position_b)
{
    return db.transaction([&] {
        const auto a = db.execute(sql::set_position, {QString::number(new_position_a), catalog, title_a});
        if (!a.ok || a.changed != 1)
            return false;
        const auto b = db.execute(sql::set_position, {QString::number(new_position_b), catalog, title_b});
        return b.ok && b.changed == 1;
    });
}

RecordProperties record_properties(const platform::Database& db, const QString& catalog,
                                   const QString& title)
{
    platform::QueryResult result = db.query(sql::record_properties, {catalog, title});
    return {result.text(1), result.text(2), result.text(3), result.text(4), result.text(5)};
}

QList<FoundRecord> find_records(const platform::Database& db, const QString& text)
{
    struct Found {
        long long rowid;
        FoundRecord record;
    };
    std::vector<Found> found;
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    const bool read = db.for_each_row(sql::records_titled_like, {pattern}, [&](const platform::RowView& row) {
        found.push_back({row.integer(1), {row.text(2), row.text(3), row.text(4), row.text(5)}});
    });
    if (!read)
        return {};
    // The index gives them by title; the list shows them as the table holds them.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.rowid < b.rowid; });
    QList<FoundRecord> out;
    out.reserve(qsizetype(found.size()));
    for (Found& f : found)
        out.append(std::move(f.record));
    return out;
}

} // namespace store
