// The edit menu, the editor's events, status counts, auto wrap, export, the
// find dialog, the toolbar's drop-down menus and the preset menus.
#include "app/main_window.h"
#include "app/controls.h"

#include "editor/export_content.h"
#include "editor/find_dialog.h"
#include "editor/format_commands.h"
#include "editor/status_counts.h"
#include "platform/rich_edit/rich_edit.h"
#include "ui/dialog_window.h"

#include <QAction>

namespace app {

void MainWindow::wire_editing()
{
    enable(ui_.act_undo_edit, &MainWindow::undo_edit);
    enable(ui_.act_cut_selection, &MainWindow::cut_selection);
    enable(ui_.act_copy_selection, &MainWindow::copy_selection);
    enable(ui_.act_paste_clipboard, &MainWindow::paste_clipboard);
    enable(ui_.act_delete_selection, &MainWindow::delete_selection);
    enable(ui_.act_select_all_text, &MainWindow::select_all_text);
    enable(ui_.act_open_find_dialog, &MainWindow::open_find_dialog);
    enable(ui_.act_export_content, &MainWindow::export_content);

    // Qt ticks or unticks a checkable item before it reports the trigger;
    // the handler decides by the tick as the user saw it.
    QAction* wrap = ui_.act_toggle_auto_wrap;
    wrap->setEnabled(true);
    connect(wrap, &QAction::triggered, this, [this, wrap] {
        wrap->setChecked(!wrap->isChecked());
        toggle_auto_wrap();
    });
    editor_->set_auto_wrap(wrap->isChecked());

    connect(editor_, &platform::RichEdit::content_changed, this, &MainWindow::update_status_counts);
    // A loaded (or emptied) editor shows its own counts, never the last record's.
    connect(editor_, &platform::RichEdit::content_replaced, this, &MainWindow::update_status_counts);
    connect(editor_, &platform::RichEdit::left_button_down, this, &MainWindow::update_line_number);
    connect(editor_, &platform::RichEdit::right_button_down, this, &MainWindow::show_edit_menu);
    connect(editor_, &platform::RichEdit::double_clicked, this, &MainWindow::ignore_editor_double_click);

    enable(ui_.act_set_font_size_7, &MainWindow::set_font_size_7);
    enable(ui_.act_set_font_size_8, &MainWindow::set_font_size_8);
    enable(ui_.act_set_font_size_9, &MainWindow::set_font_size_9);
    enable(ui_.act_set_font_size_11, &MainWindow::set_font_size_11);
    enable(ui_.act_set_font_size_12, &MainWindow::set_font_size_12);
    enable(ui_.act_set_font_size_14, &MainWindow::set_font_size_14);
    enable(ui_.act_set_font_size_15, &MainWindow::set_font_size_15);
    enable(ui_.act_set_text_colour_black, &MainWindow::set_text_colour_black);
    enable(ui_.act_set_text_colour_cyan_green, &MainWindow::set_text_colour_cyan_green);
    enable(ui_.act_set_text_colour_sky_blue, &MainWindow::set_text_colour_sky_blue);
    enable(ui_.act_set_text_colour_orange_yellow, &MainWindow::set_text_colour_orange_yellow);
    enable(ui_.act_set_text_colour_red, &MainWindow::set_text_colour_red);
    enable(ui_.act_set_text_colour_blue, &MainWindow::set_text_colour_blue);
    enable(ui_.act_set_text_colour_white, &MainWindow::set_text_colour_white);
    enable(ui_.act_set_background_black, &MainWindow::set_background_black);
    enable(ui_.act_set_background_grey, &MainWindow::set_background_grey);
    enable(ui_.act_set_background_silver, &MainWindow::set_background_silver);
    enable(ui_.act_set_background_grey_green, &MainWindow::set_background_grey_green);
    enable(ui_.act_set_background_yellow_brown, &MainWindow::set_background_yellow_brown);
    enable(ui_.act_set_background_brown_green, &MainWindow::set_background_brown_green);
    enable(ui_.act_set_background_white, &MainWindow::set_background_white);

    connect(ui_.toolbar, &ui::MainToolbar::dropdown_clicked, this, &MainWindow::show_toolbar_dropdown_menu);
    for (int index = 0; index < ui::MainToolbar::entry_count; ++index)
        ui_.toolbar->entry(index)->setEnabled(true);
}

void MainWindow::undo_edit() { editor_->undo(); }
void MainWindow::cut_selection() { editor_->cut(); }
void MainWindow::copy_selection() { editor_->copy(); }
void MainWindow::paste_clipboard() { editor_->paste(); }
void MainWindow::delete_selection() { editor_->delete_selection(); }
void MainWindow::select_all_text() { editor_->set_selection(0, -1); }

void MainWindow::update_status_counts()
{
    ui_.status_bar->set_text(2, editor::character_count_text(*editor_));
    update_line_number();
}

void MainWindow::update_line_number() { ui_.status_bar->set_text(1, editor::line_number_text(*editor_)); }

void MainWindow::show_edit_menu(const QPoint& global_pos) { ui_.menu_edit->popup(global_pos); }

void MainWindow::ignore_editor_double_click() {}
void MainWindow::ignore_editor_second_event() {}

void MainWindow::toggle_auto_wrap()
{
    QAction* item = ui_.act_toggle_auto_wrap;
    const bool on = !item->isChecked();
    item->setChecked(on);
    editor_->set_auto_wrap(on);
}

void MainWindow::export_content() { editor::export_content(this, *editor_); }

void MainWindow::open_find_dialog()
{
    if (!find_dialog_) {
        find_dialog_ = new editor::FindDialog(*editor_, state_.last_find_position, this);
        // Over the main window, at the top right of the editor, where it hides
        // little of the text; its message boxes open over it.
        ui::place_at_top_right_of(*find_dialog_, editor::find_design::outer_size, *editor_);
    }
    find_dialog_->show();
    find_dialog_->raise();
    find_dialog_->activateWindow();
}

void MainWindow::show_toolbar_dropdown_menu(int index)
{
    QMenu* menu = nullptr;
    int across = 0;
    switch (index) {
    case 19: menu = ui_.size_menu; across = 484; break;
    case 20: menu = ui_.text_colour_menu; across = 528; break;
    case 21: menu = ui_.background_menu; across = 572; break;
    default: return;
    }
    const QPoint origin = frameGeometry().topLeft();
    menu->popup(origin + QPoint(across, 90));
}

void MainWindow::set_font_size_7() { editor::set_selection_font_size(*editor_, editor::presets::size_7); }
void MainWindow::set_font_size_8() { editor::set_selection_font_size(*editor_, editor::presets::size_8); }
void MainWindow::set_font_size_9() { editor::set_selection_font_size(*editor_, editor::presets::size_9); }
void MainWindow::set_font_size_11() { editor::set_selection_font_size(*editor_, editor::presets::size_11); }
void MainWindow::set_font_size_12() { editor::set_selection_font_size(*editor_, editor::presets::size_12); }
void MainWindow::set_font_size_14() { editor::set_selection_font_size(*editor_, editor::presets::size_14); }
void MainWindow::set_font_size_15() { editor::set_selection_font_size(*editor_, editor::presets::size_15); }

void MainWindow::set_text_colour_black() { editor::set_selection_text_colour(*editor_, editor::presets::text_black); }
void MainWindow::set_text_colour_cyan_green()
{
    editor::set_selection_text_colour(*editor_, editor::presets::text_cyan_green);
}
void MainWindow::set_text_colour_sky_blue()
{
    editor::set_selection_text_colour(*editor_, editor::presets::text_sky_blue);
}
void MainWindow::set_text_colour_orange_yellow()
{
    editor::set_selection_text_colour(*editor_, editor::presets::text_orange_yellow);
}
void MainWindow::set_text_colour_red() { editor::set_selection_text_colour(*editor_, editor::presets::text_red); }
void MainWindow::set_text_colour_blue() { editor::set_selection_text_colour(*editor_, editor::presets::text_blue); }
void MainWindow::set_text_colour_white() { editor::set_selection_text_colour(*editor_, editor::presets::text_white); }

void MainWindow::set_background_black() { editor::set_editor_background(*editor_, editor::presets::background_black); }
void MainWindow::set_background_grey() { editor::set_editor_background(*editor_, editor::presets::background_grey); }
void MainWindow::set_background_silver()
{
    editor::set_editor_background(*editor_, editor::presets::background_silver);
}
void MainWindow::set_background_grey_green()
{
    editor::set_editor_background(*editor_, editor::presets::background_grey_green);
}
void MainWindow::set_background_yellow_brown()
{
    editor::set_editor_background(*editor_, editor::presets::background_yellow_brown);
}
void MainWindow::set_background_brown_green()
{
    editor::set_editor_background(*editor_, editor::presets::background_brown_green);
}
void MainWindow::set_background_white() { editor::set_editor_background(*editor_, editor::presets::background_white); }

} // namespace app
