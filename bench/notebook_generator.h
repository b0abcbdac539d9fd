#pragma once
// The large notebook the benchmarks run on, and the bare SQLCipher calls they
// set the program's own operations against.
//
// The notebook: 100 catalogs ("目录0" ... "目录99") and 100,000 records with
// notes of a few KB in the RTF the editor writes. "目录0" holds 10,000
// records, "目录1" exactly 1,000, the others about 900 each; their rows
// interleave in the table as they do when a notebook grows over the years.
// Record "目录0-5000" holds a note of 1 MB. Titles are "<catalog>-<position>".
#include "store/settings_table.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QRandomGenerator;
struct sqlite3;
struct sqlite3_stmt;

namespace bench {

inline const QString notebook_key = store::settings::database_key.fallback.toString();
constexpr int notebook_catalogs = 100;
constexpr int notebook_records = 100'000;
constexpr int big_catalog_records = 10'000;
constexpr int mid_catalog_records = 1'000;
inline const QString big_catalog = QStringLiteral("目录0");
inline const QString mid_catalog = QStringLiteral("目录1");
inline const QString big_note_title = QStringLiteral("目录0-5000");
constexpr int big_note_size = 1024 * 1024;

// A note of about `size` bytes in the shape the editor writes: plain 7-bit
// RTF with GBK bytes as \'hh, some bold and italic, many paragraphs.
std::string rtf_note(QRandomGenerator& random, int size);

// The folder a benchmark works in: FOLDER from "--keep FOLDER" (what it
// generates there stays for the next run), else temp. None, with the usage
// line printed, when the arguments (the program's name first) are neither.
std::optional<QString> work_folder(const QStringList& args, const QString& temp, const char* usage);

// Writes the notebook described above as a new file at path (through the
// program's own empty-notebook maker, then bare inserts in one transaction).
bool generate_notebook(const QString& path);

// Makes a new empty notebook at path and fills it through `insert_rows` on a
// bare connection, in one transaction. On any failure no file is left, so
// the next run generates it again.
bool write_generated_notebook(const QString& path, const std::function<bool(sqlite3*)>& insert_rows);

// Inserts one catalog a name, at positions 1, 2, ... in the names' order.
bool insert_catalogs(sqlite3* db, const std::vector<std::string>& names);
// A record row with its note, for a statement bound in this column order.
inline constexpr const char* insert_record_with_note =
    "insert into 文章管理(文章所属, 文章位置, 文章内容, 文章标题, 建立时间, 修改时间) values(?, ?, ?, ?, ?, ?)";

// A bare connection: sqlite3_open_v2 read-write, the key, one read to prove
// it. Null when any of that fails.
sqlite3* open_bare(const QString& path);
bool exec(sqlite3* db, const char* sql);
void bind_text(sqlite3_stmt* statement, int index, const std::string& text);

// One prepared statement on a bare connection, finalised when it goes.
class Bare {
public:
    Bare(sqlite3* db, const char* sql);
    ~Bare();
    Bare(const Bare&) = delete;
    Bare& operator=(const Bare&) = delete;
    sqlite3_stmt* get() const { return statement_; }
    bool done();   // steps it once: true when that finished it

private:
    sqlite3_stmt* statement_ = nullptr;
};

// Steps through every row and keeps each column's text, as a caller that
// lists or shows the rows must. Gives the number of texts kept.
std::size_t read_all(sqlite3_stmt* statement);

} // namespace bench
