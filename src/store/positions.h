#pragma once
// Positions are kept as decimal text. Lists show rows in position order by the
// rules of the position-ordered load: a row is listed when its position reads
// as 1..n, n being the row count of the whole table; rows at equal positions
// keep the table's order.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QList>

namespace store {

// The text's leading integer as C's strtol reads it (leading blanks, an
// optional sign, then digits); 0 without digits or when it overflows.
long long to_position(const QString& text);
long long to_position(QByteArrayView utf8);   // the same rules on UTF-8 bytes

// Rows read for a list: each row's name, with its position (as to_position
// read it) and its rowid (the table's own order) under the same index.
struct PositionedRows {
    struct Key {
        long long position = 0;
        long long rowid = 0;
    };
    QStringList names;
    QList<Key> keys;

    void add(long long rowid, long long position, QString name)
    {
        keys.append({position, rowid});
        names.append(std::move(name));
    }
};

// The names of the rows whose position is within 1..table_rows, in ascending
// position and, at equal positions, in rowid order. With `rowids`, it receives
// the rowid of each listed name, in the same order.
QStringList in_position_order(PositionedRows rows, long long table_rows, QList<long long>* rowids = nullptr);

} // namespace store
