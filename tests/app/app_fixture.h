#pragma once
// A program folder in a temporary folder with a real notebook, the built-in
// skins and a settings file, and the real main window started on it. Message
// boxes and file dialogs are answered by the scripted stand-in.
#include "app/main_window.h"
#include "app/controls.h"
#include "platform/database/database.h"
#include "platform/dialogs/dialogs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <memory>

namespace test_support {

struct SeedRecord {
    QString catalog;
    QString position;
    QString title;
    QString content;  // empty: NULL
};

class AppTest : public ::testing::Test {
protected:
    AppTest();
    ~AppTest() override;

    // Catalogs at positions 1..n in the given order.
    void seed_catalogs(const QStringList& names);
    void seed_records(const QList<SeedRecord>& records);
    // Records r1..rn at positions 1..n with the plain texts "body 1".."body n".
    void seed_numbered(const QString& catalog, int n);
    // A one-paragraph note as the rich-edit control writes it.
    static QString rtf_of(const QString& text);
    // The catalog's stored records as "title@position", in position order.
    QStringList stored_positions(const QString& catalog);
    void set_setting(const QString& section, const QString& key, const QString& value);
    QString setting(const QString& section, const QString& key) const;

    app::MainWindow& start();
    // Closes the window as the user would; true when it closed.
    bool close_window();
    app::MainWindow& window() { return *window_; }

    // What is stored, read through the fixture's own connection (not the
    // window's), so only what the program committed to the file shows.
    QString stored(const QString& sql, const QStringList& params = {}, int column = 1);
    QString content_of(const QString& catalog, const QString& title);
    QString modified_time_of(const QString& catalog, const QString& title);
    // Changes the stored notebook behind the program's back (as another
    // program might), through the fixture's connection.
    void change_stored(const QString& sql, const QStringList& params = {}) { execute(sql, params); }
    // Makes every later update or delete of 文章管理 fail.
    void refuse_writes();
    // Logs every later update or delete of a 文章管理 row; record_writes()
    // returns the rows written since its last call, as "update 3",
    // "delete 2", in order.
    void log_record_writes();
    QStringList record_writes();

    // The user picks a catalog / a record as with the mouse.
    void choose_catalog(const QString& name);
    void choose_record(int index);
    // Types text at the end of the editor, as the keyboard would.
    void type_text(const QString& text);
    QString editor_text();
    // The titles the record list shows, in list order.
    QStringList record_titles();
    // Edits the title of row in place and ends the edit with Enter.
    void rename_in_place(int row, const QString& text);

    TempFolder folder;
    platform::dialogs::ScriptedAnswers answers;
    std::unique_ptr<app::MainWindow> window_;

private:
    void execute(const QString& sql, const QStringList& params = {});
    void seed_record(const SeedRecord& record);
    // The fixture's one connection to data/data.mdb, opened on first use and
    // opened again when the file was replaced (a restore, say). Null when the
    // file cannot be opened.
    platform::Database* notebook();

    platform::Database db_;
    unsigned long long db_file_id_[2] = {0, 0};   // device and inode of the file db_ opened
};

} // namespace test_support
