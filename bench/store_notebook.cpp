#include "store_notebook.h"

#include "notebook_generator.h"
#include "store/notebook.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QRandomGenerator>

#include <string>
#include <vector>

namespace bench {

namespace {

bool insert_rows(sqlite3* db)
{
    std::vector<std::string> catalogs{store_delete_catalog.toStdString()};
    for (int c = 0; c < 15; ++c)
        catalogs.push_back(QStringLiteral("其他%1").arg(c).toStdString());
    catalogs.push_back(store_big_catalog.toStdString());

    sqlite3_stmt* rec = nullptr;
    if (!insert_catalogs(db, catalogs)
        || sqlite3_prepare_v2(db, insert_record_with_note, -1, &rec, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    auto insert = [&](const std::string& catalog, int position, const std::string& title, const std::string& note) {
        bind_text(rec, 1, catalog);
        bind_text(rec, 2, std::to_string(position));
        bind_text(rec, 3, note);
        bind_text(rec, 4, title);
        bind_text(rec, 5, "2026-01-01 10:00:00");
        bind_text(rec, 6, "2026-01-01 10:00:00");
        const bool done = sqlite3_step(rec) == SQLITE_DONE;
        sqlite3_reset(rec);
        return done;
    };
    QRandomGenerator random(5381);
    // Every fourth row goes to 删除 (5,000), the others round the fifteen.
    std::vector<int> next(catalogs.size(), 1);
    for (int i = 0; i < store_records - 1 && ok; ++i) {
        const std::size_t c = i % 4 == 0 ? 0 : 1 + std::size_t(i - i / 4 - 1) % 15;
        const int position = next[c]++;
        ok = insert(catalogs[c], position, catalogs[c] + "-" + std::to_string(position),
                    rtf_note(random, store_note_size));
    }
    ok = ok && insert(catalogs.back(), 1, store_big_title.toStdString(), rtf_note(random, store_big_note_size));
    sqlite3_finalize(rec);
    return ok;
}

} // namespace

bool generate_store_notebook(const QString& path) { return write_generated_notebook(path, insert_rows); }

} // namespace bench
