// A button's hover look ends when the pointer is no longer over it, also
// when a modal dialog or a menu took the pointer while it was over the
// button and Qt's leave never came.
#include "ui/face_button.h"
#include "ui/hover_watch.h"
#include "ui/main_toolbar.h"
#include "support/test_name.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <ostream>
#include <gtest/gtest.h>

namespace {

// A window like the main one: the toolbar, a row of face buttons, an editor below.
struct Window {
    QWidget window;
    ui::MainToolbar* toolbar = new ui::MainToolbar(&window);
    ui::FaceButton* face = ui::make_face_button("search_start", &window);
    QTextEdit* editor = new QTextEdit(&window);

    Window()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(toolbar);
        layout->addWidget(face);
        layout->addWidget(editor);
        window.resize(700, 400);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QAbstractButton* left_button() const { return qobject_cast<QAbstractButton*>(toolbar->entry_widget(15)); }
    QAbstractButton* dropdown_button() const { return qobject_cast<QAbstractButton*>(toolbar->entry_widget(19)); }
};

// The pointer onto the widget's middle, as the window system reports it.
void point_at(QWidget* widget)
{
    const QPoint middle = widget->rect().center();
    QCursor::setPos(widget->mapToGlobal(middle));
    QTest::mouseMove(widget, middle);
    QApplication::processEvents();
}

// A modal dialog over the window that the user closes with Esc, as 页面设置
// opened from its menu: the pointer, over the button before, lies over the
// dialog while it is open.
void modal_dialog_closed_by_escape(QWidget* over)
{
    QDialog dialog(over->window());
    dialog.setGeometry(QRect(over->mapToGlobal(QPoint(0, 0)) - QPoint(20, 20), QSize(300, 200)));
    QTimer::singleShot(0, &dialog, [&dialog] {
        QTest::mouseMove(&dialog, dialog.rect().center());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    dialog.exec();
    QApplication::processEvents();
}

// A menu popped up over the button and closed with Esc.
void menu_closed_by_escape(QWidget* over)
{
    QMenu menu;
    menu.addAction(QStringLiteral("页面设置"));
    QTimer::singleShot(0, &menu, [&menu] {
        QTest::mouseMove(&menu, menu.rect().center());
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    menu.exec(over->mapToGlobal(QPoint(2, 2)));
    QApplication::processEvents();
}

// A menu item that opens a modal dialog: the menu closes, the dialog opens
// and is closed with Esc, all while the pointer stays where it was.
void menu_item_opens_dialog(QWidget* over)
{
    QMenu menu;
    QAction* item = menu.addAction(QStringLiteral("页面设置"));
    QObject::connect(item, &QAction::triggered, over, [over] { modal_dialog_closed_by_escape(over); });
    QTimer::singleShot(0, &menu, [&menu, item] {
        QTest::mouseMove(&menu, menu.actionGeometry(item).center());
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    menu.exec(over->mapToGlobal(QPoint(2, 2)));
    QApplication::processEvents();
}

struct Case {
    const char* name;
    std::function<QAbstractButton*(const Window&)> button;
    std::function<void(QWidget*)> interlude;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class HoverEnds : public ::testing::TestWithParam<Case> {};

TEST_P(HoverEnds, WhenThePointerMovesAwayAfterwards)
{
    Window w;
    QAbstractButton* button = GetParam().button(w);
    ASSERT_TRUE(button);
    point_at(button);
    ASSERT_TRUE(button->underMouse()) << "the button is lit under the pointer";

    GetParam().interlude(button);

    // The pointer goes back over the button and then away to the editor.
    point_at(button);
    point_at(w.editor->viewport());
    EXPECT_FALSE(button->underMouse()) << "the hover look ended";
    EXPECT_TRUE(w.editor->viewport()->underMouse());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HoverEnds,
    ::testing::Values(
        Case{"toolbar_button_after_a_dialog", &Window::left_button, modal_dialog_closed_by_escape},
        Case{"toolbar_button_after_a_menu", &Window::left_button, menu_closed_by_escape},
        Case{"toolbar_button_after_a_menu_item_with_a_dialog", &Window::left_button, menu_item_opens_dialog},
        Case{"dropdown_button_after_a_dialog", &Window::dropdown_button, modal_dialog_closed_by_escape},
        Case{"face_button_after_a_dialog", [](const Window& w) -> QAbstractButton* { return w.face; },
             modal_dialog_closed_by_escape},
        Case{"face_button_after_a_menu_item_with_a_dialog", [](const Window& w) -> QAbstractButton* { return w.face; },
             menu_item_opens_dialog}),
    named_by_name);

// The state a lost leave leaves behind, made directly: the button marked as
// under the mouse while the pointer is elsewhere. The next event that tells
// where the pointer is ends it.
TEST(HoverWatch, AButtonMarkedUnderTheMouseEndsOnTheNextEnterElsewhere)
{
    Window w;
    QAbstractButton* button = w.left_button();
    point_at(button);
    ASSERT_TRUE(button->underMouse());
    // The leave that never came: the pointer is over the editor now.
    QCursor::setPos(w.editor->viewport()->mapToGlobal(w.editor->viewport()->rect().center()));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(w.editor->viewport(), &enter);
    EXPECT_FALSE(button->underMouse());
}

TEST(HoverWatch, AButtonStillUnderThePointerKeepsItsLook)
{
    Window w;
    QAbstractButton* button = w.face;
    point_at(button);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w.window, &activate);
    ui::end_stale_hover();
    EXPECT_TRUE(button->underMouse());
}

} // namespace
