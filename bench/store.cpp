// Times the store on a large notebook: 100 catalogs, 100,000 records with notes
// of a few KB, one catalog of 10,000 records and one note of 1 MB. Each
// operation is set against a bare SQLCipher statement that reads or writes the
// same rows on the same file; the goal is to stay within 2x of it.
//
//   bench_store [--keep FOLDER]   (FOLDER keeps the generated notebook)
#include "platform/database/database.h"
#include "store/notebook.h"
#include "store/records.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

const QString key = QStringLiteral("torvek5381..");
constexpr int catalogs = 100;
constexpr int records = 100'000;
constexpr int big_catalog_records = 10'000;
const QString big_catalog = QStringLiteral("目录0");
const QString big_note_title = QStringLiteral("目录0-5000");

// A note in the shape the editor writes: plain 7-bit RTF.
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
    const QByteArray k = key.toUtf8();
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_key(db, k.constData(), int(k.size())) != SQLITE_OK
        || !exec(db, "SELECT count(*) FROM sqlite_master")) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

void bind_text(sqlite3_stmt* st, int index, const std::string& text)
{
    sqlite3_bind_text(st, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

bool generate(const QString& path)
{
    if (!store::create_notebook(path, key))
        return false;
    sqlite3* db = open_bare(path);
    if (!db)
        return false;
    QRandomGenerator random(5381);
    exec(db, "BEGIN");
    sqlite3_stmt* cat = nullptr;
    sqlite3_prepare_v2(db, "insert into 目录管理(目录位置, 目录名称) values(?, ?)", -1, &cat, nullptr);
    for (int c = 0; c < catalogs; ++c) {
        bind_text(cat, 1, std::to_string(c + 1));
        bind_text(cat, 2, QStringLiteral("目录%1").arg(c).toStdString());
        sqlite3_step(cat);
        sqlite3_reset(cat);
    }
    sqlite3_finalize(cat);

    sqlite3_stmt* rec = nullptr;
    sqlite3_prepare_v2(db, "insert into 文章管理(文章所属, 文章位置, 文章内容, 文章标题, 建立时间, 修改时间) "
                           "values(?, ?, ?, ?, ?, ?)", -1, &rec, nullptr);
    std::vector<int> next_position(catalogs, 1);
    for (int i = 0; i < records; ++i) {
        // Every tenth record goes to the big catalog; the others go round the
        // remaining 99. Records of all catalogs interleave in the table, as
        // they do when a notebook grows over the years.
        const int small = i - i / 10 - 1;
        const int c = i % 10 == 0 ? 0 : 1 + small % (catalogs - 1);
        int& position = next_position[c];
        const QString catalog = QStringLiteral("目录%1").arg(c);
        const QString title = QStringLiteral("%1-%2").arg(catalog).arg(position);
        const int size = title == big_note_title ? 1024 * 1024 : 1500 + int(random.bounded(2500));
        bind_text(rec, 1, catalog.toStdString());
        bind_text(rec, 2, std::to_string(position));
        bind_text(rec, 3, rtf_note(random, size));
        bind_text(rec, 4, title.toStdString());
        bind_text(rec, 5, "2024-01-01 10:00:00");
        bind_text(rec, 6, "2024-01-01 10:00:00");
        if (sqlite3_step(rec) != SQLITE_DONE)
            return false;
        sqlite3_reset(rec);
        ++position;
    }
    sqlite3_finalize(rec);
    const bool ok = exec(db, "COMMIT");
    sqlite3_close(db);
    return ok;
}

using Clock = std::chrono::steady_clock;

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double elapsed_ms(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Median times of the store's operation and of the bare statements, run in
// turns so that both see the same machine.
std::pair<double, double> time_both(int runs, const std::function<void()>& ours,
                                    const std::function<void()>& bare)
{
    ours();   // warm the page caches
    bare();
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        a.push_back(elapsed_ms(ours));
        b.push_back(elapsed_ms(bare));
    }
    return {median(a), median(b)};
}

int failures = 0;

void report(const char* name, std::pair<double, double> times)
{
    const auto [ours, bare] = times;
    const double ratio = ours / bare;
    const bool ok = ratio <= 2.0;
    failures += ok ? 0 : 1;
    std::printf("%-34s store %9.3f ms   bare %9.3f ms   ratio %5.2f  %s\n", name, ours, bare, ratio,
                ok ? "ok" : "ABOVE 2x");
}

// Steps through every row and keeps each column's text, as a caller that
// lists or shows the rows must.
std::size_t read_all(sqlite3_stmt* st)
{
    std::vector<std::string> kept;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            kept.emplace_back(text ? text : "", std::size_t(sqlite3_column_bytes(st, c)));
        }
    }
    return kept.size();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    QString folder = temp.path();
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--keep")) {
        folder = args[2];
        QDir().mkpath(folder);
    }
    const QString path = folder + QStringLiteral("/data.mdb");

    if (!QFileInfo::exists(path)) {
        std::printf("generating %d catalogs, %d records in %s ...\n", catalogs, records, qPrintable(path));
        std::fflush(stdout);
        const auto start = Clock::now();
        if (!generate(path)) {
            std::fprintf(stderr, "cannot generate the notebook\n");
            return 2;
        }
        std::printf("generated in %.1f s, %.0f MB\n",
                    std::chrono::duration<double>(Clock::now() - start).count(),
                    double(QFileInfo(path).size()) / (1024 * 1024));
    }

    platform::Database db;
    if (!db.open(path, key)) {
        std::fprintf(stderr, "cannot open the notebook\n");
        return 2;
    }
    store::ensure_indexes(db);
    sqlite3* bare = open_bare(path);
    if (!bare)
        return 2;

    std::size_t sink = 0;

    // The catalog selector.
    {
        const auto times = time_both(200, [&] { sink += store::catalog_names(db).size(); }, [&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(bare, "select 目录名称, 目录位置 from 目录管理", -1, &st, nullptr);
            sink += read_all(st);
            sqlite3_finalize(st);
        });
        if (store::catalog_names(db).size() != catalogs)
            std::printf("catalog_names: wrong number of catalogs\n");
        report("catalog_names (100)", times);
    }

    // The record list of the big catalog.
    {
        const std::string name = big_catalog.toStdString();
        const auto times = time_both(30, [&] { sink += store::record_titles(db, big_catalog).size(); }, [&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(bare, "select 文章标题, 文章位置 from 文章管理 where 文章所属 = ?", -1, &st, nullptr);
            bind_text(st, 1, name);
            sink += read_all(st);
            sqlite3_finalize(st);
        });
        const auto titles = store::record_titles(db, big_catalog);
        if (titles.size() != big_catalog_records)
            std::printf("record_titles: %lld titles, expected %d\n", (long long)titles.size(), big_catalog_records);
        report("record_titles (10,000 records)", times);
    }

    // Loading and saving the 1 MB note.
    const std::string catalog = big_catalog.toStdString();
    const std::string title = big_note_title.toStdString();
    {
        const auto times = time_both(30, [&] { sink += store::record_content(db, big_catalog, big_note_title).size(); }, [&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(bare, "select 文章内容 from 文章管理 where 文章所属 = ? and 文章标题 = ?", -1, &st, nullptr);
            bind_text(st, 1, catalog);
            bind_text(st, 2, title);
            sink += read_all(st);
            sqlite3_finalize(st);
        });
        if (store::record_content(db, big_catalog, big_note_title).size() < 1024 * 1024)
            std::printf("record_content: the big note is not there\n");
        report("record_content (1 MB note)", times);
    }
    {
        QRandomGenerator random(7);
        const std::string a = rtf_note(random, 1024 * 1024);
        const std::string b = rtf_note(random, 1024 * 1024);
        const QString qa = QString::fromStdString(a), qb = QString::fromStdString(b);
        int turn = 0;
        const auto times = time_both(10, [&] {
            if (!store::save_content(db, big_catalog, big_note_title, ++turn % 2 ? qa : qb,
                                     QStringLiteral("2024-02-02 10:00:00")))
                std::printf("save_content failed\n");
        }, [&] {
            exec(bare, "BEGIN IMMEDIATE");
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(bare, "update 文章管理 set 文章内容 = ? where 文章所属 = ? and 文章标题 = ?", -1, &st, nullptr);
            bind_text(st, 1, ++turn % 2 ? a : b);
            bind_text(st, 2, catalog);
            bind_text(st, 3, title);
            sqlite3_step(st);
            sqlite3_finalize(st);
            sqlite3_prepare_v2(bare, "update 文章管理 set 修改时间 = ? where 文章所属 = ? and 文章标题 = ?", -1, &st, nullptr);
            bind_text(st, 1, "2024-02-02 10:00:00");
            bind_text(st, 2, catalog);
            bind_text(st, 3, title);
            sqlite3_step(st);
            sqlite3_finalize(st);
            exec(bare, "COMMIT");
        });
        report("save_content (1 MB note)", times);
    }

    sqlite3_close(bare);
    std::printf("(%zu)\n", sink % 10);
    return failures == 0 ? 0 : 1;
}
