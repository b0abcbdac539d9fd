#include "notebook_generator.h"

#include "store/notebook.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cstdio>
#include <vector>

namespace bench {

std::optional<QString> work_folder(const QStringList& args, const QString& temp, const char* usage)
{
    if (args.size() == 3 && args[1] == QLatin1String("--keep")) return QDir(args[2]).absolutePath();
    if (args.size() == 1) return temp;
    std::fprintf(stderr, "usage: %s\n", usage);
    return std::nullopt;
}

std::string rtf_note(QRandomGenerator& random, int size)
{
    static const char* words[] = {"\\'c8\\'d5\\'bc\\'c7", "note", "\\b bold\\b0 ", "\\par\n", "text",
                                  "\\'ce\\'c4\\'d5\\'c2", "{\\i italic}", "12345"};
    std::string out = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\n"
                      "\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs18 ";
    while (int(out.size()) < size) {
        out += words[random.bounded(8)];
        out += ' ';
    }
    out += "\\par\n}\n";
    return out;
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

sqlite3* open_bare(const QString& path)
{
    sqlite3* db = nullptr;
    const QByteArray k = notebook_key.toUtf8();
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_key(db, k.constData(), int(k.size())) != SQLITE_OK
        || !exec(db, "SELECT count(*) FROM sqlite_master")) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

void bind_text(sqlite3_stmt* statement, int index, const std::string& text)
{
    sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

Bare::Bare(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }

Bare::~Bare() { sqlite3_finalize(statement_); }

bool Bare::done() { return sqlite3_step(statement_) == SQLITE_DONE; }

bool insert_catalogs(sqlite3* db, const std::vector<std::string>& names)
{
    sqlite3_stmt* cat = nullptr;
    if (sqlite3_prepare_v2(db, "insert into 目录管理(目录位置, 目录名称) values(?, ?)", -1, &cat, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    for (std::size_t c = 0; c < names.size() && ok; ++c) {
        bind_text(cat, 1, std::to_string(c + 1));
        bind_text(cat, 2, names[c]);
        ok = sqlite3_step(cat) == SQLITE_DONE;
        sqlite3_reset(cat);
    }
    sqlite3_finalize(cat);
    return ok;
}

std::size_t read_all(sqlite3_stmt* statement)
{
    std::vector<std::string> kept;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            kept.emplace_back(text ? text : "", std::size_t(sqlite3_column_bytes(statement, c)));
        }
    }
    return kept.size();
}

namespace {

// The catalog of the i-th record written. Every tenth record goes to the big
// catalog; of the others every ninetieth goes to the 1,000-record catalog and
// the rest go round the remaining 98.
int catalog_of(int i)
{
    if (i % 10 == 0)
        return 0;
    const int small = i - i / 10 - 1;   // 0 .. 89,999
    if (small % 90 == 0)
        return 1;
    const int rest = small - small / 90 - 1;
    return 2 + rest % (notebook_catalogs - 2);
}

bool insert_rows(sqlite3* db)
{
    QRandomGenerator random(5381);
    std::vector<std::string> catalogs;
    for (int c = 0; c < notebook_catalogs; ++c)
        catalogs.push_back(QStringLiteral("目录%1").arg(c).toStdString());
    sqlite3_stmt* rec = nullptr;
    if (!insert_catalogs(db, catalogs)
        || sqlite3_prepare_v2(db, insert_record_with_note, -1, &rec, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    std::vector<int> next_position(notebook_catalogs, 1);
    for (int i = 0; i < notebook_records && ok; ++i) {
        const int c = catalog_of(i);
        int& position = next_position[std::size_t(c)];
        const QString catalog = QStringLiteral("目录%1").arg(c);
        const QString title = QStringLiteral("%1-%2").arg(catalog).arg(position);
        const int size = title == big_note_title ? big_note_size : 1500 + int(random.bounded(2500));
        bind_text(rec, 1, catalog.toStdString());
        bind_text(rec, 2, std::to_string(position));
        bind_text(rec, 3, rtf_note(random, size));
        bind_text(rec, 4, title.toStdString());
        bind_text(rec, 5, "2024-01-01 10:00:00");
        bind_text(rec, 6, "2024-01-01 10:00:00");
        ok = sqlite3_step(rec) == SQLITE_DONE;
        sqlite3_reset(rec);
        ++position;
    }
    sqlite3_finalize(rec);
    return ok;
}

} // namespace

bool write_generated_notebook(const QString& path, const std::function<bool(sqlite3*)>& insert_rows)
{
    if (!store::create_notebook(path, notebook_key))
        return false;
    sqlite3* db = open_bare(path);
    const bool ok = db && exec(db, "BEGIN") && insert_rows(db) && exec(db, "COMMIT");
    if (db && !ok)
        exec(db, "ROLLBACK");
    sqlite3_close(db);
    if (!ok)
        QFile::remove(path);   // so that the next run generates it again
    return ok;
}

bool generate_notebook(const QString& path) { return write_generated_notebook(path, insert_rows); }

} // namespace bench
