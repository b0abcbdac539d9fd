// Times the main window's main road on the large generated notebook
// (notebook_generator.h): filling the catalog selector, filling the record
// list with the 10,000-record catalog, loading the 1 MB note by selecting it
// in the record list, and saving it after a small edit. The real window runs
// (offscreen unless QT_QPA_PLATFORM says otherwise) on a program folder of its
// own, and each operation is set against a bare SQLCipher statement that reads
// or writes the same rows on the same file. The controls, the RTF reader and
// the RTF writer are part of what is measured.
//
// Goal: the record list's fills of 10,000 records, drawing included, within
// 2x of the bare query, and nothing that grows faster than the rows: the
// 10,000-record list, filled and drawn, costs less than 12 times the
// 1,000-record one. (The 1,000-record fill is shown without a goal: drawing
// a screenful costs more than its whole statement.) The catalog selector's fill takes a tenth
// of a millisecond and its ratio varies from run to run: it is shown without
// a goal. Loading and saving are printed against their bare
// statement too; they parse or write the whole note, so their ratio shows
// what the editor adds to the database's share.
//
// Every time is this thread's CPU time (the window and the bare statements
// both run on it, so time spent waiting for a core counts for neither), and
// the window and its bare statement run in turns; each ratio is printed with
// its spread, the middle half of the single turns' ratios.
//
// "then drawing" is the event processing that follows the call (the list's
// or the editor's layout and the repaint of the shown window), timed apart;
// the ratio is that of the call and its drawing together, as a person waits
// for both.
// "of which" lines time the parts of an operation on their own.
//
//   bench_main_road [--keep FOLDER]   (FOLDER keeps the program folder and its notebook)
//
// Exit status: 0 when the goals are met, 1 when a fill is above 2x or grows
// faster than its rows, 2 when something went wrong (a wrong result, a dialog).
#include "interleaved.h"
#include "notebook_generator.h"

#include "app/controls.h"
#include "app/main_window.h"
#include "platform/dialogs/dialogs.h"
#include "platform/program_folder/program_folder.h"
#include "platform/rich_edit/rich_edit.h"
#include "platform/rtf/rtf.h"
#include "store/catalogs.h"
#include "store/records.h"
#include "ui/fonts.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace bench;
using Clock = std::chrono::steady_clock;

double elapsed_ms(const std::function<void()>& work) { return cpu_ms_of(work); }

double median(const std::vector<double>& times) { return quantile(times, 0.5); }

struct Times {
    double window = 0;    // the window's call
    double drawing = 0;   // the events that follow it
    double bare = 0;
    double ratio = 0;           // the median of the turns' ratios (call and drawing / bare)
    double low = 0, high = 0;   // the turns' ratios, first and third quartile
};

// Median times of the window's operation (after an untimed `prepare`) and of
// the bare statements, run in turns so that both see the same machine. The
// first round warms the page caches and is not counted.
Times time_both(int runs, const std::function<void()>& prepare, const std::function<void()>& ours,
                const std::function<void()>& bare)
{
    std::vector<double> a, d, b, r;
    for (int i = 0; i <= runs; ++i) {
        prepare();
        QApplication::processEvents();
        double call = 0, drawing = 0, bare_time = 0;
        const auto run_ours = [&] {
            call = elapsed_ms(ours);
            drawing = elapsed_ms([] { QApplication::processEvents(); });
        };
        // the side that goes first alternates
        if (i % 2) {
            bare_time = elapsed_ms(bare);
            run_ours();
        } else {
            run_ours();
            bare_time = elapsed_ms(bare);
        }
        if (i == 0)
            continue;
        a.push_back(call);
        d.push_back(drawing);
        b.push_back(bare_time);
        r.push_back(bare_time > 0 ? (call + drawing) / bare_time : 0);
    }
    return {median(a), median(d), median(b), median(r), quantile(r, 0.25), quantile(r, 0.75)};
}

// Median time of one part of an operation, each run after an untimed `prepare`.
double time_part(int runs, const std::function<void()>& prepare, const std::function<void()>& part)
{
    std::vector<double> times;
    for (int i = 0; i <= runs; ++i) {
        prepare();
        QApplication::processEvents();
        const double t = elapsed_ms(part);
        if (i > 0)
            times.push_back(t);
    }
    return median(times);
}

void report_part(const char* name, double ms)
{
    std::printf("  of which %-30s %9.3f ms\n", name, ms);
}

int goals_missed = 0;
int faults = 0;

void report(const char* name, const Times& t, bool goal)
{
    const double ratio = t.ratio;
    const bool within = ratio <= 2.0;
    if (goal && !within)
        ++goals_missed;
    std::printf("%-40s window %9.3f ms (then drawing %7.3f ms)   bare %8.3f ms   ratio %6.2f (turns %5.2f-%5.2f)  %s\n",
                name, t.window, t.drawing, t.bare, ratio, t.low, t.high,
                within ? "ok" : goal ? "ABOVE 2x" : "above 2x");
    std::fflush(stdout);
}

