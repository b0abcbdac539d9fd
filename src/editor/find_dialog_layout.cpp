// The find dialog's controls at their design geometry.
#include "editor/find_dialog.h"
#include "ui/face_button.h"

#include <QCheckBox>
#include <QLineEdit>

#include <limits>

namespace editor {

void FindDialog::build_controls()
{
    // Only its close box closes it.
    ui::set_up_dialog(*this, {.kind = Qt::Window,
                              .title = QStringLiteral("查找"),
                              .outer_size = find_design::outer_size,
                              .stays_on_top = true});
    setAttribute(Qt::WA_DeleteOnClose);

    find_field = new QLineEdit(this);
    find_field->setObjectName(QStringLiteral("find_field"));
    find_field->setAccessibleName(QStringLiteral("查找内容"));
    find_field->setMaxLength(std::numeric_limits<int>::max());   // no limit of its own
    find_field->setGeometry(find_design::find_field);

    case_box = new QCheckBox(QStringLiteral("是否区分大小写"), this);
    case_box->setObjectName(QStringLiteral("find_case_box"));
    case_box->setGeometry(find_design::case_box);

    first_button = ui::make_face_button("find_first", this);
    first_button->setGeometry(find_design::first_button);
    next_button = ui::make_face_button("find_next", this);
    next_button->setGeometry(find_design::next_button);

    setTabOrder(find_field, case_box);
    setTabOrder(case_box, first_button);
    setTabOrder(first_button, next_button);
}

} // namespace editor
