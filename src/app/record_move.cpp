// Moving the selected record one place up or down, once from the record menu
// or repeatedly while a move button is held.
#include "app/main_window.h"
#include "app/controls.h"
#include "app/texts.h"
#include "platform/dialogs/dialogs.h"
#include "platform/rich_edit/rich_edit.h"
#include "store/records.h"

namespace app {

namespace {
constexpr int move_interval_ms = 80;
constexpr int move_panel_height = 32;
} // namespace

bool MainWindow::move_record(int from, int to)
{
    auto* list = ui_.record_list;
    if (from < 0 || to < 0 || to >= list->count())
        return false;
    if (ask_save_prompt() == SavePrompt::save_failed)
        return false;
    editor_->clear_modified();

    if (!write_notebook([&] { return store::swap_positions(db_, record_at(to), from + 1, record_at(from), to + 1); })) {
        stop_move_repeat();
        platform::dialogs::message(this, texts::move_failed);
        report_damage_if_found();
        return false;
    }
    list->swap_items(from, to);
    list->set_current_index(to);
    list->scroll_to(to);
    return true;
}

void MainWindow::move_record_up()
{
    const int s = ui_.record_list->current_index();
    if (s <= 0)
        return;
    move_record(s, s - 1);
}

void MainWindow::move_record_down()
{
    const int s = ui_.record_list->current_index();
    if (s < 0 || s + 1 >= ui_.record_list->count())
        return;
    move_record(s, s + 1);
}

void MainWindow::toggle_move_panel()
{
    auto* list = ui_.record_list;
    if (ui_.move_panel->isVisible()) {
        list->resize(list->width(), list->height() + move_panel_height);
        ui_.move_panel->hide();
    } else {
        list->resize(list->width(), list->height() - move_panel_height);
        ui_.move_panel->show();
    }
}

// A held move button moves the record once at once, then every 80 ms on the
// window's timer until the button is let go, a question is asked, the end of
// the list is reached or the window closes.
void MainWindow::repeat_move_up_while_pressed() { start_move_repeat(-1); }

void MainWindow::repeat_move_down_while_pressed() { start_move_repeat(+1); }

void MainWindow::stop_move_up_repeat() { stop_move_repeat(); }

void MainWindow::stop_move_down_repeat() { stop_move_repeat(); }

void MainWindow::start_move_repeat(int direction)
{
    state_.move_repeat = 1;
    move_direction_ = direction;
    move_repeat_tick();
    if (state_.move_repeat == 1)
        move_timer_.start(move_interval_ms);
}

void MainWindow::move_repeat_tick()
{
    const int before = ui_.record_list->current_index();
    if (move_direction_ < 0)
        move_record_up();
    else
        move_record_down();
    const int after = ui_.record_list->current_index();
    const bool at_end = after < 0 || (move_direction_ < 0 ? after == 0 : after + 1 >= ui_.record_list->count());
    if (after == before || at_end)
        stop_move_repeat();
}

void MainWindow::stop_move_repeat()
{
    state_.move_repeat = 0;
    move_timer_.stop();
}

} // namespace app