void fault(const char* what)
{
    std::printf("FAULT: %s\n", what);
    ++faults;
}

long long bare_count(sqlite3* db, const std::string& catalog)
{
    Bare st(db, "select count(*) from 文章管理 where 文章所属 = ?");
    bind_text(st.get(), 1, catalog);
    return sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : -1;
}

std::string bare_content(sqlite3* db, const std::string& catalog, const std::string& title)
{
    Bare st(db, "select 文章内容 from 文章管理 where 文章所属 = ? and 文章标题 = ?");
    bind_text(st.get(), 1, catalog);
    bind_text(st.get(), 2, title);
    if (sqlite3_step(st.get()) != SQLITE_ROW)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    return text ? std::string(text, std::size_t(sqlite3_column_bytes(st.get(), 0))) : std::string();
}

// One bare statement that writes the note, as the cheapest save would.
bool bare_save(sqlite3* db, const std::string& catalog, const std::string& title, const std::string& content)
{
    Bare st(db, "update 文章管理 set 文章内容 = ? where 文章所属 = ? and 文章标题 = ?");
    bind_text(st.get(), 1, content);
    bind_text(st.get(), 2, catalog);
    bind_text(st.get(), 3, title);
    return sqlite3_step(st.get()) == SQLITE_DONE;
}

// data/, config/ and skin/ with the built-in skins, as the run script lays
// the program folder out.
bool lay_out_program_folder(const QString& folder)
{
    QDir dir(folder);
    for (const char* sub : {"data", "datab", "config", "skin/s", "ico"})
        if (!dir.mkpath(QString::fromLatin1(sub)))
            return false;
    for (int n = 1; n <= 5; ++n) {
        const QString target = dir.filePath(QStringLiteral("skin/%1.she").arg(n));
        if (!QFileInfo::exists(target)
            && !QFile::copy(QStringLiteral(NOTEBOOK_SOURCE_DIR "/resources/skin/%1.she").arg(n), target))
            return false;
    }
    return true;
}

