// The backup window's controls at their design geometry.
#include "tools/backup_texts.h"
#include "tools/backup_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tools {

namespace {

QPushButton* push_button(const QString& caption, const char* name, const QRect& geometry, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(geometry);
    return button;
}

} // namespace

void BackupWindow::build_controls()
{
    // Only the cancel button and the close box close the window; Esc does not.
    ui::set_up_dialog(*this, {.title = backup_texts::window_title, .outer_size = backup_design::outer_size});

    path_label = new QLabel(backup_texts::path_label, this);
    path_label->setObjectName(QStringLiteral("backup_path_label"));
    path_label->setGeometry(backup_design::path_label);

    path_field = new QLineEdit(this);
    path_field->setObjectName(QStringLiteral("backup_path_field"));
    path_field->setAccessibleName(QStringLiteral("备份位置"));
    path_field->setGeometry(backup_design::path_field);
    path_label->setBuddy(path_field);

    browse_button = push_button(backup_texts::browse, "backup_browse_button", backup_design::browse_button, this);

    note = new QLabel(backup_texts::note, this);
    note->setObjectName(QStringLiteral("backup_note"));
    note->setGeometry(backup_design::note);

    start_button = push_button(backup_texts::start, "backup_start_button", backup_design::start_button, this);
    cancel_button = push_button(backup_texts::cancel, "backup_cancel_button", backup_design::cancel_button, this);

    setTabOrder(path_field, browse_button);
    setTabOrder(browse_button, start_button);
    setTabOrder(start_button, cancel_button);
}

} // namespace tools
