// The store's operations on a generated notebook of 20,001 records, each set
// against one bare SQLCipher statement that does the least the operation must
// do on the same file. Google Benchmark times them; the repetitions of every
// benchmark are interleaved at random, so the store and its bare statement see
// the same machine, and the ratios below are taken from the medians of their
// CPU times (both run on this thread, so time spent waiting for a core counts
// for neither). Each ratio is printed with its spread: the ratios of the
// first and third quartiles of the two sides.
//
// The notebook (store_notebook.h): catalog 删除 of 5,000 records and fifteen
// catalogs of 1,000, every note 10 KB, and catalog 大 with one note of 5 MB.
//
// Goals (checked after the run; exit status 1 when one is missed):
//   save_content (5 MB)       at most 1.15x one bare UPDATE of the same bytes
//                             (single calls of the two in turns, as below)
//   find_records              at most 2x a bare SELECT of every title when a
//                             few match, and at most 2.5x a bare SELECT of the
//                             same four columns of every row when all match
//                             (single calls of the two in turns)
//   delete_record (first)     at most 1.5x a bare DELETE and one renumbering
//                             UPDATE, at 1,000 and at 5,000 records: its cost
//                             follows the rows renumbered as the bare one does
//                             (single calls of the two in turns)
// Shown without a goal: record_titles and record_content against their bare
// SELECT, and a save written as two updates (note, then time) against one.
//
//   bench_store [--keep FOLDER] [Google Benchmark flags]
//     FOLDER keeps the generated notebook between runs.
#include "store_notebook.h"

#include "interleaved.h"
#include "spread_collector.h"

#include "notebook_generator.h"
#include "platform/database/database.h"
#include "store/notebook.h"
#include "store/records.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace bench;

platform::Database db;       // the program's connection
sqlite3* bare = nullptr;     // the bare one, on the same file
std::string big_a, big_b;    // two 5 MB notes the saves take turns with
std::size_t sink = 0;

// The big note as the record list names it.
const store::RecordRef& big_note()
{
    static const store::RecordRef note = [] {
        const store::CatalogRecords records = store::catalog_records(db, store_big_catalog).value_or(store::CatalogRecords{});
        const auto at = records.titles.indexOf(store_big_title);
        return store::RecordRef{store_big_catalog, store_big_title, at >= 0 ? records.rows.at(at) : 0};
    }();
    return note;
}

// ---- save -------------------------------------------------------------------

// One save of the big note, with the text of turn `turn` (two texts in turns,
// so every save changes the row).
bool save_once_ours(int turn)
{
    return store::save_content(db, big_note(), QString::fromStdString(turn % 2 ? big_a : big_b),
                               QStringLiteral("2026-12-14 10:00:00"));
}

bool save_once_bare(int turn)
{
    const std::string catalog = store_big_catalog.toStdString(), title = store_big_title.toStdString();
    // The store is handed a QString; the bare side converts as the store's
    // binding does, so both pay for the same bytes.
    const QByteArray content = QString::fromStdString(turn % 2 ? big_a : big_b).toUtf8();
    Bare st(bare, "update 文章管理 set 文章内容 = ? where 文章所属 = ? and 文章标题 = ?");
    sqlite3_bind_text(st.get(), 1, content.constData(), int(content.size()), SQLITE_TRANSIENT);
    bind_text(st.get(), 2, catalog);
    bind_text(st.get(), 3, title);
    return st.done();
}

void save_ours(benchmark::State& state)
{
    int turn = 0;
    for (auto _ : state) {
        if (!save_once_ours(++turn))
            state.SkipWithError("save_content failed");
    }
}

void save_bare(benchmark::State& state)
{
    int turn = 0;
    for (auto _ : state) {
        if (!save_once_bare(++turn))
            state.SkipWithError("bare update failed");
    }
}

// For reference: the shape of a save that writes its row twice (the note,
// then the time), each update rewriting the whole row with its note.
void save_twice_bare(benchmark::State& state)
{
    const std::string catalog = store_big_catalog.toStdString(), title = store_big_title.toStdString();
    int turn = 0;
    for (auto _ : state) {
        const QByteArray content = QString::fromStdString(++turn % 2 ? big_a : big_b).toUtf8();
        exec(bare, "BEGIN IMMEDIATE");
        Bare note(bare, "update 文章管理 set 文章内容 = ? where 文章所属 = ? and 文章标题 = ?");
        sqlite3_bind_text(note.get(), 1, content.constData(), int(content.size()), SQLITE_TRANSIENT);
        bind_text(note.get(), 2, catalog);
        bind_text(note.get(), 3, title);
        Bare time(bare, "update 文章管理 set 修改时间 = ? where 文章所属 = ? and 文章标题 = ?");
        bind_text(time.get(), 1, "2026-12-14 10:00:00");
        bind_text(time.get(), 2, catalog);
        bind_text(time.get(), 3, title);
        if (!note.done() || !time.done())
            state.SkipWithError("bare updates failed");
        exec(bare, "COMMIT");
    }
}

