// Message boxes: the exact text, an empty title (one blank, so that the window
// manager shows no program name), no icon and fixed Chinese buttons.
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/scripted_access.h"

#include <QMessageBox>
#include <QPushButton>

namespace platform::dialogs {
namespace {

void prepare(QMessageBox& box, const QString& text)
{
    box.setWindowTitle(QStringLiteral(" "));
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);   // user data is never read as markup
    box.setText(text);
}

QPushButton* add_button(QMessageBox& box, const QString& caption, QMessageBox::ButtonRole role)
{
    QPushButton* button = box.addButton(caption, role);
    button->setAutoDefault(false);
    return button;
}

} // namespace

void message(QWidget* parent, const QString& text)
{
    if (ScriptAccess::message(text))
        return;
    QMessageBox box(parent);
    prepare(box, text);
    QPushButton* ok = add_button(box, QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

bool ask_yes_no(QWidget* parent, const QString& text)
{
    bool answer = false;
    if (ScriptAccess::yes_no(text, answer))
        return answer;
    QMessageBox box(parent);
    prepare(box, text);
    QPushButton* yes = add_button(box, QStringLiteral("是"), QMessageBox::YesRole);
    QPushButton* no = add_button(box, QStringLiteral("否"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);   // closing the box is 否
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace platform::dialogs
