#include "platform/database/query_result.h"

#include <utility>

namespace platform {

QueryResult::QueryResult(QStringList columns, QStringList cells)
    : columns_(std::move(columns)), cells_(std::move(cells))
{
    rows_ = columns_.isEmpty() ? 0 : cells_.size() / columns_.size();
}

bool QueryResult::first()
{
    current_ = 0;
    return rows_ > 0;
}

bool QueryResult::next()
{
    if (current_ < rows_)
        ++current_;
    return current_ < rows_;
}

bool QueryResult::at_end() const { return current_ >= rows_; }

int QueryResult::row_count() const { return int(rows_); }

QString QueryResult::text(int position) const
{
    if (at_end() || position < 1 || position > columns_.size())
        return {};
    return cells_[current_ * columns_.size() + position - 1];
}

QString QueryResult::text(const QString& name) const
{
    const int index = column_index(name);
    return index < 0 ? QString() : text(index + 1);
}

int QueryResult::column_index(const QString& name) const
{
    // Column names match without regard to letter case, as in SQL; an exact
    // match wins.
    const int exact = int(columns_.indexOf(name));
    if (exact >= 0)
        return exact;
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace platform