// ---- delete the first record of a catalog -------------------------------------

// The titles of each delete catalog in position order, kept as the benchmarks
// delete the first and put a new record at the end.
struct Listed {
    std::string title;
    long long row;
};
std::map<int, std::deque<Listed>> titles_in_order;
int next_title = 1'000'000;

const QString& delete_catalog(int n) { return n == 5000 ? store_delete_catalog : store_other_catalog; }

std::deque<Listed>& titles_of(int n)
{
    auto& titles = titles_in_order[n];
    if (titles.empty()) {
        const store::CatalogRecords records = store::catalog_records(db, delete_catalog(n)).value_or(store::CatalogRecords{});
        for (qsizetype i = 0; i < records.titles.size(); ++i)
            titles.push_back({records.titles.at(i).toStdString(), records.rows.at(i)});
    }
    return titles;
}

// Back to n records: a new one at the end with a 10 KB note (not timed).
void put_back_one(int n)
{
    auto& titles = titles_of(n);
    const std::string title = delete_catalog(n).toStdString() + "-" + std::to_string(++next_title);
    static QRandomGenerator random(11);
    Bare st(bare, "insert into 文章管理(文章所属, 文章位置, 文章内容, 文章标题, 建立时间, 修改时间) values(?, ?, ?, ?, 't', 't')");
    bind_text(st.get(), 1, delete_catalog(n).toStdString());
    bind_text(st.get(), 2, std::to_string(titles.size() + 1));
    bind_text(st.get(), 3, rtf_note(random, store_note_size));
    bind_text(st.get(), 4, title);
    st.done();
    titles.push_back({title, sqlite3_last_insert_rowid(bare)});
}

// One delete of the first record of the catalog of n records; the caller
// puts it back (put_back_one) before the next.
bool delete_once_ours(int n)
{
    auto& titles = titles_of(n);
    const Listed& first = titles.front();
    const bool deleted = store::delete_record(db, {delete_catalog(n), QString::fromStdString(first.title), first.row}, 1);
    titles.pop_front();
    return deleted;
}

bool delete_once_bare(int n)
{
    const std::string catalog = delete_catalog(n).toStdString();
    auto& titles = titles_of(n);
    exec(bare, "BEGIN IMMEDIATE");
    Bare gone(bare, "delete from 文章管理 where 文章所属 = ? and 文章标题 = ?");
    bind_text(gone.get(), 1, catalog);
    bind_text(gone.get(), 2, titles.front().title);
    Bare renumber(bare, "update 文章管理 set 文章位置 = cast(文章位置 as integer) - 1 "
                        "where 文章所属 = ? and cast(文章位置 as integer) > 1");
    bind_text(renumber.get(), 1, catalog);
    const bool deleted = gone.done() && renumber.done();
    exec(bare, "COMMIT");
    titles.pop_front();
    return deleted;
}

