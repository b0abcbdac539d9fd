// The record search's operations: list the records whose title contains the
// search text, and send the selected one to the main window.
#include "tools/record_search.h"
#include "tools/read_failure.h"
#include "tools/search_result_list.h"

#include "platform/dialogs/dialogs.h"
#include "store/records.h"
#include "ui/busy_cursor.h"
#include "ui/face_button.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace tools {

const QString RecordSearch::nothing_found = QStringLiteral("未搜到您要搜索的内容");

namespace {
constexpr int enter_key = 13;
constexpr int escape_key = 27;

// The key code a Windows program would see for the keys that matter here.
int key_code(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return enter_key;
    case Qt::Key_Escape: return escape_key;
    default: return 0;
    }
}
} // namespace

RecordSearch::RecordSearch(const platform::Database& db, ShowResult show_in_main_window, QWidget* parent)
    : QDialog(parent), db_(db), show_in_main_window_(std::move(show_in_main_window))
{
    build_controls();
    wire_controls();
}

void RecordSearch::wire_controls()
{
    search_field->installEventFilter(this);
    connect(search_button, &QAbstractButton::clicked, this, &RecordSearch::search_records);
    connect(show_button, &QAbstractButton::clicked, this, &RecordSearch::show_search_result);
    connect(quit_button, &QAbstractButton::clicked, this, &RecordSearch::close_record_search);
}

bool RecordSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == search_field && event->type() == QEvent::KeyPress
        && search_records_on_enter(key_code(static_cast<QKeyEvent*>(event))))
        return true;
    return QDialog::eventFilter(watched, event);
}

void RecordSearch::keyPressEvent(QKeyEvent* event)
{
    // Esc is the window's rule (set_up_dialog). Enter anywhere else runs no
    // button: the buttons are never default.
    if (key_code(event) == enter_key) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool RecordSearch::search_records_on_enter(int key)
{
    if (key != enter_key)
        return false;
    search_records();
    return true;
}

bool RecordSearch::close_record_search_on_escape(int key)
{
    if (key != escape_key)
        return false;
    close_record_search();
    return true;
}

void RecordSearch::search_records()
{
    result_list->remove_all();
    const bool read = ui::while_busy([this] {
        std::optional<store::FoundRecords> found = store::find_records(db_, search_field->text());
        if (found)
            result_list->append_all(std::move(*found));
        return found.has_value();
    });
    if (!read) {
        report_failed_read(this, db_);
        search_field->setFocus();
        return;
    }
    if (result_list->count() == 0) {
        // Parented to this window, so the box stands above it; the focus comes back after.
        platform::dialogs::message(this, nothing_found);
        search_field->setFocus();
    }
}

void RecordSearch::show_search_result()
{
    const int index = result_list->selected_index();
    if (index < 0)
        return;
    const QString catalog = result_list->text(index, SearchResultList::catalog_column);
    const QString title = result_list->text(index, SearchResultList::title_column);
    ui::while_busy([&] { show_in_main_window_(catalog, title); });
}

void RecordSearch::close_record_search() { reject(); }

} // namespace tools
