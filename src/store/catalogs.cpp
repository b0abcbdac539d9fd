#include "store/catalogs.h"

#include "store/positions.h"
#include "store/sql.h"

#include <functional>
#include <utility>

namespace store {

namespace {

// The parameters that name one catalog in a condition, after the value set.
QStringList naming(const CatalogRef& catalog)
{
    return {catalog.name, QString::number(catalog.row)};
}

// The table as read before a change to one catalog: the other rows, and how
// many of them have its name (a name that holds no value reads as the empty
// text, as it is listed).
struct Beside {
    struct Row {
        long long rowid;
        long long position;
    };
    QList<Row> others;
    int namesakes = 0;
    long long own_position = 0;   // where the catalog itself is stored
};

bool read_beside(const platform::Database& db, const CatalogRef& catalog, Beside* beside)
{
    const QByteArray wanted = catalog.name.toUtf8();
    return db.for_each_row(sql::catalog_rows, {}, [&](const platform::RowView& row) {
        const long long rowid = row.integer(1);
        const long long position = to_position(row.utf8(3));
        if (rowid == catalog.row) {
            beside->own_position = position;
            return;
        }
        if (row.utf8(2) == QByteArrayView(wanted))
            ++beside->namesakes;
        beside->others.append({rowid, position});
    });
}

// Runs the change in one transaction. The body sets `gone` when a row is no
// longer as listed, and gives false then, as on any failure.
CatalogChange change(platform::Database& db, const std::function<bool(bool& gone)>& body)
{
    bool gone = false;
    if (db.transaction([&] { return body(gone); }))
        return CatalogChange::done;
    return gone ? CatalogChange::gone : CatalogChange::failed;
}

} // namespace

std::optional<CatalogRows> catalog_rows(const platform::Database& db)
{
    PositionedRows rows;
    const bool read = db.for_each_row(sql::catalog_rows, {}, [&rows](const platform::RowView& row) {
        rows.add(row.integer(1), to_position(row.utf8(3)), row.text(2));
    });
    if (!read)
        return std::nullopt;
    // Every row of the table was read, so their number is the table's count.
    const auto table_rows = static_cast<long long>(rows.keys.size());
    CatalogRows catalogs;
    catalogs.names = in_position_order(std::move(rows), table_rows, &catalogs.rows);
    return catalogs;
}

std::optional<QStringList> catalog_names(const platform::Database& db)
{
    auto catalogs = catalog_rows(db);
    if (!catalogs)
        return std::nullopt;
    return std::move(catalogs->names);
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

CatalogChange delete_catalog(platform::Database& db, const CatalogRef& catalog)
{
    return change(db, [&](bool& gone) {
        // The gap is closed from the position the catalog is stored at,
        // whatever its digits look like ("02"). Read before the changes,
        // which the updates would disturb.
        Beside beside;
        if (!read_beside(db, catalog, &beside))
            return false;
        const auto deleted = db.execute(sql::delete_catalog_row, naming(catalog));
        if (!deleted.ok)
            return false;
        if (deleted.changed != 1) {
            gone = true;
            return false;
        }
        // Records belong to a name: while another catalog has it, they are its.
        if (beside.namesakes == 0 && !db.execute(sql::delete_catalog_records, {catalog.name}).ok)
            return false;
        // Every catalog after it moves one place down; each row is found by
        // its rowid, so no two ever meet at one position on the way.
        for (const Beside::Row& row : beside.others) {
            if (row.position <= beside.own_position)
                continue;
            const auto moved = db.execute(sql::set_catalog_position_of_row,
                                          {QString::number(row.position - 1), QString::number(row.rowid)});
            if (!moved.ok || moved.changed != 1)
                return false;
        }
        return true;
    });
}

CatalogChange rename_catalog(platform::Database& db, const CatalogRef& catalog, const QString& new_name)
{
    return change(db, [&](bool& gone) {
        Beside beside;
        if (!read_beside(db, catalog, &beside))
            return false;
        const auto renamed = db.execute(sql::set_catalog_name, QStringList{new_name} + naming(catalog));
        if (!renamed.ok)
            return false;
        if (renamed.changed != 1) {
            gone = true;
            return false;
        }
        // The records stay with a catalog that keeps the old name.
        return beside.namesakes > 0 || db.execute(sql::set_records_catalog, {new_name, catalog.name}).ok;
    });
}

CatalogChange swap_catalog_positions(platform::Database& db, const CatalogRef& a, long long position_a,
                                     const CatalogRef& b, long long position_b)
{
    return change(db, [&](bool& gone) {
        for (const auto& [catalog, position] : {std::pair{&a, position_a}, std::pair{&b, position_b}}) {
            const auto moved = db.execute(sql::set_catalog_position_of,
                                          QStringList{QString::number(position)} + naming(*catalog));
            if (!moved.ok)
                return false;
            if (moved.changed != 1) {
                gone = true;
                return false;
            }
        }
        return true;
    });
}

} // namespace store
