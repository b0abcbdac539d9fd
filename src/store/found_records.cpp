#include "store/found_records.h"

#include "store/sql.h"

#include <algorithm>
#include <cstring>

namespace store {

QString FoundRecords::text(qsizetype i, Field field) const
{
    if (i < 0 || i >= rows_.size() || field < 0 || field >= field_count)
        return QString();
    const Row& row = rows_[std::size_t(i)];
    qsizetype at = row.start;
    for (int f = 0; f < field; ++f)
        at += row.length[f];
    return QString::fromUtf8(blocks_[row.block].constData() + at, qsizetype(row.length[field]));
}

FoundRecord FoundRecords::operator[](qsizetype i) const
{
    return {text(i, title), text(i, catalog), text(i, created), text(i, modified)};
}

void FoundRecords::append(const FoundRecords& more)
{
    // The blocks are shared, not copied; the last one is filled no further.
    const auto shift = std::uint32_t(blocks_.size());
    blocks_.append(more.blocks_);
    rows_.reserve(rows_.size() + more.rows_.size());
    for (Row row : more.rows_) {
        row.block += shift;
        rows_.push_back(row);
    }
    if (!more.blocks_.isEmpty())
        used_ = blocks_.last().size();   // a shared block stays as it is
}

char* FoundRecords::room_for(qsizetype bytes, Row& row)
{
    constexpr qsizetype block_size = 1 << 20;
    if (blocks_.isEmpty() || blocks_.last().size() - used_ < bytes) {
        if (!blocks_.isEmpty())
            blocks_.last().truncate(used_);
        blocks_.append(QByteArray(std::max(block_size, bytes), Qt::Uninitialized));
        used_ = 0;
    }
    row.block = std::uint32_t(blocks_.size() - 1);
    row.start = std::uint32_t(used_);
    char* at = blocks_.last().data() + used_;
    used_ += bytes;
    return at;
}

std::optional<FoundRecords> find_records(const platform::Database& db, const QString& text)
{
    FoundRecords found;
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    const bool read = db.for_each_row(sql::records_titled_like, {pattern}, [&](const platform::RowView& row) {
        FoundRecords::Row& r = found.rows_.emplace_back();
        r.rowid = row.integer(1);
        QByteArrayView texts[FoundRecords::field_count];
        qsizetype bytes = 0;
        for (int f = 0; f < FoundRecords::field_count; ++f) {
            texts[f] = row.utf8(f + 2);
            r.length[f] = std::uint32_t(texts[f].size());
            bytes += texts[f].size();
        }
        char* at = found.room_for(bytes, r);
        for (const QByteArrayView& t : texts) {
            if (!t.isEmpty())
                std::memcpy(at, t.data(), std::size_t(t.size()));
            at += t.size();
        }
    });
    if (!read)
        return std::nullopt;
    if (!found.blocks_.isEmpty())
        found.blocks_.last().truncate(found.used_);
    // The index gives them by title; the list shows them as the table holds them.
    std::sort(found.rows_.begin(), found.rows_.end(),
              [](const FoundRecords::Row& a, const FoundRecords::Row& b) { return a.rowid < b.rowid; });
    return found;
}

} // namespace store
