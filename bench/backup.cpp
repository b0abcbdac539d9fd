// The backup (数据备份) of a notebook of about 300 MB: the program's backup,
// which proves the notebook as a restore would (integrity check) before it
// packs it, against packing the same file alone, as the backup did before.
// The two sides run in turns and are timed on CPU time; wall time is printed
// beside it.
//
// Goal: the backup costs at most 1.5x packing alone.
//
// Usage: bench_backup [--keep FOLDER]   (FOLDER keeps the generated notebook)
#include "interleaved.h"
#include "notebook_generator.h"

#include "platform/database/database.h"
#include "platform/zip/zip_archive.h"
#include "tools/backup_files.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

using namespace bench;

namespace {

constexpr int notes = 3000;
constexpr int note_size = 100 * 1024;   // 3,000 notes of 100 KB: about 300 MB

bool generate(const QString& path)
{
    return write_generated_notebook(path, [](sqlite3* db) {
        if (!insert_catalogs(db, {"日记"}))
            return false;
        Bare insert(db, insert_record_with_note);
        QRandomGenerator random(7);
        for (int i = 1; i <= notes; ++i) {
            sqlite3_reset(insert.get());
            bind_text(insert.get(), 1, "日记");
            bind_text(insert.get(), 2, std::to_string(i));
            bind_text(insert.get(), 3, rtf_note(random, note_size));
            bind_text(insert.get(), 4, "日记-" + std::to_string(i));
            bind_text(insert.get(), 5, "2024-01-01 10:00:00");
            bind_text(insert.get(), 6, "2024-01-01 10:00:00");
            if (!insert.done())
                return false;
        }
        return true;
    });
}

// The main window's side of a backup: its one connection on the notebook.
class Host : public tools::BackupHost {
public:
    explicit Host(QString notebook) : notebook_(std::move(notebook)) { db_.open(notebook_, notebook_key); }
    QString database_file() const override { return notebook_; }
    bool open_with_notebook_password(platform::Database& db, const QString& path) const override
    {
        return db.open(path, notebook_key);
    }
    bool write_rebuilt_notebook(const QString&, const std::function<void()>&) const override { return false; }
    bool notebook_is_open() const override { return db_.is_open(); }
    bool release_database() override { return db_.close(); }
    bool reopen_database(bool) override { return db_.open(notebook_, notebook_key); }
    bool pass_login_gate() override { return true; }
    void clear_main_window() override {}
    void fill_catalog_selector() override {}

private:
    QString notebook_;
    platform::Database db_;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir temp;
    const std::optional<QString> chosen = bench::work_folder(application.arguments(), temp.path(), "bench_backup [--keep FOLDER]");
    if (!chosen) return 2;
    const QString folder = *chosen;
    QDir().mkpath(folder + QStringLiteral("/data"));
    QDir().mkpath(folder + QStringLiteral("/datab"));
    const QString notebook = folder + QStringLiteral("/data/data.mdb");
    if (!QFileInfo::exists(notebook)) {
        std::printf("generating %d notes of %d KB in %s ...\n", notes, note_size / 1024, qPrintable(notebook));
        std::fflush(stdout);
        if (!generate(notebook)) {
            std::fprintf(stderr, "cannot generate the notebook\n");
            return 2;
        }
    }
    std::printf("notebook %.0f MB\n", double(QFileInfo(notebook).size()) / (1024 * 1024));

    Host host(notebook);
    if (!host.notebook_is_open()) {
        std::fprintf(stderr, "cannot open the notebook\n");
        return 2;
    }
    const QString ours_archive = folder + QStringLiteral("/datab/ours.ewd");
    const QString bare_archive = folder + QStringLiteral("/datab/bare.ewd");
    int faults = 0;
    QElapsedTimer wall;
    std::vector<double> ours_wall, bare_wall;
    const Ratio r = interleaved(
        4,
        [&] {
            wall.start();
            if (tools::backup::back_up(host, ours_archive) != tools::backup::Outcome::succeeded)
                ++faults;
            ours_wall.push_back(double(wall.elapsed()));
        },
        [&] {
            wall.start();
            // The backup before: the connection closed, the file packed, the connection opened again.
            host.release_database();
            if (platform::zip::pack_file(notebook, bare_archive, QStringLiteral("data.mdb")) != platform::zip::Status::ok)
                ++faults;
            host.reopen_database(false);
            bare_wall.push_back(double(wall.elapsed()));
        });
    bool missed = faults > 0;
    if (faults)
        std::printf("%d backups failed\n", faults);
    print_ratio("backup of 300 MB / packing alone (CPU)", r, 1.5, &missed);
    std::printf("%-52s ours %9.0f ms  bare %9.0f ms  ratio %6.2f (wall, medians)\n", "backup of 300 MB / packing alone",
                quantile(ours_wall, 0.5), quantile(bare_wall, 0.5), quantile(ours_wall, 0.5) / quantile(bare_wall, 0.5));
    return missed ? 1 : 0;
}
