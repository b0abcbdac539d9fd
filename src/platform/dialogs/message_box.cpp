// Message boxes: the exact text, an empty title (one blank, so that the window
// manager shows no program name), no icon and fixed Chinese buttons.
//
// One rule for every question with 是 and 否: only its buttons answer it. Esc
// does nothing, and so does a request to close it (the window manager's close
// box or Alt+F4, where the window manager still offers them: the box asks for
// no close box). An edit is never dropped by a key that was not 否.
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/scripted_access.h"

#include <QEvent>
#include <QKeyEvent>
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

// Swallows Esc and every close request of the box until one of its buttons
// has been clicked.
class AnsweredByButtonsOnly : public QObject {
public:
    explicit AnsweredByButtonsOnly(QMessageBox& box) : QObject(&box)
    {
        connect(&box, &QMessageBox::buttonClicked, this, [this] { answered_ = true; });
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent())
            return false;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::Close && !answered_) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    bool answered_ = false;
};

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
    // A frame with a title and no close box (nor minimise or maximise).
    box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QPushButton* yes = add_button(box, QStringLiteral("是"), QMessageBox::YesRole);
    add_button(box, QStringLiteral("否"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    new AnsweredByButtonsOnly(box);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace platform::dialogs
