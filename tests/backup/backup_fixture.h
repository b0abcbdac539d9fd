#pragma once
// The real main window on a real notebook with a few catalogs and records,
// a record open with unsaved edits, and what the backup tests look at: the
// window's visible state, the notebook's bytes, archives made to order.
#include "app/app_fixture.h"
#include "app/backup_link.h"
#include "platform/rich_edit/rich_edit.h"
#include "tools/backup_window.h"
#include "zip/zip_builder.h"
#include "zip/zip_test_support.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace backup_test {

inline const QString key = QStringLiteral("torvek5381..");

// What the user sees of the main window.
struct View {
    QStringList catalogs;
    int selected_catalog = -1;
    QStringList records;
    int current_record = -1;
    int current_record_index = -1;
    QString editor_text;
    bool modified = false;
    bool operator==(const View&) const = default;
};

inline void PrintTo(const View& v, std::ostream* out)
{
    *out << "catalogs [" << v.catalogs.join(',').toStdString() << "] selected " << v.selected_catalog << " records ["
         << v.records.join(',').toStdString() << "] current " << v.current_record << "/" << v.current_record_index
         << " editor \"" << v.editor_text.toStdString() << "\"" << (v.modified ? " modified" : "");
}

class BackupTest : public test_support::AppTest {
protected:
    BackupTest()
    {
        seed_catalogs({"日记", "工作"});
        seed_records({{"日记", "1", "A", rtf_of("alpha")},
                      {"日记", "2", "B", rtf_of("beta")},
                      {"工作", "1", "T", rtf_of("work")}});
    }
    ~BackupTest() override
    {
        backup_window_.reset();
        host_.reset();
    }

    // Starts the main window on 日记 > B with unsaved edits in the editor.
    void start_editing()
    {
        start();
        choose_catalog(QStringLiteral("日记"));
        choose_record(1);
        type_text(QStringLiteral(" unsaved"));
        ASSERT_TRUE(window().editor().modified());
    }

    app::MainWindowBackupHost& host()
    {
        if (!host_)
            host_ = std::make_unique<app::MainWindowBackupHost>(window());
        return *host_;
    }
    // The backup window as open_backup_window makes it (built directly, so a
    // test drives it without a nested event loop).
    tools::BackupWindow& backup_window()
    {
        if (!backup_window_)
            backup_window_ = std::make_unique<tools::BackupWindow>(host(), &window());
        return *backup_window_;
    }
    // Before the main window is made anew: the backup window and the host
    // stood for the old one.
    void forget_backup_window()
    {
        backup_window_.reset();
        host_.reset();
    }
    void back_up_to(const QString& path)
    {
        backup_window().path_field->setText(path);
        QTest::mouseClick(backup_window().start_button, Qt::LeftButton);
    }

    View view()
    {
        auto& c = window().controls();
        View v;
        for (int i = 0; i < c.catalog_selector->count(); ++i)
            v.catalogs << c.catalog_selector->text(i);
        v.selected_catalog = c.catalog_selector->selected_index();
        for (int i = 0; i < c.record_list->count(); ++i)
            v.records << c.record_list->title(i);
        v.current_record = c.record_list->current_index();
        v.current_record_index = window().state().current_record_index;
        v.editor_text = editor_text();
        v.modified = window().editor().modified();
        return v;
    }

    QString database() const { return folder.file(QStringLiteral("data/data.mdb")); }
    QByteArray database_bytes() const { return zip_test::read_file(database()); }

    // An archive at datab/<name> whose only entry data.mdb holds `bytes`.
    QString archive_holding(const QByteArray& bytes, const QString& name = QStringLiteral("made.ewd"))
    {
        const QString path = folder.file(QStringLiteral("datab/") + name);
        zip_test::write_file(path, zip_test::build_zip({entry("data.mdb", bytes)}));
        return path;
    }
    QString archive_of(const QList<zip_test::RawEntry>& entries, const QString& name = QStringLiteral("made.ewd"))
    {
        const QString path = folder.file(QStringLiteral("datab/") + name);
        zip_test::write_file(path, zip_test::build_zip(entries));
        return path;
    }
    static zip_test::RawEntry entry(const QByteArray& name, const QByteArray& data)
    {
        zip_test::RawEntry e;
        e.name = name;
        e.data = data;
        e.deflate = true;
        return e;
    }

    // Packs the notebook as seeded into datab/good.ewd with the program's own
    // packer, then damages the live file beyond use.
    void archive_notebook_then_damage_it(QString* archive)
    {
        test_support::TempFolder scratch;
        const QString copy = scratch.file(QStringLiteral("good.mdb"));
        ASSERT_TRUE(QFile::copy(database(), copy));
        *archive = folder.file(QStringLiteral("datab/good.ewd"));
        ASSERT_EQ(platform::zip::pack_file(copy, *archive, QStringLiteral("data.mdb")), platform::zip::Status::ok);
        zip_test::write_file(database(), "damaged beyond use");
    }

    // Answers the restore's question and open dialog, and runs it.
    void restore_from(const QString& archive)
    {
        answers.answer_yes_no(true);
        answers.answer_file(archive);
        window().restore_backup();
    }

    // Picks 日记 > A (dropping unsaved edits), edits and saves it: true when
    // the edit is stored without any message. Forgets the answers' record.
    bool save_works()
    {
        if (window().editor().modified())
            answers.answer_yes_no(false);
        choose_catalog(QStringLiteral("日记"));
        choose_record(0);
        answers.forget();
        type_text(QStringLiteral(" saved"));
        window().save_record_from_file_menu();
        return answers.messages().isEmpty()
               && content_of(QStringLiteral("日记"), QStringLiteral("A")).contains(QStringLiteral("alpha saved"));
    }

private:
    std::unique_ptr<app::MainWindowBackupHost> host_;
    std::unique_ptr<tools::BackupWindow> backup_window_;
};

} // namespace backup_test
