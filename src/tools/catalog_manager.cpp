// The catalog manager's operations: each button changes 目录管理 (and, for
// delete and rename, 文章管理) at once, refills the list, selects the catalog
// it worked on and lets the main window follow. A catalog is the row that the
// list showed when the user picked it, so of two catalogs that share a name
// each is changed alone.
#include "tools/catalog_manager.h"
#include "tools/read_failure.h"
#include "tools/catalog_list.h"
#include "ui/face_button.h"

#include "platform/dialogs/dialogs.h"
#include "store/catalogs.h"
#include "ui/busy_cursor.h"

#include <QLineEdit>

#include <utility>

namespace tools {

namespace {
const QString add_duplicate = QStringLiteral("输入的目录已存在");
const QString add_failed = QStringLiteral("添加目录失败请检查数据库");
const QString delete_question = QStringLiteral("如果继续删除 本目录下的 数据将全部删除 是否继续");
const QString delete_failed = QStringLiteral("删除目录失败请检查数据库");
const QString rename_duplicate = QStringLiteral("要修改的名称与其他目录重复");
const QString rename_failed = QStringLiteral("修改目录名称失败请检查数据库");
const QString move_failed = QStringLiteral("移动目录失败请检查数据库");
// Another program changed the picked catalog while the window was open.
const QString catalog_gone = QStringLiteral("所选目录已被修改或删除 请重新选择");
} // namespace

CatalogManager::CatalogManager(platform::Database& db, std::function<void()> resync_main_window,
                               QWidget* parent)
    : QDialog(parent), db_(db), resync_main_window_(std::move(resync_main_window))
{
    build_controls();
    wire_controls();
    init_catalog_manager();
}

void CatalogManager::wire_controls()
{
    connect(catalog_list, &CatalogList::current_item_became, this, [this](int) { show_catalog_name(); });
    connect(add_button, &QAbstractButton::clicked, this, &CatalogManager::add_catalog);
    connect(delete_button, &QAbstractButton::clicked, this, &CatalogManager::delete_catalog);
    connect(rename_button, &QAbstractButton::clicked, this, &CatalogManager::rename_catalog);
    connect(up_button, &QAbstractButton::clicked, this, &CatalogManager::move_catalog_up);
    connect(down_button, &QAbstractButton::clicked, this, &CatalogManager::move_catalog_down);
}


void CatalogManager::init_catalog_manager() { fill_catalog_list(); }

void CatalogManager::fill_catalog_list()
{
    catalog_list->remove_all();
    const std::optional<store::CatalogRows> catalogs = store::catalog_rows(db_);
    if (!catalogs) {
        report_failed_read(this, db_);
        return;
    }
    for (qsizetype i = 0; i < catalogs->names.size(); ++i)
        catalog_list->append(catalogs->names[i], catalogs->rows.value(i));
}

store::CatalogRef CatalogManager::catalog_at(int index) const
{
    return {catalog_list->name(index), catalog_list->catalog_row(index)};
}

bool CatalogManager::changed(store::CatalogChange outcome, const QString& failed_message)
{
    switch (outcome) {
    case store::CatalogChange::done:
        return true;
    case store::CatalogChange::gone:
        platform::dialogs::message(this, catalog_gone);
        // Both windows show what the notebook holds now, nothing picked.
        fill_catalog_list();
        resync_main_window_();
        return false;
    case store::CatalogChange::failed:
        break;
    }
    platform::dialogs::message(this, failed_message);
    return false;
}

void CatalogManager::show_catalog_name()
{
    const int index = catalog_list->current_index();
    if (index >= 0)
        name_field->setText(catalog_list->name(index));
}

void CatalogManager::add_catalog()
{
    const QString name = name_field->text();
    if (name.isEmpty())
        return;
    const std::optional<bool> exists = store::catalog_exists(db_, name);
    if (!exists) {
        report_failed_read(this, db_);
        return;
    }
    if (*exists) {
        platform::dialogs::message(this, add_duplicate);
        return;
    }
    if (!store::append_catalog(db_, name)) {
        platform::dialogs::message(this, add_failed);
        return;
    }
    fill_catalog_list();
    catalog_list->set_current_index(catalog_list->count() - 1);
    resync_main_window_();
}

void CatalogManager::delete_catalog()
{
    const int index = catalog_list->current_index();
    if (index < 0)
        return;
    if (!platform::dialogs::ask_yes_no(this, delete_question))
        return;
    const store::CatalogRef catalog = catalog_at(index);
    const int a = index + 1;
    // A catalog of thousands of notes takes a while to delete.
    if (!changed(ui::while_busy([&] { return store::delete_catalog(db_, catalog); }), delete_failed))
        return;
    const ui::BusyCursor busy;
    fill_catalog_list();
    // The catalog that followed the deleted one, or else the new last one.
    const int count = catalog_list->count();
    catalog_list->set_current_index(count >= a ? a - 1 : count - 1);
    if (count == 0)
        name_field->clear();
    resync_main_window_();
}

void CatalogManager::rename_catalog()
{
    const int index = catalog_list->current_index();
    if (index < 0)
        return;
    const store::CatalogRef catalog = catalog_at(index);
    const QString new_name = name_field->text();
    // An empty name could never be told apart in the lists.
    if (new_name.isEmpty() || new_name == catalog.name)
        return;
    const std::optional<bool> exists = store::catalog_exists(db_, new_name);
    if (!exists) {
        report_failed_read(this, db_);
        return;
    }
    if (*exists) {
        platform::dialogs::message(this, rename_duplicate);
        return;
    }
    // Moving the records of a large catalog takes a while.
    if (!changed(ui::while_busy([&] { return store::rename_catalog(db_, catalog, new_name); }), rename_failed))
        return;
    const ui::BusyCursor busy;
    fill_catalog_list();
    catalog_list->set_current_index(index);
    resync_main_window_();
}

void CatalogManager::swap_with(int index, int neighbour)
{
    // Item i is stored at position i + 1: the two catalogs trade positions.
    if (!changed(store::swap_catalog_positions(db_, catalog_at(neighbour), index + 1, catalog_at(index), neighbour + 1),
                 move_failed))
        return;
    fill_catalog_list();
    catalog_list->set_current_index(neighbour);
    resync_main_window_();
}

void CatalogManager::move_catalog_up()
{
    const int index = catalog_list->current_index();
    if (index < 1)
        return;
    swap_with(index, index - 1);
}

void CatalogManager::move_catalog_down()
{
    const int index = catalog_list->current_index();
    if (index < 0 || index > catalog_list->count() - 2)
        return;
    swap_with(index, index + 1);
}

} // namespace tools
