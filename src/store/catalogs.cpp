#include "store/catalogs.h"

#include "store/positions.h"
#include "store/sql.h"

#include <algorithm>

namespace store {


QStringList catalog_names(const platform::Database& db)
{
    PositionedRows rows;
    const bool read = db.for_each_row(sql::catalog_rows, {}, [&rows](const platform::RowView& row) {
        rows.add(row.integer(1), to_position(row.utf8(3)), row.text(2));
    });
    if (!read)
        return {};
    // Every row of the table was read, so their number is the table's count.
    const auto table_rows = static_cast<long long>(rows.keys.size());
    return in_position_order(std::move(rows), table_rows);
}

bool catalog_exists(const platform::Database& db, const QString& name)
{
    const QByteArray wanted = name.toUtf8();
    bool found = false;
    db.for_each_row(sql::catalog_name_rows, {}, [&](const platform::RowView& row) {
        if (!found && row.utf8(1) == QByteArrayView(wanted))
            found = true;
    });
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

bool delete_catalog(platform::Database& db, const QString& name, long long position)
{
    return db.transaction([&] {
        const auto deleted = db.execute(sql::delete_catalog_row, {QString::number(position), name});
        if (!deleted.ok || deleted.changed != 1)
            return false;
        if (!db.execute(sql::delete_catalog_records, {name}).ok)
            return false;

        // Close the gap from the bottom up, so that p - 1 is always free when
        // the catalog at p moves there. Read whole before the updates.
        struct Later {
            long long position;
            QString text;
        };
        QList<Later> later;
        if (!db.for_each_row(sql::catalog_position_rows, {}, [&](const platform::RowView& row) {
                const long long p = to_position(row.utf8(1));
                if (p > position)
                    later.append({p, row.text(1)});
            }))
            return false;
        std::stable_sort(later.begin(), later.end(),
                         [](const Later& a, const Later& b) { return a.position < b.position; });
        for (const Later& row : later)
            if (!db.execute(sql::set_catalog_position_at, {QString::number(row.position - 1), row.text}).ok)
                return false;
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