void delete_first_ours(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        if (!delete_once_ours(n))
            state.SkipWithError("delete_record failed");
        state.PauseTiming();
        put_back_one(n);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

void delete_first_bare(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        if (!delete_once_bare(n))
            state.SkipWithError("bare delete failed");
        state.PauseTiming();
        put_back_one(n);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

// ---- search -------------------------------------------------------------------

void find_ours(benchmark::State& state, const char* text)
{
    const QString wanted = QString::fromUtf8(text);
    for (auto _ : state)
        sink += std::size_t(store::find_records(db, wanted)->size());
}

void titles_bare(benchmark::State& state)
{
    for (auto _ : state) {
        Bare st(bare, "select 文章标题 from 文章管理");
        sink += read_all(st.get());
    }
}

void found_columns_bare(benchmark::State& state)
{
    for (auto _ : state) {
        Bare st(bare, "select 文章标题, 文章所属, 建立时间, 修改时间 from 文章管理");
        sink += read_all(st.get());
    }
}

// ---- reads for reference ----------------------------------------------------------

void record_titles_ours(benchmark::State& state)
{
    for (auto _ : state)
        sink += std::size_t(store::record_titles(db, store_delete_catalog)->size());
}

void record_titles_bare(benchmark::State& state)
{
    const std::string catalog = store_delete_catalog.toStdString();
    for (auto _ : state) {
        Bare st(bare, "select 文章标题, 文章位置 from 文章管理 where 文章所属 = ?");
        bind_text(st.get(), 1, catalog);
        sink += read_all(st.get());
    }
}

void record_content_ours(benchmark::State& state)
{
    for (auto _ : state)
        sink += std::size_t(store::record_content(db, big_note())->size());
}

void record_content_bare(benchmark::State& state)
{
    const std::string catalog = store_big_catalog.toStdString(), title = store_big_title.toStdString();
    for (auto _ : state) {
        Bare st(bare, "select 文章内容 from 文章管理 where 文章所属 = ? and 文章标题 = ?");
        bind_text(st.get(), 1, catalog);
        bind_text(st.get(), 2, title);
        sink += read_all(st.get());
    }
}

double first_quartile(const std::vector<double>& v) { return quantile(v, 0.25); }
double third_quartile(const std::vector<double>& v) { return quantile(v, 0.75); }

void register_all()
{
    auto timed = [](benchmark::internal::Benchmark* b, int iterations) {
        b->Unit(benchmark::kMillisecond)
            ->Iterations(iterations)
            ->Repetitions(7)
            ->ComputeStatistics("q1", first_quartile)
            ->ComputeStatistics("q3", third_quartile);
    };
    timed(benchmark::RegisterBenchmark("save_content_5MB", save_ours), 4);
    timed(benchmark::RegisterBenchmark("bare_update_5MB", save_bare), 4);
    timed(benchmark::RegisterBenchmark("bare_two_updates_5MB", save_twice_bare), 4);
    for (int n : {1000, 5000}) {
        timed(benchmark::RegisterBenchmark("delete_record_first", delete_first_ours)->Arg(n), 2);
        timed(benchmark::RegisterBenchmark("bare_delete_renumber", delete_first_bare)->Arg(n), 2);
    }
    timed(benchmark::RegisterBenchmark("find_records_some", find_ours, "-123"), 10);
    timed(benchmark::RegisterBenchmark("find_records_all", find_ours, ""), 10);
    timed(benchmark::RegisterBenchmark("bare_select_titles", titles_bare), 10);
    timed(benchmark::RegisterBenchmark("bare_select_four_columns", found_columns_bare), 10);
    timed(benchmark::RegisterBenchmark("record_titles_5000", record_titles_ours), 20);
    timed(benchmark::RegisterBenchmark("bare_select_titles_5000", record_titles_bare), 20);
    timed(benchmark::RegisterBenchmark("record_content_5MB", record_content_ours), 10);
    timed(benchmark::RegisterBenchmark("bare_select_content_5MB", record_content_bare), 10);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Our own option first; the rest goes to Google Benchmark.
    QString folder;
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--keep" && i + 1 < argc)
            folder = QString::fromLocal8Bit(argv[++i]);
        else
            args.push_back(argv[i]);
    }
    // Defaults; flags given on the command line come later and win.
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {interleave, aggregates});
    int bench_argc = int(args.size());
    benchmark::Initialize(&bench_argc, args.data());

    QTemporaryDir temp;
    if (folder.isEmpty())
        folder = temp.path();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/store.mdb");
    if (!QFileInfo::exists(path)) {
        std::printf("generating the notebook in %s ...\n", qPrintable(path));
        std::fflush(stdout);
        const auto start = std::chrono::steady_clock::now();
        if (!generate_store_notebook(path)) {
            std::fprintf(stderr, "cannot generate the notebook\n");
            return 2;
        }
        std::printf("generated in %.1f s, %.0f MB\n",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                    double(QFileInfo(path).size()) / (1024 * 1024));
    }
    if (!db.open(path, notebook_key)) {
        std::fprintf(stderr, "cannot open the notebook\n");
        return 2;
    }
    store::ensure_indexes(db);
    bare = open_bare(path);
    if (!bare)
        return 2;
    {
        QRandomGenerator random(7);
        big_a = rtf_note(random, store_big_note_size);
        big_b = rtf_note(random, store_big_note_size);
    }
    if (store::find_records(db, QString()).value_or(store::FoundRecords()).size() != store_records)
        std::printf("FAULT: find_records does not list every record\n");

    register_all();
    bench::SpreadCollector results(benchmark::ConsoleReporter::OO_Tabular);   // plain text: it goes to logs
    benchmark::RunSpecifiedBenchmarks(&results);
    benchmark::Shutdown();

    struct Goal {
        const char* name;
        const char* ours;
        const char* bare;
        double at_most;   // 0: shown without a goal
    };
    const Goal goals[] = {
        // their goals: in turns below
        {"save a 5 MB note", "save_content_5MB", "bare_update_5MB", 0},
        {"two updates per save (reference)", "bare_two_updates_5MB", "bare_update_5MB", 0},
        {"delete the first of 1,000", "delete_record_first/1000", "bare_delete_renumber/1000", 0},
        {"delete the first of 5,000", "delete_record_first/5000", "bare_delete_renumber/5000", 0},
        {"search 20,001 titles, a few match", "find_records_some", "bare_select_titles", 0},
        {"search 20,001 titles, all match", "find_records_all", "bare_select_four_columns", 0},
        {"list the 5,000 titles of a catalog", "record_titles_5000", "bare_select_titles_5000", 0},
        {"read a 5 MB note", "record_content_5MB", "bare_select_content_5MB", 0},
    };
    int missed = 0;
    std::printf("\n%-38s %12s %12s %7s %13s  %s\n", "ratio of medians (CPU time)", "store ms", "bare ms", "ratio",
                "spread", "goal");
    for (const Goal& g : goals) {
        if (!results.cpu_ms.count(g.ours) || !results.cpu_ms.count(g.bare))
            continue;   // filtered out
        const Spread ours = results.cpu_ms[g.ours], bare_ms = results.cpu_ms[g.bare];
        const double ratio = ours.median / bare_ms.median;
        const bool ok = g.at_most == 0 || ratio <= g.at_most;
        missed += ok ? 0 : 1;
        char goal[32] = "-";
        if (g.at_most > 0)
            std::snprintf(goal, sizeof goal, "<= %.2fx %s", g.at_most, ok ? "ok" : "MISSED");
        std::printf("%-38s %12.3f %12.3f %7.2f %6.2f-%-6.2f  %s\n", g.name, ours.median, bare_ms.median, ratio,
                    ours.q1 / bare_ms.q3, ours.q3 / bare_ms.q1, goal);
    }
    // A search takes milliseconds, so a repetition of ten calls can see the
    // machine's load change halfway; the search goals come from single calls
    // of the two sides in turns (interleaved.h), on CPU time.
    {
        bool search_missed = false;
        const auto search_in_turns = [&](const char* what, const QString& text, const char* bare_sql, double at_most) {
            const Ratio r = interleaved(
                41, [&] { sink += std::size_t(store::find_records(db, text)->size()); },
                [&] {
                    Bare st(bare, bare_sql);
                    sink += read_all(st.get());
                });
            print_ratio(what, r, at_most, &search_missed);
        };
        std::printf("\n");
        search_in_turns("search 20,001 titles, a few match (in turns)", QStringLiteral("-123"),
                        "select 文章标题 from 文章管理", 2.0);
        search_in_turns("search 20,001 titles, all match (in turns)", QString(),
                        "select 文章标题, 文章所属, 建立时间, 修改时间 from 文章管理", 2.5);
        missed += search_missed ? 1 : 0;
    }
    // Saves and deletes likewise: single calls of the two sides in turns. A
    // deleted record is put back, untimed, before the next call.
    {
        bool turns_missed = false;
        int turn = 0;
        const Ratio save = interleaved(
            15, [&] { turns_missed |= !save_once_ours(++turn); }, [&] { turns_missed |= !save_once_bare(++turn); });
        print_ratio("save a 5 MB note (in turns)", save, 1.15, &turns_missed);
        for (const int n : {1000, 5000}) {
            bool taken = false;
            const Ratio del = interleaved(
                15,
                [&] {
                    turns_missed |= !delete_once_ours(n);
                    taken = true;
                },
                [&] {
                    turns_missed |= !delete_once_bare(n);
                    taken = true;
                },
                [&] {
                    if (taken)
                        put_back_one(n);
                    taken = false;
                });
            if (taken)
                put_back_one(n);
            print_ratio(n == 1000 ? "delete the first of 1,000 (in turns)" : "delete the first of 5,000 (in turns)",
                        del, 1.5, &turns_missed);
        }
        missed += turns_missed ? 1 : 0;
    }
    if (results.cpu_ms.count("delete_record_first/1000") && results.cpu_ms.count("delete_record_first/5000"))
        std::printf("delete: 5,000 / 1,000 records = %.2fx (rows renumbered: 4.99x)\n",
                    results.cpu_ms["delete_record_first/5000"].median / results.cpu_ms["delete_record_first/1000"].median);
    sqlite3_close(bare);
    std::printf("(%zu)\n", sink % 10);
    return missed == 0 ? 0 : 1;
}
