// The record search window over 100,000 matching titles against a bare
// SQLCipher statement that returns the same rows (records_titled_like with
// the same pattern, every column of every row kept as text: read_all). The
// bare connection has the notebook's own LIKE (Unicode case folding) in place
// of SQLite's, as every connection of the program has, so both sides run the
// same statement.
//
//  - The first search after start-up: each turn is a fresh process that
//    starts as the program does (its fonts), opens the notebook, shows a new
//    search window, lets it draw, and then times the window's search (the
//    list emptied, the store's query, the list filled and drawn) and the bare
//    statement, the side that goes first alternating from turn to turn. Both
//    connections have read the rows once before (keeping nothing), so
//    neither side pays for a cold database cache.
//  - A search again in the same window, the two sides in turns (interleaved.h).
// Every time is the main thread's CPU time.
//
// The notebook: 100,000 records in 100 catalogs, titles "记录<catalog>-<n>",
// notes of a few bytes (the search never reads them).
//
// Goals: the first search costs at most 2x the bare statement, and so does
// a search again.
//
//   bench_search [--keep FOLDER] [--turns N]   (FOLDER keeps the notebook)
//
// Exit status 0 when the goals are met, 1 when one is missed, 2 when something
// went wrong.
#include "interleaved.h"
#include "notebook_generator.h"

#include "platform/database/database.h"
#include "platform/database/like_function.h"
#include "store/notebook.h"
#include "store/records.h"
#include "store/sql.h"
#include "tools/record_search.h"
#include "tools/search_result_list.h"
#include "ui/fonts.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace bench;

constexpr int records = 100'000;
constexpr int catalogs = 100;

bool insert_rows(sqlite3* db)
{
    std::vector<std::string> names;
    for (int c = 0; c < catalogs; ++c)
        names.push_back("目录" + std::to_string(c));
    Bare row(db, insert_record_with_note);
    if (!insert_catalogs(db, names) || !row.get())
        return false;
    for (int i = 0; i < records; ++i) {
        const int c = i % catalogs;
        const int position = i / catalogs + 1;
        bind_text(row.get(), 1, names[std::size_t(c)]);
        bind_text(row.get(), 2, std::to_string(position));
        bind_text(row.get(), 3, "{\\rtf1 note}");
        bind_text(row.get(), 4, "记录" + std::to_string(c) + "-" + std::to_string(position));
        bind_text(row.get(), 5, "2026-01-01 10:00:00");
        bind_text(row.get(), 6, "2026-01-02 11:00:00");
        if (!row.done())
            return false;
        sqlite3_reset(row.get());
    }
    return true;
}

const QString wanted = QStringLiteral("记录");

// The bare side: the window's statement with the window's pattern, on a bare
// connection, every row's columns kept as text.
std::size_t bare_search(sqlite3* db)
{
    Bare st(db, store::sql::records_titled_like.toUtf8().constData());
    bind_text(st.get(), 1, (QLatin1Char('%') + wanted + QLatin1Char('%')).toStdString());
    return read_all(st.get());
}

// Reads the rows the search reads, keeping nothing: warms a connection's
// cache without warming the heap.
constexpr const char* warm_up =
    "select sum(length(文章标题) + length(文章所属) + length(建立时间) + length(修改时间)) as a"
    " from 文章管理 where 文章标题 like ?";

// The bare statement stepped with each column's text read and dropped: what
// the database alone costs, shown beside the goal.
std::size_t bare_step_only(sqlite3* db)
{
    Bare st(db, store::sql::records_titled_like.toUtf8().constData());
    bind_text(st.get(), 1, (QLatin1Char('%') + wanted + QLatin1Char('%')).toStdString());
    std::size_t bytes = 0;
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st.get()); ++c) {
            sqlite3_column_text(st.get(), c);
            bytes += std::size_t(sqlite3_column_bytes(st.get(), c));
        }
    return bytes;
}

bool window_found_all(const tools::RecordSearch& window)
{
    return window.result_list->count() == records
           && window.result_list->text(records - 1, tools::SearchResultList::title_column)
                  == QStringLiteral("记录99-1000");
}

// One turn of the first search, in this fresh process: prints
// "first <window ms> <bare ms>" and gives the exit status.
int first_search_turn(const QString& path, bool bare_first)
{
    ui::install_font_substitutes();
    ui::install_application_font();
    platform::Database db;
    sqlite3* bare = open_bare(path);
    if (!db.open(path, notebook_key) || !bare || !platform::sqlite::register_like(bare)) {
        std::fprintf(stderr, "cannot open the notebook\n");
        return 2;
    }
    // Both connections read the rows once: the database caches are warm for both.
    const QString pattern = QLatin1Char('%') + wanted + QLatin1Char('%');
    std::size_t sink = std::size_t(db.count(QString::fromUtf8(warm_up), {pattern}));
    {
        Bare st(bare, warm_up);
        bind_text(st.get(), 1, pattern.toStdString());
        sink += st.done() ? 0 : std::size_t(sqlite3_column_int64(st.get(), 0));
    }

    tools::RecordSearch window(db, [](const QString&, const QString&) {});
    window.show();
    QApplication::processEvents();   // the window as the user first sees it
    window.search_field->setText(wanted);
    QApplication::processEvents();

    double ours = 0, bare_ms = 0, step_ms = 0;
    const auto run_ours = [&] {
        ours = cpu_ms_of([&] {
            window.search_records();
            QApplication::processEvents();
        });
    };
    const auto run_bare = [&] {
        bare_ms = cpu_ms_of([&] { sink += bare_search(bare); });
        step_ms = cpu_ms_of([&] { sink += bare_step_only(bare); });
    };
    if (bare_first) {
        run_bare();
        run_ours();
    } else {
        run_ours();
        run_bare();
    }
    sqlite3_close(bare);
    if (!window_found_all(window)) {
        std::printf("FAULT: the window does not list every record in the table's order\n");
        return 2;
    }
    std::printf("first %.3f %.3f %.3f (%zu)\n", ours, bare_ms, step_ms, sink % 10);
    return 0;
}

