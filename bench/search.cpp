// The record search window searching again over 100,000 matching titles: the
// window's search (the list emptied, the store's query, the list filled and
// painted) against store::find_records alone on the same notebook. The two
// run in turns, each timed on this thread's CPU time (interleaved.h).
//
// The notebook: 100,000 records in 100 catalogs, titles "记录<catalog>-<n>",
// notes of a few bytes (the search never reads them).
//
// Goal: a repeated search costs at most 2x store::find_records.
//
//   bench_search [--keep FOLDER] [--turns N]   (FOLDER keeps the notebook)
//
// Exit status 0 when the goal is met, 1 when it is missed, 2 when something
// went wrong.
#include "interleaved.h"
#include "notebook_generator.h"

#include "platform/database/database.h"
#include "store/notebook.h"
#include "store/records.h"
#include "tools/record_search.h"
#include "tools/search_result_list.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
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
    QTemporaryDir temp;
    QString folder = temp.path();
    int turns = 9;
    const QStringList args = app.arguments();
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
    if (!db.open(path, notebook_key)) {
        std::fprintf(stderr, "cannot open the notebook\n");
        return 2;
    }
    store::ensure_indexes(db);

    const QString wanted = QStringLiteral("记录");
    if (store::find_records(db, wanted).value_or(QList<store::FoundRecord>()).size() != records) {
        std::printf("FAULT: find_records does not find every record\n");
        return 2;
    }

    malloc_trim(0);
    const double before = resident_mb();
    tools::RecordSearch window(db, [](const QString&, const QString&) {});
    window.show();
    window.search_field->setText(wanted);
    window.search_records();
    QApplication::processEvents();
    if (window.result_list->count() != records
        || window.result_list->text(records - 1, tools::SearchResultList::title_column)
               != QStringLiteral("记录99-1000")) {
        std::printf("FAULT: the window does not list every record in the table's order\n");
        return 2;
    }
    malloc_trim(0);
    std::printf("the window with %d results holds %.0f MB more than before it opened\n", records,
                resident_mb() - before);

    std::size_t sink = 0;
    bool missed = false;
    // The bare side keeps its result as the list does, dropping the one
    // before first, so that both hand the same memory back and forth.
    QList<store::FoundRecord> kept = *store::find_records(db, wanted);
    const Ratio r = interleaved(
        turns,
        [&] {
            window.search_records();
            QApplication::processEvents();
        },
        [&] {
            kept.clear();
            kept = *store::find_records(db, wanted);
            sink += std::size_t(kept.size());
        });
    print_ratio("search again, 100,000 found / store::find_records", r, 2.0, &missed);
    if (window.result_list->count() != records)
        std::printf("FAULT: the repeated search lost results\n");
    std::printf("(%zu)\n", sink % 10);
    return missed ? 1 : 0;
}
