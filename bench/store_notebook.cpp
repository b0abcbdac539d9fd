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

    sqlite3_stmt* cat = nullptr;
    if (sqlite3_prepare_v2(db, "insert into 目录管理(目录位置, 目录名称) values(?, ?)", -1, &cat, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    for (std::size_t c = 0; c < catalogs.size() && ok; ++c) {
        bind_text(cat, 1, std::to_string(c + 1));
        bind_text(cat, 2, catalogs[c]);
        ok = sqlite3_step(cat) == SQLITE_DONE;
        sqlite3_reset(cat);
    }
    sqlite3_finalize(cat);

    sqlite3_stmt* rec = nullptr;
    if (!ok || sqlite3_prepare_v2(db, "insert into 文章管理(文章所属, 文章位置, 文章内容, 文章标题, 建立时间, 修改时间) "
                                      "values(?, ?, ?, ?, ?, ?)", -1, &rec, nullptr) != SQLITE_OK)
        return false;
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
