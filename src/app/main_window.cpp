// The main window: builds its controls, runs start-up, and wires every menu
// item, toolbar button and control event to its handler.
#include "app/main_window.h"
#include "app/controls.h"

#include "editor/format_commands.h"
#include "platform/rich_edit/rich_edit.h"
#include "ui/dialog_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>

namespace app {

MainWindow::MainWindow()
{
    editor_ = new platform::RichEdit;
    editor_->setObjectName(QStringLiteral("editor"));
    ui_.setup(this, editor_);
    set_outer_size(design_width, design_height);
    move_timer_.setInterval(80);
    connect(&move_timer_, &QTimer::timeout, this, [this] {
        const auto* button = move_direction_ < 0 ? ui_.move_up_button : ui_.move_down_button;
        if (!button->isDown())
            stop_move_repeat();  // a release that never arrived
        else
            move_repeat_tick();
    });
    wire_controls();
    wire_menus();
    run_startup();
    // Centred on the screen at the size start-up gave it.
    ui::centre_on_screen(*this, QSize(outer_width(), outer_height()));
}

MainWindow::~MainWindow() = default;

int MainWindow::client_width() const { return centralWidget()->width(); }
int MainWindow::client_height() const { return centralWidget()->height(); }
int MainWindow::outer_width() const { return client_width() + frame_width; }
int MainWindow::outer_height() const { return client_height() + frame_height; }

void MainWindow::set_outer_size(int width, int height)
{
    resize(std::max(1, width - frame_width), std::max(1, height - frame_height) + menuBar()->sizeHint().height());
    // The client follows at once (offscreen and before the first show too).
    centralWidget()->resize(std::max(1, width - frame_width), std::max(1, height - frame_height));
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    quit_if_login_failed();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (shut_down_or_hide())
        event->accept();
    else
        event->ignore();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        layout_main_window();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::wire_controls()
{
    centralWidget()->installEventFilter(this);

    ui_.record_list->set_before_change([this](int, int) { return may_leave_record(); });
    connect(ui_.record_list, &ui::RecordList::current_item_became, this, [this](int) { load_selected_record(); });
    connect(ui_.record_list, &ui::RecordList::right_clicked, this, &MainWindow::show_record_menu);
    ui_.record_list->set_edit_handler([this](int row, const QString& old_title, const QString& new_text) {
        return rename_record(row, old_title, new_text);
    });
    connect(ui_.catalog_selector, &ui::CatalogSelector::chosen, this, [this](int) { load_selected_catalog(); });
    ui_.catalog_selector->set_before_user_change([this] { return offer_save_on_catalog_dropdown(); });

    connect(ui_.splitter, &ui::SplitterBar::moved, this, &MainWindow::apply_splitter_move);
    connect(ui_.move_up_button, &QAbstractButton::pressed, this, &MainWindow::repeat_move_up_while_pressed);
    connect(ui_.move_up_button, &QAbstractButton::released, this, &MainWindow::stop_move_up_repeat);
    connect(ui_.move_down_button, &QAbstractButton::pressed, this, &MainWindow::repeat_move_down_while_pressed);
    connect(ui_.move_down_button, &QAbstractButton::released, this, &MainWindow::stop_move_down_repeat);
}

void MainWindow::run_toolbar_command(int index)
{
    switch (index) {
    case 0: add_record_from_file_menu(); break;
    case 1: open_file_into_editor(); break;
    case 2: save_record_from_file_menu(); break;
    case 4: cut_selection(); break;
    case 5: copy_selection(); break;
    case 6: paste_clipboard(); break;
    case 8: open_find_dialog(); break;
    case 9: refresh_editor(); break;
    case 11: editor::flip_selection_style(*editor_, platform::style_bold); break;
    case 12: editor::flip_selection_style(*editor_, platform::style_italic); break;
    case 13: editor::flip_selection_style(*editor_, platform::style_underline); break;
    case 15: editor::align_selection(*editor_, 1); break;
    case 16: editor::align_selection(*editor_, 2); break;
    case 17: editor::align_selection(*editor_, 3); break;
    case 19:
    case 20:
    case 21: show_toolbar_dropdown_menu(index); break;
    default: break;   // the separators
    }
}

void MainWindow::enable(QAction* action, void (MainWindow::*handler)())
{
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
}

void MainWindow::wire_menus()
{
    enable(ui_.act_add_record_from_file_menu, &MainWindow::add_record_from_file_menu);
    enable(ui_.act_open_file_into_editor, &MainWindow::open_file_into_editor);
    enable(ui_.act_save_record_from_file_menu, &MainWindow::save_record_from_file_menu);
    enable(ui_.act_refresh_editor, &MainWindow::refresh_editor);
    enable(ui_.act_open_catalog_manager, &MainWindow::open_catalog_manager);

    enable(ui_.act_save_record_from_record_menu, &MainWindow::save_record_from_record_menu);
    enable(ui_.act_move_record_up, &MainWindow::move_record_up);
    enable(ui_.act_move_record_down, &MainWindow::move_record_down);
    enable(ui_.act_toggle_move_panel, &MainWindow::toggle_move_panel);
    enable(ui_.act_add_record_from_record_menu, &MainWindow::add_record_from_record_menu);
    enable(ui_.act_begin_rename_record, &MainWindow::begin_rename_record);
    enable(ui_.act_delete_record, &MainWindow::delete_record);
    enable(ui_.act_show_record_properties, &MainWindow::show_record_properties);

    connect(ui_.toolbar, &ui::MainToolbar::button_clicked, this, &MainWindow::run_toolbar_command);

    wire_editing();
    wire_formats();
    wire_backup();
    wire_record_search();
    wire_login_settings();
    wire_shell();
}

} // namespace app