// The first search, one fresh process per turn.
bool time_first_search(const QString& path, int turns, Ratio* out)
{
    std::vector<double> a, b, r, step, step_r;
    for (int i = 0; i < turns; ++i) {
        QProcess turn;
        turn.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--first-search"), path, i % 2 ? QStringLiteral("bare") : QStringLiteral("window")});
        if (!turn.waitForFinished(600'000) || turn.exitStatus() != QProcess::NormalExit || turn.exitCode() != 0) {
            std::printf("FAULT: a first-search turn failed: %s%s\n", turn.readAllStandardOutput().constData(),
                        turn.readAllStandardError().constData());
            return false;
        }
        const QList<QByteArray> words = turn.readAllStandardOutput().trimmed().split(' ');
        if (words.size() < 4 || words[0] != "first") {
            std::printf("FAULT: a first-search turn printed nothing to read\n");
            return false;
        }
        a.push_back(words[1].toDouble());
        b.push_back(words[2].toDouble());
        r.push_back(b.back() > 0 ? a.back() / b.back() : 0);
        step.push_back(words[3].toDouble());
        step_r.push_back(step.back() > 0 ? a.back() / step.back() : 0);
    }
    std::printf("%-52s %9.3f ms, the first search %.2fx that (turns %.2f-%.2f), no goal\n",
                "first search: the bare statement, nothing kept", quantile(step, 0.5), quantile(step_r, 0.5),
                quantile(step_r, 0.25), quantile(step_r, 0.75));
    out->ours_ms = quantile(a, 0.5);
    out->bare_ms = quantile(b, 0.5);
    out->ratio = quantile(r, 0.5);
    out->low = quantile(r, 0.25);
    out->high = quantile(r, 0.75);
    return true;
}

double resident_mb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--first-search"))
        return first_search_turn(args[2], args[3] == QLatin1String("bare"));

    QTemporaryDir temp;
    QString folder = temp.path();
    int turns = 9;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--keep"))
            folder = QDir(args[i + 1]).absolutePath();
        else if (args[i] == QLatin1String("--turns"))
            turns = std::max(3, args[i + 1].toInt());
    }
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/search.mdb");
    if (!QFileInfo::exists(path)) {
        std::printf("generating %d records in %s ...\n", records, qPrintable(path));
        std::fflush(stdout);
        if (!write_generated_notebook(path, insert_rows)) {
            std::fprintf(stderr, "cannot generate the notebook\n");
            return 2;
        }
    }
    platform::Database db;
    sqlite3* bare = open_bare(path);
    if (!db.open(path, notebook_key) || !bare || !platform::sqlite::register_like(bare)) {
        std::fprintf(stderr, "cannot open the notebook\n");
        return 2;
    }
    store::ensure_indexes(db);
    if (store::find_records(db, wanted).value_or(store::FoundRecords()).size() != records || bare_search(bare) != std::size_t(records) * 5) {
        std::printf("FAULT: the statement does not find every record\n");
        return 2;
    }

    bool missed = false;
    Ratio first;
    if (!time_first_search(path, turns, &first))
        return 2;
    print_ratio("first search after start-up, 100,000 found / bare", first, 2.0, &missed);

    ui::install_font_substitutes();
    ui::install_application_font();
    malloc_trim(0);
    const double before = resident_mb();
    tools::RecordSearch window(db, [](const QString&, const QString&) {});
    window.show();
    window.search_field->setText(wanted);
    window.search_records();
    QApplication::processEvents();
    if (!window_found_all(window)) {
        std::printf("FAULT: the window does not list every record in the table's order\n");
        return 2;
    }
    malloc_trim(0);
    std::printf("the window with %d results holds %.0f MB more than before it opened\n", records,
                resident_mb() - before);

    std::size_t sink = 0;
    const Ratio again = interleaved(
        turns,
        [&] {
            window.search_records();
            QApplication::processEvents();
        },
        [&] { sink += bare_search(bare); });
    print_ratio("search again, 100,000 found / bare", again, 2.0, &missed);
    if (window.result_list->count() != records)
        std::printf("FAULT: the repeated search lost results\n");
    sqlite3_close(bare);
    std::printf("(%zu)\n", sink % 10);
    return missed ? 1 : 0;
}
