// Start-up, the restore of the last visit, and shutdown.
#include "app/main_window.h"
#include "app/controls.h"
#include "app/texts.h"
#include "platform/clock/clock.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ini/ini_file.h"
#include "platform/program_folder/program_folder.h"
#include "platform/rich_edit/rich_edit.h"
#include "platform/skin_engine/skin_engine.h"
#include "shell/skins.h"
#include "shell/transparency.h"
#include "store/config.h"
#include "store/records.h"
#include "store/notebook.h"
#include "ui/progress_window.h"

#include <QGuiApplication>
#include <QScreen>

#include <optional>

namespace app {

namespace {
namespace keys = store::settings;

// The smallest client area in which the main window's controls still fit.
constexpr int min_client_width = 320;
constexpr int min_client_height = 240;

// A stored outer size is used only when the controls fit in it and it fits
// on some screen; anything else (a sliver, a negative or huge number, text)
// leaves the designed size.
bool sensible_window_size(long long width, long long height)
{
    if (width - MainWindow::frame_width < min_client_width || height - MainWindow::frame_height < min_client_height)
        return false;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize size = screen->size();
        if (width <= size.width() && height <= size.height())
            return true;
    }
    return false;
}
} // namespace

void MainWindow::run_startup()
{
    apply_startup_settings();
    open_database();
    show_login_if_enabled();
    // Nothing is written to the notebook before the gate has passed.
    if (state_.login_passed != 0)
        build_missing_indexes();
    apply_editor_defaults();
    remove_backup_leftovers();
    fill_catalog_selector();
    restore_last_visit();
    editor_->clear_modified();
}

void MainWindow::apply_startup_settings()
{
    state_.current_record_index = -1;
    state_.move_repeat = 1;
    state_.login_passed = 1;
    // A settings file over the size cap is neither read nor written: said once.
    if (store::config_too_large())
        platform::dialogs::message(this, texts::config_too_large + store::config_file());

    QFont font = ui_.catalog_selector->font();
    font.setPointSize(9);
    ui_.catalog_selector->setFont(font);
    ui_.catalog_selector->set_selection_field_height(16);
    ui_.status_bar->set_text(3, texts::date_prefix + platform::clock::date_text());

    const QString skin = store::config_text(keys::skin);
    if (skin.size() == 1 && skin.at(0).unicode() < 0x80) {
        SkinH_AttachEx(platform::in_program_folder(QStringLiteral("skin/") + skin + QStringLiteral(".she")), nullptr);
    } else if (SkinH_AttachEx(skin, nullptr) != 0) {
        shell::apply_skin_2();
    }

    SkinH_SetAero(store::config_int(keys::skin_effects) == 1 ? 1 : 0);

    const long long t = store::config_int(keys::transparency);
    // A hand-edited value above the slider's 200 counts as 200.
    const int alpha = shell::alpha_for_stored_transparency(t);
    SkinH_SetWindowAlpha(this, alpha);
    SkinH_SetMenuAlpha(alpha);

    int width = design_width;
    int height = design_height;
    if (store::config_int(keys::keep_window_size) == 1) {
        const long long kd = store::config_int(keys::window_width, QString::number(design_width));
        const long long gd = store::config_int(keys::window_height, QString::number(design_height));
        if (sensible_window_size(kd, gd)) {
            width = static_cast<int>(kd);
            height = static_cast<int>(gd);
        }
    }
    // Set after the skin, whose style changes the height of the menu bar
    // that the window holds above its client area.
    set_outer_size(width, height);

    if (store::config_int(keys::floating_icon) == 1)
        open_floating_icon_window();
}

void MainWindow::open_database()
{
    const QString key = store::database_password();
    // The key opens the file; the three tables with their columns make it a
    // notebook. Only a notebook is ever written to (its missing indexes, once
    // the login gate has passed).
    notebook_opened();
    if (!db_.open(store::notebook_file(), key)
        || !store::has_notebook_schema(db_)) {
        db_.close();
        platform::dialogs::message(this, texts::database_open_failed);
        // A damaged file (not a missing, locked or foreign one) has a way back.
        report_damage_if_found();
    }
}

void MainWindow::build_missing_indexes()
{
    if (!db_.is_open())
        return;
    // The progress window is made only when an index is missing, which an
    // ordinary start never finds.
    std::optional<ui::ProgressWindow> progress;
    store::ensure_indexes(db_, [this, &progress](int built, int missing) {
        if (!progress)
            progress.emplace(this);
        progress->show_progress(built, missing);
    });
}

void MainWindow::close_database() { db_.close(); }

void MainWindow::restore_last_visit()
{
    const QString catalog = store::config_text(keys::last_catalog);
    const QString title = store::config_text(keys::last_record);
    const long long caret = store::config_int(keys::last_caret);
    editor_->clear_modified();

    auto* selector = ui_.catalog_selector;
    if (const int found = selector->findText(catalog); found >= 0) {
        selector->set_selected(found);
        fill_record_list();
    }
    auto* list = ui_.record_list;
    if (const int row = list->index_of(title); row >= 0) {
        editor_->clear_modified();
        // Selecting the record loads its content.
        list->set_current_index(row);
        editor_->clear_modified();
        list->scroll_to(row);
    }
    editor_->setFocus();
    editor_->set_selection(static_cast<int>(std::clamp<long long>(caret, 0, INT_MAX)), 0);
    editor_->clear_modified();
    state_.current_record_index = list->current_index();
    const int selected = list->current_index();
    set_status_position(selected >= 0 ? list->title(selected) : QString());
}

void MainWindow::quit_if_login_failed()
{
    if (state_.login_passed != 0)
        return;
    if (const QScreen* screen = this->screen())
        move(screen->geometry().width(), screen->geometry().height());
    deleteLater();
}

bool MainWindow::shut_down_or_hide()
{
    // A title being typed in place is settled first, as Enter would: stored,
    // or refused with the rename's own message.
    ui_.record_list->end_edit();
    if (state_.floating_mode == 1) {
        hide();
        return false;
    }
    stop_move_repeat();
    if (store::config_int(keys::keep_window_size) == 1)
        store::write_config_all({{keys::window_width, QString::number(outer_width())},
                                    {keys::window_height, QString::number(outer_height())}});
    // Without an open notebook there is no place to come back to: the last
    // visit stored before stays for when the notebook opens again. The visit
    // is stored whole or not at all (a title the file cannot hold keeps the
    // old one, caret included).
    if (db_.is_open()) {
        const int selected = ui_.record_list->current_index();
        store::write_config_all(
            {{keys::last_catalog, ui_.catalog_selector->selected_text()},
             {keys::last_record, selected >= 0 ? ui_.record_list->title(selected) : QString()},
             {keys::last_caret, QString::number(editor_->selection_start())}});
    }

    // A close that cannot store the edits keeps the window open with them.
    if (ask_save_prompt() == SavePrompt::save_failed)
        return false;
    editor_->clear_modified();
    close_database();
    return true;
}

} // namespace app
