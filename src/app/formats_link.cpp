// The preset menus' custom items, the font and colour dialogs, the custom
// size window, the format settings dialog and the stored editor defaults.
#include "app/main_window.h"

#include "editor/colour_choice.h"
#include "editor/custom_size_window.h"
#include "editor/editor_defaults.h"
#include "editor/font_choice.h"
#include "editor/format_settings_dialog.h"
#include "platform/rich_edit/rich_edit.h"

namespace app {

void MainWindow::wire_formats()
{
    enable(ui_.act_choose_font, &MainWindow::choose_font);
    enable(ui_.act_choose_text_colour, &MainWindow::choose_text_colour);
    enable(ui_.act_choose_background_colour, &MainWindow::choose_background_colour);
    enable(ui_.act_choose_text_colour_from_dropdown, &MainWindow::choose_text_colour_from_dropdown);
    enable(ui_.act_choose_background_colour_from_dropdown, &MainWindow::choose_background_colour_from_dropdown);
    enable(ui_.act_open_custom_size_window, &MainWindow::open_custom_size_window);
    enable(ui_.act_open_format_settings_dialog, &MainWindow::open_format_settings_dialog);
}

void MainWindow::choose_font() { editor::choose_font(*editor_, this); }

void MainWindow::choose_text_colour() { editor::choose_text_colour(*editor_, this); }

void MainWindow::choose_background_colour() { editor::choose_background_colour(*editor_, this); }

void MainWindow::choose_text_colour_from_dropdown() { choose_text_colour(); }

void MainWindow::choose_background_colour_from_dropdown() { choose_background_colour(); }

void MainWindow::open_custom_size_window()
{
    editor::CustomSizeWindow window(*editor_, this);
    window.exec();
}

void MainWindow::open_format_settings_dialog()
{
    editor::FormatSettingsDialog dialog(*editor_, this);
    dialog.exec();
}

void MainWindow::apply_editor_defaults() { editor::apply_editor_defaults(*editor_); }

} // namespace app
