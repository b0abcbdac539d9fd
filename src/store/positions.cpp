#include "store/positions.h"

#include <algorithm>
#include <limits>

namespace store {

namespace {

template <typename Text>
long long leading_integer(const Text& text)
{
    auto unit = [&text](qsizetype i) { return char32_t(text[i]); };
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size && (unit(i) == U' ' || (unit(i) >= U'\t' && unit(i) <= U'\r')))
        ++i;
    bool negative = false;
    if (i < size && (unit(i) == U'+' || unit(i) == U'-')) {
        negative = unit(i) == U'-';
        ++i;
    }
    // Accumulate as a negative number so that the lowest value fits too.
    constexpr long long lowest = std::numeric_limits<long long>::min();
    long long value = 0;
    bool digits = false;
    for (; i < size && unit(i) >= U'0' && unit(i) <= U'9'; ++i) {
        const int digit = int(unit(i) - U'0');
        if (value < (lowest + digit) / 10)
            return 0;
        value = value * 10 - digit;
        digits = true;
    }
    if (!digits)
        return 0;
    if (negative)
        return value;
    return value == lowest ? 0 : -value;
}

} // namespace

long long to_position(const QString& text)
{
    struct Units {
        QStringView view;
        qsizetype size() const { return view.size(); }
        char32_t operator[](qsizetype i) const { return view[i].unicode(); }
    };
    return leading_integer(Units{text});
}

long long to_position(QByteArrayView utf8)
{
    // Bytes of other characters are never blanks, signs or digits.
    struct Bytes {
        QByteArrayView view;
        qsizetype size() const { return view.size(); }
        char32_t operator[](qsizetype i) const { return char32_t(static_cast<unsigned char>(view[i])); }
    };
    return leading_integer(Bytes{utf8});
}

QStringList in_position_order(PositionedRows rows, long long table_rows, QList<long long>* rowids)
{
    const qsizetype count = rows.keys.size();
    auto listed = [table_rows](const PositionedRows::Key& key) {
        return key.position >= 1 && key.position <= table_rows;
    };

    // A group kept in order holds each of the positions 1..k once; then every
    // row goes straight to its place.
    std::vector<bool> taken(std::size_t(count), false);
    bool each_once = true;
    for (qsizetype i = 0; i < count && each_once; ++i) {
        const long long p = rows.keys[i].position;
        each_once = listed(rows.keys[i]) && p <= count && !taken[std::size_t(p - 1)];
        if (each_once)
            taken[std::size_t(p - 1)] = true;
    }
    if (each_once) {
        // Put each name at its place, following the cycles of the permutation.
        QString* names = rows.names.data();
        PositionedRows::Key* keys = rows.keys.data();
        for (qsizetype i = 0; i < count; ++i) {
            while (keys[i].position - 1 != i) {
                const auto target = qsizetype(keys[i].position - 1);
                names[i].swap(names[target]);
                std::swap(keys[i], keys[target]);
            }
        }
        if (rowids) {
            rowids->resize(count);
            for (qsizetype i = 0; i < count; ++i)
                (*rowids)[i] = keys[i].rowid;
        }
        return std::move(rows.names);
    }

    // Otherwise sort what is listed: by position, then in table order.
    std::vector<qsizetype> order;
    order.reserve(std::size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        if (listed(rows.keys[i]))
            order.push_back(i);
    }
    const QList<PositionedRows::Key>& keys = rows.keys;
    std::sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        const PositionedRows::Key& x = keys[a];
        const PositionedRows::Key& y = keys[b];
        return x.position != y.position ? x.position < y.position : x.rowid < y.rowid;
    });
    QStringList names;
    names.reserve(qsizetype(order.size()));
    for (qsizetype i : order)
        names.append(std::move(rows.names[i]));
    if (rowids) {
        rowids->clear();
        rowids->reserve(qsizetype(order.size()));
        for (qsizetype i : order)
            rowids->append(keys[i].rowid);
    }
    return names;
}

} // namespace store
