#include "store/catalogs.h"

#include "store/positions.h"
#include "store/sql.h"

#include <utility>

namespace store {

std::optional<QStringList> catalog_names(const platform::Database& db)
{
    PositionedRows rows;
    const bool read = db.for_each_row(sql::catalog_rows, {}, [&rows](const platform::RowView& row) {
        rows.add(row.integer(1), to_position(row.utf8(3)), row.text(2));
    });
    if (!read)
        return std::nullopt;
    // Every row of the table was read, so their number is the table's count.
    const auto table_rows = static_cast<long long>(rows.keys.size());
    return in_position_order(std::move(rows), table_rows);
}

std::optional<bool> catalog_exists(const platform::Database& db, const QString& name)
{
    const QByteArray wanted = name.toUtf8();
    bool found = false;
    if (!db.for_each_row(sql::catalog_name_rows, {}, [&](const platform::RowView& row) {
            if (!found && row.utf8(1) == QByteArrayView(wanted))
                found = true;
        }))
        return std::nullopt;
    return found;
}

bool append_catalog(platform::Database& db, const QString& name)
{
    return db.transaction([&] {
        long long n = -1;
        if (!db.for_each_row(sql::count_catalogs, {}, [&n](const platform::RowView& row) { n = row.integer(1); })
            || n < 0)
            return false;
        return db.execute(sql::insert_catalog, {QString::number(n + 1), name}).ok;
    });
}

bool delete_catalog(platform::Database& db, const QString& name)
{
    return db.transaction([&] {
        // The catalog is found by its name alone; the gap is closed from the
        // position it is stored at, whatever its digits look like ("02").
        // Read before the changes, which the updates would disturb.
        struct Row {
            long long rowid;
            long long position;
        };
        const QByteArray wanted = name.toUtf8();
        QList<Row> others;
        long long deleted_position = 0;
        int named = 0;
        if (!db.for_each_row(sql::catalog_rows, {}, [&](const platform::RowView& row) {
                const long long p = to_position(row.utf8(3));
                if (row.utf8(2) == QByteArrayView(wanted)) {
                    ++named;
                    deleted_position = p;
                } else {
                    others.append({row.integer(1), p});
                }
            }))
            return false;
        if (named != 1)
            return false;
        const auto deleted = db.execute(sql::delete_catalog_row, {name});
        if (!deleted.ok || deleted.changed != 1)
            return false;
        if (!db.execute(sql::delete_catalog_records, {name}).ok)
            return false;
        // Every catalog after it moves one place down; each row is found by
        // its rowid, so no two ever meet at one position on the way.
        for (const Row& row : others) {
            if (row.position <= deleted_position)
                continue;
            const auto moved = db.execute(sql::set_catalog_position_of_row,
                                          {QString::number(row.position - 1), QString::number(row.rowid)});
            if (!moved.ok || moved.changed != 1)
                return false;
        }
        return true;
    });
}

bool rename_catalog(platform::Database& db, const QString& old_name, const QString& new_name)
{
    return db.transaction([&] {
        const auto renamed = db.execute(sql::set_catalog_name, {new_name, old_name});
        if (!renamed.ok || renamed.changed != 1)
            return false;
        return db.execute(sql::set_records_catalog, {new_name, old_name}).ok;
    });
}

bool swap_catalog_positions(platform::Database& db, const QString& name_a, long long position_a,
                            const QString& name_b, long long position_b)
{
    return db.transaction([&] {
        const auto a = db.execute(sql::set_catalog_position_of, {QString::number(position_a), name_a});
        if (!a.ok || a.changed != 1)
            return false;
        const auto b = db.execute(sql::set_catalog_position_of, {QString::number(position_b), name_b});
        return b.ok && b.changed == 1;
    });
}

} // namespace store
