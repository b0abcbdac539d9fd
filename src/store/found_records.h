#pragma once
// The record search's result. A search may find every record of a large
// notebook, so the found rows are kept compact: their texts as the database
// gives them (UTF-8), one after the other in blocks of a megabyte that are
// filled and never moved, each text read as a QString only when it is asked
// for (a list shows a screenful of them). Filling it costs little more than
// stepping through the rows: no allocation per row or per text, and no
// memory touched twice.
#include "platform/database/database.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace store {

// A record found by the record search: the stored texts of four columns.
struct FoundRecord {
    QString title, catalog, created, modified;
};

class FoundRecords {
public:
    enum Field { title = 0, catalog, created, modified };
    static constexpr int field_count = 4;

    qsizetype size() const { return qsizetype(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    // One text of row i; "" out of range.
    QString text(qsizetype i, Field field) const;
    // Row i's four texts; all "" out of range.
    FoundRecord operator[](qsizetype i) const;
    // The rows of `more` after these.
    void append(const FoundRecords& more);

    // Read in turn, row by row.
    class const_iterator {
    public:
        const_iterator(const FoundRecords* records, qsizetype i) : records_(records), i_(i) {}
        FoundRecord operator*() const { return (*records_)[i_]; }
        const_iterator& operator++()
        {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& other) const = default;

    private:
        const FoundRecords* records_;
        qsizetype i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    friend std::optional<FoundRecords> find_records(const platform::Database& db, const QString& text);

    struct Row {
        long long rowid = 0;                     // orders the rows as the table holds them
        std::uint32_t block = 0;                 // where its texts are: the block
        std::uint32_t start = 0;                 // and the place of the first text in it
        std::uint32_t length[field_count] = {};  // each text's length in bytes, one after the other
    };
    // Room for `bytes` more at the end of the last block (a new block when
    // they do not fit); where they go.
    char* room_for(qsizetype bytes, Row& row);

    QList<QByteArray> blocks_;
    qsizetype used_ = 0;   // of the last block
    std::vector<Row> rows_;
};

// Every record whose title contains `text`, where % in the text matches any
// run of characters, _ any one character, and letters match in any case; in
// the table's order. Reads no note. No value when the query fails.
std::optional<FoundRecords> find_records(const platform::Database& db, const QString& text);

} // namespace store
