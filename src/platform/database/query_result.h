#pragma once
// The rows of one query, read whole when the query ran. A result stands on its
// first row and can go back to it at any time; columns are read as text by
// 1-based position or by name.
#include <QString>
#include <QStringList>

namespace platform {

class QueryResult {
public:
    QueryResult() = default;
    // cells holds the rows one after the other, columns.size() cells each.
    QueryResult(QStringList columns, QStringList cells);

    bool first();          // go to the first row; false when there is none
    bool next();           // next row; false when it went past the last
    bool at_end() const;   // past the last row (true for an empty result)

    // The current row's column at a 1-based position, or by name. "" for a
    // NULL value, when there is no current row, or for an unknown column.
    QString text(int position) const;
    QString text(const QString& name) const;

    int row_count() const;
    int column_count() const { return int(columns_.size()); }
    const QStringList& column_names() const { return columns_; }

private:
    int column_index(const QString& name) const;

    QStringList columns_;
    QStringList cells_;
    qsizetype rows_ = 0;
    qsizetype current_ = 0;
};

} // namespace platform
