#pragma once
// The catalog manager window (目录管理): makes, deletes, renames and reorders
// catalogs. Each button writes at once through the main window's database
// connection; after every change the window refills its list and calls back
// so the main window can follow. There is no OK or cancel: the close box ends
// the visit.
#include "platform/database/database.h"
#include "store/catalogs.h"
#include "ui/dialog_window.h"

#include <QDialog>
#include <QRect>
#include <QSize>

#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace ui { class FaceButton; }

namespace tools {

class CatalogList;

// Design geometry (each control's position within its parent).
namespace catalog_design {
inline constexpr QSize outer_size{396, 353};
inline constexpr QSize client_size = ui::dialog_client_size(outer_size);
inline constexpr QRect panel{9, 9, 369, 304};
inline constexpr QRect catalog_list{10, 9, 192, 286};
inline constexpr QRect edit_group{213, 25, 149, 128};
inline constexpr QRect name_field{9, 14, 132, 24};
inline constexpr QRect add_button{9, 41, 130, 24};
inline constexpr QRect delete_button{9, 68, 130, 24};
inline constexpr QRect rename_button{9, 96, 130, 24};
inline constexpr QRect move_group{213, 158, 149, 80};
inline constexpr QRect up_button{9, 17, 130, 24};
inline constexpr QRect down_button{9, 45, 130, 24};
inline constexpr QRect note{215, 247, 144, 48};
inline constexpr int name_max_length = 100;
} // namespace catalog_design

class CatalogManager : public QDialog {
    Q_OBJECT
public:
    // The window works on `db` and runs `resync_main_window` after every
    // change it makes. Building it runs init_catalog_manager.
    CatalogManager(platform::Database& db, std::function<void()> resync_main_window,
                   QWidget* parent = nullptr);

    void init_catalog_manager();
    void fill_catalog_list();
    void show_catalog_name();
    void add_catalog();
    void delete_catalog();
    void rename_catalog();
    void move_catalog_up();
    void move_catalog_down();

    // Controls.
    QFrame* panel = nullptr;
    CatalogList* catalog_list = nullptr;
    QGroupBox* edit_group = nullptr;
    QLineEdit* name_field = nullptr;
    ui::FaceButton* add_button = nullptr;
    ui::FaceButton* delete_button = nullptr;
    ui::FaceButton* rename_button = nullptr;
    QGroupBox* move_group = nullptr;
    ui::FaceButton* up_button = nullptr;
    ui::FaceButton* down_button = nullptr;
    QLabel* note = nullptr;

private:
    void build_controls();
    void wire_controls();
    void swap_with(int index, int neighbour);
    store::CatalogRef catalog_at(int index) const;
    // True when the change was made; otherwise says why, and after a catalog
    // that had changed meanwhile shows the notebook as it is now.
    bool changed(store::CatalogChange outcome, const QString& failed_message);

    platform::Database& db_;
    std::function<void()> resync_main_window_;
};

} // namespace tools