int index_of(ui::CatalogSelector* selector, const QString& name)
{
    for (int i = 0; i < selector->count(); ++i)
        if (selector->text(i) == name)
            return i;
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ui::install_font_substitutes();
    ui::install_application_font();

    QTemporaryDir temp;
    const std::optional<QString> chosen = bench::work_folder(application.arguments(), temp.path(), "bench_main_road [--keep FOLDER]");
    if (!chosen) return 2;
    const QString folder = *chosen;
    if (!lay_out_program_folder(folder)) {
        std::fprintf(stderr, "cannot lay out the program folder %s\n", qPrintable(folder));
        return 2;
    }
    const QString path = folder + QStringLiteral("/data/data.mdb");
    if (!QFileInfo::exists(path)) {
        std::printf("generating %d catalogs, %d records in %s ...\n", notebook_catalogs, notebook_records,
                    qPrintable(path));
        std::fflush(stdout);
        const auto start = Clock::now();
        if (!generate_notebook(path)) {
            std::fprintf(stderr, "cannot generate the notebook\n");
            return 2;
        }
        std::printf("generated in %.1f s, %.0f MB\n", std::chrono::duration<double>(Clock::now() - start).count(),
                    double(QFileInfo(path).size()) / (1024 * 1024));
    }

    sqlite3* bare = open_bare(path);
    if (!bare) {
        std::fprintf(stderr, "cannot open the notebook\n");
        return 2;
    }
    const std::string big = big_catalog.toStdString();
    const std::string mid = mid_catalog.toStdString();
    const std::string big_title = big_note_title.toStdString();
    const std::string original_note = bare_content(bare, big, big_title);
    if (bare_count(bare, big) != big_catalog_records || bare_count(bare, mid) != mid_catalog_records
        || original_note.size() < std::size_t(big_note_size)) {
        std::fprintf(stderr, "%s is not the generated notebook (made by an older generator?): remove it\n",
                     qPrintable(path));
        sqlite3_close(bare);
        return 2;
    }

    platform::set_program_folder(folder);
    platform::dialogs::ScriptedAnswers answers;   // a question nobody expects is a fault
    platform::dialogs::ScriptedAnswers::set_failure_reporter([](const QString& description) {
        std::printf("unexpected dialog: %s\n", qPrintable(description));
        ++faults;
    });

    std::unique_ptr<app::MainWindow> window;
    const double startup = elapsed_ms([&] { window = std::make_unique<app::MainWindow>(); });
    window->show();
    QApplication::processEvents();
    std::printf("%-40s window %9.3f ms (once, no catalog selected)\n", "start-up", startup);

    auto& controls = window->controls();
    auto* selector = controls.catalog_selector;
    auto* list = controls.record_list;
    auto& editor = window->editor();
    std::size_t sink = 0;

    // The catalog selector, from empty.
    {
        const auto times = time_both(
            50,
            [&] {
                selector->remove_all();
                list->remove_all();
            },
            [&] { window->fill_catalog_selector(); },
            [&] {
                Bare st(bare, "select 目录名称, 目录位置 from 目录管理");
                sink += read_all(st.get());
            });
        if (selector->count() != notebook_catalogs || selector->text(0) != QStringLiteral("目录0")
            || selector->text(notebook_catalogs - 1) != QStringLiteral("目录99"))
            fault("fill_catalog_selector: the catalogs are not there in position order");
        // A tenth of a millisecond: its ratio varies from run to run, so it
        // is shown but carries no goal.
        report("fill_catalog_selector (100)", times, false);
        QStringList names;
        report_part("store::catalog_names", time_part(50, [] {}, [&] { names = *store::catalog_names(window->database()); }));
        report_part("CatalogSelector::append x100", time_part(50, [&] { selector->remove_all(); }, [&] {
            for (const QString& name : names)
                selector->append(name);
        }));
    }

    // The record list, from empty, for a catalog of n records.
    auto fill_from_empty = [&](const QString& catalog, const std::string& name) {
        return time_both(
            15,
            [&] {
                list->remove_all();
                selector->set_selected(index_of(selector, catalog));
            },
            [&] { window->fill_record_list(); },
            [&] {
                Bare st(bare, "select 文章标题, 文章位置 from 文章管理 where 文章所属 = ?");
                bind_text(st.get(), 1, name);
                sink += read_all(st.get());
            });
    };
    const Times mid_fill = fill_from_empty(mid_catalog, mid);
    if (list->count() != mid_catalog_records)
        fault("fill_record_list: wrong number of records in the 1,000-record catalog");
    const Times big_fill = fill_from_empty(big_catalog, big);
    if (list->count() != big_catalog_records || list->title(0) != QStringLiteral("目录0-1")
        || list->title(big_catalog_records - 1) != QStringLiteral("目录0-10000"))
        fault("fill_record_list: the 10,000 titles are not there in position order");
    // Drawing one screenful of rows costs about half a millisecond whatever
    // the catalog holds, more than the whole 1,000-row statement: that ratio
    // is shown without a goal; the 10,000-row fill and the growth below carry
    // the goals.
    report("fill_record_list (1,000)", mid_fill, false);
    report("fill_record_list (10,000)", big_fill, true);
    {
        // Where the fill's time goes: the store's read and the list's items.
        QStringList titles;
        report_part("store::record_titles", time_part(15, [] {}, [&] {
            titles = *store::record_titles(window->database(), big_catalog);
        }));
        report_part("RecordList::append_all", time_part(15, [&] { list->remove_all(); }, [&] {
            list->append_all(titles);
        }));
        report_part("RecordList::remove_all", time_part(15, [&] {
            if (list->count() == 0)
                list->append_all(titles);
        }, [&] { list->remove_all(); }));
        list->append_all(titles);
    }

    // Filling it again while it holds the catalog: emptying the old list counts too.
    {
        const auto times = time_both(
            15, [] {}, [&] { window->fill_record_list(); },
            [&] {
                Bare st(bare, "select 文章标题, 文章位置 from 文章管理 where 文章所属 = ?");
                bind_text(st.get(), 1, big);
                sink += read_all(st.get());
            });
        report("fill_record_list (10,000 over 10,000)", times, true);
    }

    {
        // The two fills in turns, so that both see the same machine; each with
    // the drawing that follows it.
        std::vector<double> big_times, mid_times, turns;
        for (int i = 0; i <= 15; ++i) {
            double t[2] = {0, 0};
            for (int k = 0; k < 2; ++k) {
                const bool big_one = (k + i) % 2 == 0;   // the one that goes first alternates
                list->remove_all();
                selector->set_selected(index_of(selector, big_one ? big_catalog : mid_catalog));
                QApplication::processEvents();
                t[big_one ? 0 : 1] = elapsed_ms([&] {
                    window->fill_record_list();
                    QApplication::processEvents();
                });
            }
            if (i == 0)
                continue;
            big_times.push_back(t[0]);
            mid_times.push_back(t[1]);
            turns.push_back(t[1] > 0 ? t[0] / t[1] : 0);
        }
        list->remove_all();
        selector->set_selected(index_of(selector, big_catalog));
        window->fill_record_list();
        const double rows = double(big_catalog_records) / mid_catalog_records;
        const double grows = quantile(turns, 0.5);
        const double bare_grows = big_fill.bare / mid_fill.bare;
        const double limit = rows * 1.2;   // the rows, with a fifth for the noise
        const bool linear = grows < limit;
        if (!linear)
            ++goals_missed;
        std::printf("%-40s window x%6.2f (turns x%.2f-x%.2f)   bare x%6.2f   (rows x%.0f; below x%.0f, square ~%.0f)  %s\n",
                    "fill_record_list 1,000 -> 10,000", grows, quantile(turns, 0.25), quantile(turns, 0.75),
                    bare_grows, rows, limit, rows * rows, linear ? "ok" : "GROWS FASTER THAN THE ROWS");
    }

    // Loading the 1 MB note by selecting it, into an empty editor.
    const int big_row = list->count() >= 5000 && list->title(4999) == big_note_title ? 4999 : -1;
    if (big_row < 0) {
        fault("the 1 MB note is not in the record list");
    } else {
        const auto times = time_both(
            9,
            [&] {
                list->set_current_index(-1);
                editor.set_content(QString());
            },
            [&] { list->set_current_index(big_row); },
            [&] { sink += bare_content(bare, big, big_title).size(); });
        if (editor.document()->characterCount() < 100'000 || window->state().current_record_index != big_row)
            fault("load_selected_record: the 1 MB note did not arrive in the editor");
        report("load_selected_record (1 MB note)", times, false);
        // What the call and its drawing left: the rest of the note's layout.
        const double layout = elapsed_ms([&] {
            sink += std::size_t(editor.document()->documentLayout()->documentSize().height());
        });
        std::printf("  %-39s %9.3f ms\n", "then the rest of the layout (once)", layout);

        const store::RecordRef big_note{big_catalog, big_note_title, list->record_row(big_row)};
        QString content;
        report_part("store::record_content", time_part(9, [] {}, [&] {
            content = *store::record_content(window->database(), big_note);
        }));
        report_part("RichEdit::set_content", time_part(9, [&] { editor.set_content(QString()); }, [&] {
            editor.set_content(content);
        }));
        report_part("rtf::read (a document apart)", time_part(9, [] {}, [&] {
            QTextDocument document;
            document.setUndoRedoEnabled(false);
            document.setLayoutEnabled(false);
            platform::rtf::read(content, &document);
        }));
        list->set_current_index(-1);
        editor.set_content(QString());
        list->set_current_index(big_row);
    }

    // Saving it after a small edit. The bare side writes what the window
    // writes, taking turns between two versions as the edits do.
    if (big_row >= 0) {
        int turn = 0;
        const std::string written = editor.content().toStdString();
        const std::string other = written + " ";
        int bare_turn = 0;
        const auto times = time_both(
            9,
            [&] {
                QTextCursor cursor(editor.document());
                cursor.movePosition(QTextCursor::End);
                if (++turn % 2)
                    cursor.insertText(QStringLiteral("x"));
                else
                    cursor.deletePreviousChar();
                if (!editor.modified())
                    fault("the edit did not set the modified flag");
            },
            [&] {
                if (!window->save_record())
                    fault("save_record failed");
            },
            [&] {
                if (!bare_save(bare, big, big_title, ++bare_turn % 2 ? other : written))
                    fault("the bare save failed");
            });
        if (editor.modified())
            fault("save_record left the modified flag set");
        QTextCursor(editor.document()).insertText(QStringLiteral("y"));
        if (!window->save_record() || bare_content(bare, big, big_title) != editor.content().toStdString())
            fault("save_record: the stored note is not the editor's content");
        report("save_record (1 MB note)", times, false);
        QString content;
        report_part("RichEdit::content", time_part(9, [] {}, [&] { content = editor.content(); }));
        std::printf("  %-39s %9.3f MB (generated as %.3f MB)\n", "the note as the editor writes it",
                    double(content.size()) / (1024 * 1024), double(original_note.size()) / (1024 * 1024));
        const store::RecordRef big_note{big_catalog, big_note_title, list->record_row(big_row)};
        report_part("store::save_content", time_part(9, [] {}, [&] {
            if (!store::save_content(window->database(), big_note, content, QStringLiteral("2024-02-02 10:00:00")))
                fault("store::save_content failed");
        }));
    }

    if (!answers.messages().isEmpty())
        for (const QString& text : answers.messages()) {
            std::printf("message shown: %s\n", qPrintable(text));
            ++faults;
        }
    answers.forget();

    window->state().floating_mode = 0;
    window.reset();
    // Put the generated note back, so that a kept notebook times the same next run.
    if (!bare_save(bare, big, big_title, original_note))
        fault("cannot put the generated 1 MB note back");
    sqlite3_close(bare);
    platform::set_program_folder(QString());
    std::printf("(%zu)\n", sink % 10);
    if (faults > 0)
        return 2;
    return goals_missed == 0 ? 0 : 1;
}
