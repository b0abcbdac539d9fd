// The find dialog's searches: a first search from the start of the content,
// then each find next from just after the previous hit.
#include "editor/find_dialog.h"
#include "ui/face_button.h"

#include "platform/dialogs/dialogs.h"
#include "platform/rich_edit/rich_edit.h"

#include <QCheckBox>
#include <QLineEdit>

namespace editor {

int count_editor_chars(const QString& text)
{
    return static_cast<int>(text.size() - text.count(QStringLiteral("\r\n")));
}

FindDialog::FindDialog(platform::RichEdit& editor, LastFindPosition& last_find_position, QWidget* parent)
    : QWidget(parent), editor_(editor), last_find_position_(last_find_position)
{
    build_controls();
    connect(first_button, &QAbstractButton::clicked, this, &FindDialog::find_first);
    connect(next_button, &QAbstractButton::clicked, this, &FindDialog::find_next);
    ignore_find_dialog_created();
}

void FindDialog::ignore_find_dialog_created() {}

void FindDialog::find_first()
{
    const QString text = find_field->text();
    if (text.isEmpty()) {
        tell(find_needs_text);
        return;
    }
    const bool case_sensitive = case_box->isChecked();
    const int hit = editor_.find_editor_text(0, case_sensitive, text);
    if (hit < 0) {
        last_find_position_.reset();
        tell(find_not_found);
        return;
    }
    last_find_position_ = hit;
    select_hit(hit);
}

void FindDialog::find_next()
{
    const QString text = find_field->text();
    if (text.isEmpty()) {
        tell(find_needs_text);
        return;
    }
    const bool case_sensitive = case_box->isChecked();
    if (!last_find_position_) {
        tell(find_needs_first);
        return;
    }
    const int hit = editor_.find_editor_text(*last_find_position_ + 1, case_sensitive, text);
    last_find_position_ = hit;
    if (hit < 0) {
        tell(find_not_found);
        return;
    }
    select_hit(hit);
}

void FindDialog::select_hit(int hit)
{
    // The selection is set while this window keeps the focus.
    editor_.set_selection(hit, count_editor_chars(find_field->text()));
}

void FindDialog::tell(const QString& text)
{
    platform::dialogs::message(this, text);
    activateWindow();
    find_field->setFocus();
}

} // namespace editor
