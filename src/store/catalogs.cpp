#include "store/catalogs.h"

#include "store/positions.h"
#include "store/sql.h"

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

} // namespace store
