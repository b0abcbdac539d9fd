#pragma once
// The main window: owns the controls, the one database connection and the
// shared values. Its handlers live in files by concern (start-up, load and
// save, new and delete, rename and properties, moves, layout); this class
// only holds them together and wires them to the controls.
#include "app/shared_state.h"
#include "platform/database/database.h"
#include "tools/read_failure.h"
#include "ui/main_window_ui.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace platform { class RichEdit; }
namespace store { struct RecordRef; }

namespace app {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs the start-up sequence (the window's created
    // event); the window is not shown yet.
    MainWindow();
    ~MainWindow() override;

    // Outer size as the settings store it: the client size plus a fixed frame allowance.
    static constexpr int frame_width = 7;
    static constexpr int frame_height = 54;
    static constexpr int design_width = 760;
    static constexpr int design_height = 569;
    int outer_width() const;
    int outer_height() const;
    void set_outer_size(int width, int height);
    int client_width() const;
    int client_height() const;

    ui::MainWindowUi& controls() { return ui_; }
    platform::RichEdit& editor() { return *editor_; }
    platform::Database& database() { return db_; }
    SharedState& state() { return state_; }

    // Start-up, last visit and shutdown.
    void run_startup();
    void apply_startup_settings();
    void open_database();
    // Creates the indexes that the open notebook lacks (a notebook written
    // elsewhere), behind a progress window; nothing when none is missing.
    void build_missing_indexes();
    void close_database();
    void show_login_if_enabled();
    void apply_editor_defaults();
    bool open_floating_icon_window();
    void restore_last_visit();
    void quit_if_login_failed();
    bool shut_down_or_hide();   // false: the close is refused

    // Catalog selector and record list.
    void fill_catalog_selector();
    void fill_record_list();
    void load_selected_catalog();

    // Record load and save.
    SavePrompt ask_save_prompt();
    bool save_record();
    void save_record_from_file_menu();
    void save_record_from_record_menu();
    void load_selected_record();
    bool offer_save_on_catalog_dropdown();  // false: the change of catalog does not happen
    // Asked before the record list's selection moves to another item, by
    // whatever hand: the save prompt once; false (stay) when the save failed.
    bool may_leave_record();

    // After a read or a write of the notebook failed. When the connection
    // found the file damaged, the notebook is rebuilt from its tables behind
    // the progress window (its indexes are derived data): true, and the
    // caller runs its step again. False otherwise: no damage, or tables that
    // do not read whole either; such a notebook is left as it is (the
    // connection writes nothing more to it) and is not tried again until it
    // is opened anew.
    bool rebuild_damaged_notebook();
    // A read of the notebook (a store function giving std::optional), run
    // again after such a rebuild. A read that still fails is told and gives
    // no value; nothing is to be shown in its place.
    template <typename Read>
    auto read_notebook(Read read) -> decltype(read());
    // A write likewise: run again after a rebuild. False when it still fails;
    // the caller says so, and a damaged notebook is named after it.
    bool write_notebook(const std::function<bool()>& write);
    void report_damage_if_found();
    // Whether the editor stands for a record that could not be read: it is
    // empty and read-only then, and nothing is ever saved from it.
    bool record_unreadable() const { return record_unreadable_; }
    // Forgets what the last opening of the notebook found (a failed rebuild).
    void notebook_opened() { rebuild_failed_ = false; }

    // New and delete.
    void add_record();
    void add_record_from_file_menu();
    void add_record_from_record_menu();
    void delete_record();

    // Rename, properties, open file, record menu.
    void show_record_menu(const QPoint& global_pos);
    void update_record_menu();
    void begin_rename_record();
    bool rename_record(int row, const QString& old_title, const QString& new_title);
    void show_record_properties();
    void open_file_into_editor();

    // Reordering and the move panel.
    void move_record_up();
    void move_record_down();
    void toggle_move_panel();
    void repeat_move_up_while_pressed();
    void repeat_move_down_while_pressed();
    void stop_move_up_repeat();
    void stop_move_down_repeat();

    // The catalog manager and the main window following its changes.
    void open_catalog_manager();
    void resync_main_window();

    // The main toolbar's buttons (those whose operations this window has).
    void run_toolbar_command(int index);

    // Editing: edit menu, status counts, auto wrap, export, find, toolbar
    // format commands (editing_link.cpp).
    void wire_editing();
    // Edit menu (编辑相关), each one editor call.
    void undo_edit();
    void cut_selection();
    void copy_selection();
    void paste_clipboard();
    void delete_selection();
    void select_all_text();
    // The editor's events.
    void update_status_counts();
    void update_line_number();
    void show_edit_menu(const QPoint& global_pos);
    void ignore_editor_double_click();
    void ignore_editor_second_event();
    // 其他相关 > 自动换行; 文件相关 > 另存为...
    void toggle_auto_wrap();
    void export_content();
    // 编辑相关 > 查找 and the toolbar's 查找: one find dialog at a time.
    void open_find_dialog();
    // The toolbar's drop-down buttons (19, 20, 21) pop up their menus at
    // fixed offsets from the window's frame origin.
    void show_toolbar_dropdown_menu(int index);
    // The preset menus.
    void set_font_size_7();
    void set_font_size_8();
    void set_font_size_9();
    void set_font_size_11();
    void set_font_size_12();
    void set_font_size_14();
    void set_font_size_15();
    void set_text_colour_black();
    void set_text_colour_cyan_green();
    void set_text_colour_sky_blue();
    void set_text_colour_orange_yellow();
    void set_text_colour_red();
    void set_text_colour_blue();
    void set_text_colour_white();
    void set_background_black();
    void set_background_grey();
    void set_background_silver();
    void set_background_grey_green();
    void set_background_yellow_brown();
    void set_background_brown_green();
    void set_background_white();
    // The open find dialog, or null.
    QWidget* find_dialog() const { return find_dialog_; }
private:
    QPointer<QWidget> find_dialog_;   // null once the dialog has gone
public:
    // editing end

    // Formats: preset menus' custom items, font and colour dialogs, custom
    // size, format settings and the stored editor defaults (formats_link.cpp).
    void wire_formats();
    void choose_font();
    void choose_text_colour();
    void choose_background_colour();
    void choose_text_colour_from_dropdown();
    void choose_background_colour_from_dropdown();
    void open_custom_size_window();
    void open_format_settings_dialog();
    // formats end

    // Backup and restore (backup_link.cpp).
    void wire_backup();
    void open_backup_window();
    void restore_backup();
    // At start-up, once the notebook has opened: what interrupted backups and
    // restores left beside it and in the backup folder goes.
    void remove_backup_leftovers();
    // backup end

    // Record search (record_search_link.cpp).
    void wire_record_search();
    // 记录查找 > 记录查找: settles the editor's edits, then the search window, modal.
    void open_record_search();
    // Switches the main window to the record `title` of `catalog`; a result
    // whose catalog or record is gone changes nothing.
    void show_search_result(const QString& catalog, const QString& title);
    // record search end

    // Login and settings dialogs, start with the session (login_settings_link.cpp).
    void wire_login_settings();
    // 功能设置 > 功能设置: the settings dialog, modal.
    void open_settings_dialog();
    // login settings end

    // Skins, transparency, about box, floating icon and tray (shell_link.cpp).
    void wire_shell();
    void apply_skin_1();
    void apply_skin_2();
    void apply_skin_3();
    void apply_skin_4();
    void apply_skin_5();
    void choose_custom_skin();
    void enable_skin_effects();
    void disable_skin_effects();
    void open_transparency_dialog();
    void open_about_box();
    // Closes the floating icon window (and the tray icon) and ends floating mode.
    void close_floating_icon_window();
    // The floating icon window (a shell::FloatingIconWindow) while it exists.
    QWidget* floating_icon_window() const { return floating_icon_window_.get(); }
    // Shown: visible and not minimised. Showing restores a minimised window and raises it.
    bool main_window_shown() const;
    void show_main_window();
    void hide_main_window();
    // 退出 of the floating and tray menus: the tray icon and the floating
    // window go, floating mode ends, then the normal close, which stores the
    // last visit and offers to save; a refused close (a save that failed)
    // brings floating mode back with its window and tray icon and shows the
    // main window with the edits.
    void exit_from_floating_mode();
    // False while a modal window is open or the login is pending.
    bool takes_floating_commands() const;
private:
    std::unique_ptr<QWidget> floating_icon_window_;
public:
    // shell end

    // Layout.
    void layout_main_window();
    void apply_splitter_move(int old_x, int new_x);
    void refresh_editor();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wire_controls();
    void wire_menus();
    void enable(QAction* action, void (MainWindow::*handler)());
    void set_status_position(const QString& title);
    void set_record_readable(bool readable);
    // The record that list item `index` stands for, in the selected catalog.
    store::RecordRef record_at(int index) const;
    void start_move_repeat(int direction);
    void move_repeat_tick();
    void stop_move_repeat();
    bool move_record(int from, int to);

    ui::MainWindowUi ui_;
    platform::RichEdit* editor_ = nullptr;
    platform::Database db_;
    SharedState state_;
    QTimer move_timer_;
    int move_direction_ = 0;
    bool record_unreadable_ = false;
    bool rebuild_failed_ = false;
};

template <typename Read>
auto MainWindow::read_notebook(Read read) -> decltype(read())
{
    auto got = read();
    if (!got && rebuild_damaged_notebook())
        got = read();
    if (!got)
        tools::report_failed_read(this, db_);
    return got;
}

} // namespace app
