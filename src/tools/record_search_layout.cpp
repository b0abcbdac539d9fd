// The record search window's controls at their design geometry.
#include "tools/record_search.h"
#include "tools/search_result_list.h"

#include "ui/face_button.h"
#include "ui/pictures.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace tools {

void RecordSearch::build_controls()
{
    // No caption text; Esc closes the window.
    ui::set_up_dialog(*this, {.title = {},
                              .outer_size = search_design::outer_size,
                              .stays_on_top = true,
                              .on_escape = [this] { close_record_search_on_escape(27); }});
    setModal(true);

    group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("search_group"));
    group->setFont(QFont(QStringLiteral("宋体"), 9));
    group->setGeometry(search_design::group);

    result_list = new SearchResultList(group);
    result_list->setObjectName(QStringLiteral("search_result_list"));
    result_list->setAccessibleName(QStringLiteral("查找结果"));
    result_list->setGeometry(search_design::result_list);

    field_label = new QLabel(QStringLiteral("要查找的记录名称"), group);
    field_label->setObjectName(QStringLiteral("search_field_label"));
    field_label->setGeometry(search_design::field_label);

    search_field = new QLineEdit(group);
    search_field->setObjectName(QStringLiteral("search_field"));
    search_field->setAccessibleName(QStringLiteral("要查找的记录名称"));
    search_field->setMaxLength(search_design::field_max_length);
    search_field->setGeometry(search_design::search_field);
    field_label->setBuddy(search_field);

    search_button = ui::make_face_button("search_start", group);
    search_button->setGeometry(search_design::search_button);
    show_button = ui::make_face_button("search_show", group);
    show_button->setGeometry(search_design::show_button);
    quit_button = ui::make_face_button("search_quit", group);
    quit_button->setGeometry(search_design::quit_button);

    note = new QLabel(QStringLiteral("默认使用模糊搜索"), group);
    note->setObjectName(QStringLiteral("search_note"));
    note->setGeometry(search_design::note);

    picture = new QLabel(group);
    picture->setObjectName(QStringLiteral("search_picture"));
    picture->setAccessibleName(QStringLiteral("记录查找"));
    picture->setPixmap(ui::pictures::search_picture());
    picture->setGeometry(search_design::picture);

    setTabOrder(search_field, search_button);
    setTabOrder(search_button, show_button);
    setTabOrder(show_button, quit_button);
    setTabOrder(quit_button, result_list);
    search_field->setFocus();
}

} // namespace tools
