#pragma once
// Damaging a notebook file on purpose, page by page, as a failing disk or an
// interrupted copy does. The notebook is encrypted (SQLCipher), so its pages
// are found by reading the file as SQLCipher does - the key derived from the
// password and the file's salt, each page decrypted on its own - and then
// walking its b-trees: the root of an index, the leaf that holds a row, the
// overflow pages of a row's long note.
#include <QByteArray>
#include <QList>
#include <QString>

namespace test_support {

class NotebookPages {
public:
    // Reads and decrypts the whole file (which must not be open for writing).
    NotebookPages(const QString& path, const QString& key);

    bool ok() const { return ok_; }
    int page_size() const { return page_size_; }
    int page_count() const { return int(pages_.size()); }

    // The root page of a table or an index (read from sqlite_master).
    int root_of(const QString& name) const;
    // The leaf pages of the b-tree rooted at `root`, left to right.
    QList<int> leaf_pages(int root) const;
    // The table leaf page that holds row `rowid`; 0 when there is none.
    int page_of_row(int table_root, long long rowid) const;
    // The overflow pages of row `rowid`, in the order of their chain.
    QList<int> overflow_pages(int table_root, long long rowid) const;

private:
    // A row's cell on its leaf: the leaf, and where the cell starts.
    struct Cell {
        int page = 0;
        int offset = 0;
    };
    Cell cell_of_row(int table_root, long long rowid) const;
    const QByteArray& page(int number) const { return pages_.at(number - 1); }
    int usable() const { return page_size_ - reserve_; }

    QString path_;
    QString key_;
    bool ok_ = false;
    int page_size_ = 0;
    int reserve_ = 0;
    QList<QByteArray> pages_;   // decrypted, page 1 first
};

// Overwrites page `number` (1-based) of the file with zeros.
void zero_page(const QString& path, int number, int page_size);
// Keeps the first `bytes` bytes of the file.
void cut_file(const QString& path, qint64 bytes);

} // namespace test_support
