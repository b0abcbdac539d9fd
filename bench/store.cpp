// Times the store on the large generated notebook (notebook_generator.h): 100
// catalogs, 100,000 records with notes of a few KB, one catalog of 10,000
// records and one note of 1 MB. Each operation is set against a bare SQLCipher
// statement that reads or writes the same rows on the same file; the goal is
// to stay within 2x of it.
//
//   bench_store [--keep FOLDER]   (FOLDER keeps the generated notebook)
#include "notebook_generator.h"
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

using namespace bench;

const QString key = notebook_key;
constexpr int catalogs = notebook_catalogs;
constexpr int records = notebook_records;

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
        if (!generate_notebook(path)) {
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
