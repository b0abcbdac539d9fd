// The catalog manager's controls at their design geometry.
#include "tools/catalog_manager.h"
#include "tools/catalog_list.h"
#include "ui/face_button.h"

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace tools {

void CatalogManager::build_controls()
{
    // Only the close box closes the window; Esc does not.
    ui::set_up_dialog(*this, {.title = QStringLiteral("目录管理"), .outer_size = catalog_design::outer_size});

    panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("catalog_manager_panel"));
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    panel->setFont(QFont(QStringLiteral("宋体"), 9));
    panel->setGeometry(catalog_design::panel);

    catalog_list = new CatalogList(panel);
    catalog_list->setObjectName(QStringLiteral("catalog_list"));
    catalog_list->setAccessibleName(QStringLiteral("目录列表"));
    catalog_list->setGeometry(catalog_design::catalog_list);

    edit_group = new QGroupBox(panel);
    edit_group->setObjectName(QStringLiteral("catalog_edit_group"));
    edit_group->setGeometry(catalog_design::edit_group);

    name_field = new QLineEdit(edit_group);
    name_field->setObjectName(QStringLiteral("catalog_name_field"));
    name_field->setAccessibleName(QStringLiteral("目录名称"));
    name_field->setMaxLength(catalog_design::name_max_length);
    name_field->setGeometry(catalog_design::name_field);

    add_button = ui::make_face_button("catalog_add", edit_group);
    add_button->setGeometry(catalog_design::add_button);
    delete_button = ui::make_face_button("catalog_delete", edit_group);
    delete_button->setGeometry(catalog_design::delete_button);
    rename_button = ui::make_face_button("catalog_rename", edit_group);
    rename_button->setGeometry(catalog_design::rename_button);

    move_group = new QGroupBox(panel);
    move_group->setObjectName(QStringLiteral("catalog_move_group"));
    move_group->setGeometry(catalog_design::move_group);
    up_button = ui::make_face_button("catalog_up", move_group);
    up_button->setGeometry(catalog_design::up_button);
    down_button = ui::make_face_button("catalog_down", move_group);
    down_button->setGeometry(catalog_design::down_button);

    note = new QLabel(QStringLiteral("\n在此刻设置目录相关\n如 添加 删除 命名 等"), panel);
    note->setObjectName(QStringLiteral("catalog_manager_note"));
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setGeometry(catalog_design::note);

    setTabOrder(catalog_list, name_field);
    setTabOrder(name_field, add_button);
    setTabOrder(add_button, delete_button);
    setTabOrder(delete_button, rename_button);
    setTabOrder(rename_button, up_button);
    setTabOrder(up_button, down_button);
}

} // namespace tools
