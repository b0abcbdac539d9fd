// Placing the controls when the window's size changes or the splitter moves.
#include "app/main_window.h"
#include "app/controls.h"
#include "platform/rich_edit/rich_edit.h"

#include <algorithm>

namespace app {

namespace {
// The narrowest the editor and the right-hand column may become by a splitter drag.
constexpr int min_column_width = 20;
} // namespace

void MainWindow::layout_main_window()
{
    if (ui_.move_panel->isVisible())
        toggle_move_panel();
    const int cw = client_width();
    const int ch = client_height();
    auto* tab = ui_.tab_container;
    auto* list = ui_.record_list;
    auto* selector = ui_.catalog_selector;
    auto* splitter = ui_.splitter;

    tab->resize(std::max(0, cw - 2), std::max(0, ch - 52));
    editor_->resize(std::max(0, cw - list->width() - 26), std::max(0, tab->height() - 18));
    splitter->setGeometry(editor_->x() + editor_->width() - 2, splitter->y(), splitter->width(), editor_->height());
    selector->move(splitter->x() + splitter->width(), selector->y());
    list->setGeometry(selector->x(), list->y(), list->width(), std::max(0, editor_->height() - 25));
    ui_.move_panel->move(list->x(), ch - 93);
    ui_.status_bar->setGeometry(0, ch - 20, cw, ui_.status_bar->height());
    const int part = cw / 4;
    for (int i = 0; i < 4; ++i)
        ui_.status_bar->set_part_width(i, part);
}

void MainWindow::apply_splitter_move(int old_x, int new_x)
{
    if (ui_.move_panel->isVisible())
        toggle_move_panel();
    const int cw = client_width();
    // Keep both the editor and the right-hand column visible.
    const int lowest = old_x - editor_->width() + min_column_width;
    const int highest = cw - 20 - min_column_width;
    new_x = std::clamp(new_x, std::min(lowest, highest), highest);

    auto* splitter = ui_.splitter;
    splitter->move(new_x, splitter->y());
    editor_->resize(editor_->width() + new_x - old_x, editor_->height());
    ui_.record_list->setGeometry(new_x + 10, ui_.record_list->y(), cw - new_x - 20, ui_.record_list->height());
    ui_.catalog_selector->setGeometry(new_x + 10, ui_.catalog_selector->y(), cw - new_x - 20,
                                      ui_.catalog_selector->height());
}

void MainWindow::refresh_editor()
{
    editor_->viewport()->update();
    editor_->viewport()->repaint();
}

} // namespace app
