// The real message boxes: empty title, no icon, the exact text and buttons,
// Enter presses the default button; a question is answered by its buttons
// alone (Esc and closing do nothing), a message closes by any of them.
#include "platform/dialogs/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <vector>

namespace dialogs = platform::dialogs;

namespace {

struct Seen {
    QString title;
    QString text;
    QStringList buttons;
    QString default_button;
    bool has_icon = true;
    bool any_auto_default = false;
};

// Looks at the box once it is up, then acts on it.
void when_box_shows(Seen& seen, std::function<void(QMessageBox*)> act)
{
    QTimer::singleShot(0, [&seen, act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.has_icon = box->icon() != QMessageBox::NoIcon;
        for (QAbstractButton* b : box->buttons()) {
            seen.buttons << b->text();
            if (auto* push = qobject_cast<QPushButton*>(b); push && push->autoDefault())
                seen.any_auto_default = true;
        }
        seen.buttons.sort();
        if (box->defaultButton())
            seen.default_button = box->defaultButton()->text();
        act(box);
    });
}

} // namespace

TEST(MessageBox, MessageHasEmptyTitleAndOneOkButton)
{
    Seen seen;
    when_box_shows(seen, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    dialogs::message(nullptr, QStringLiteral("数据库打开失败 请检查数据库"));
    EXPECT_EQ(seen.title, QStringLiteral(" "));
    EXPECT_EQ(seen.text, QStringLiteral("数据库打开失败 请检查数据库"));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("确定")});
    EXPECT_EQ(seen.default_button, QStringLiteral("确定"));
    EXPECT_FALSE(seen.has_icon);
    EXPECT_FALSE(seen.any_auto_default);
}

TEST(MessageBox, TextIsShownAsPlainText)
{
    Seen seen;
    Qt::TextFormat format = Qt::AutoText;
    when_box_shows(seen, [&format](QMessageBox* box) {
        format = box->textFormat();
        box->accept();
    });
    dialogs::message(nullptr, QStringLiteral("<b>标题</b>\r\n\r\n记录位置：1"));
    EXPECT_EQ(seen.text, QStringLiteral("<b>标题</b>\r\n\r\n记录位置：1"));
    EXPECT_EQ(format, Qt::PlainText);
}

namespace {

QAbstractButton* button_of(QMessageBox* box, const QString& caption)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == caption)
            return b;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

// What a person may do to a question before answering it: none of these
// answers it.
void press_escape(QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }
void press_escape_on_no(QMessageBox* box)
{
    QAbstractButton* no = button_of(box, QStringLiteral("否"));
    no->setFocus();
    QTest::keyClick(no, Qt::Key_Escape);
}
void close_box(QMessageBox* box) { box->close(); }
// The window manager's close box and Alt+F4 reach the program as a close
// request of the native window.
void close_from_window_manager(QMessageBox* box) { box->windowHandle()->close(); }
void reject_box(QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape, Qt::ShiftModifier); }

} // namespace

TEST(MessageBox, QuestionIsAnsweredByItsButtonsOnly)
{
    struct Case {
        const char* name;
        std::vector<std::function<void(QMessageBox*)>> tries;   // each must leave the box up
        std::function<void(QMessageBox*)> answer;
        bool expected;
    };
    const auto enter = [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); };
    const auto click_yes = [](QMessageBox* box) { QTest::mouseClick(button_of(box, QStringLiteral("是")), Qt::LeftButton); };
    const auto click_no = [](QMessageBox* box) { QTest::mouseClick(button_of(box, QStringLiteral("否")), Qt::LeftButton); };
    const auto space_on_no = [](QMessageBox* box) {
        QAbstractButton* no = button_of(box, QStringLiteral("否"));
        no->setFocus();
        QTest::keyClick(no, Qt::Key_Space);
    };
    const Case cases[] = {
        {"Enter presses 是", {}, enter, true},
        {"clicking 是", {}, click_yes, true},
        {"clicking 否", {}, click_no, false},
        {"Space on 否", {}, space_on_no, false},
        {"Esc, then 是", {press_escape}, click_yes, true},
        {"Esc, then Enter", {press_escape, press_escape}, enter, true},
        {"Esc on 否, then 是", {press_escape_on_no}, click_yes, true},
        {"Shift+Esc, then 是", {reject_box}, click_yes, true},
        {"closing, then 是", {close_box}, click_yes, true},
        {"the window manager's close, then 是", {close_from_window_manager}, click_yes, true},
        {"everything, then 否", {press_escape, close_box, close_from_window_manager, press_escape_on_no}, click_no, false},
    };
    for (const Case& c : cases) {
        Seen seen;
        std::vector<bool> still_up;
        Qt::WindowFlags flags;
        when_box_shows(seen, [&](QMessageBox* box) {
            flags = box->windowFlags();
            for (const auto& attempt : c.tries) {
                attempt(box);
                QCoreApplication::processEvents();
                still_up.push_back(box->isVisible() && QApplication::activeModalWidget() == box
                                   && box->clickedButton() == nullptr);
            }
            c.answer(box);
        });
        EXPECT_EQ(dialogs::ask_yes_no(nullptr, QStringLiteral("当前内容已被修改 是否进行保存")), c.expected) << c.name;
        EXPECT_EQ(still_up, std::vector<bool>(c.tries.size(), true)) << c.name;
        EXPECT_FALSE(flags & Qt::WindowCloseButtonHint) << c.name << ": no close box";
        EXPECT_TRUE(flags & Qt::WindowTitleHint) << c.name;
        EXPECT_EQ(seen.title, QStringLiteral(" ")) << c.name;
        EXPECT_EQ(seen.buttons, (QStringList{QStringLiteral("否"), QStringLiteral("是")})) << c.name;
        EXPECT_EQ(seen.default_button, QStringLiteral("是")) << c.name;
        EXPECT_FALSE(seen.has_icon) << c.name;
    }
}

TEST(MessageBox, AMessageStillClosesWithEscOrItsCloseBox)
{
    for (const auto& act : {press_escape, close_box, close_from_window_manager}) {
        Seen seen;
        bool gone = false;
        when_box_shows(seen, [&](QMessageBox* box) {
            act(box);
            QCoreApplication::processEvents();
            gone = !box->isVisible();
            if (!gone)
                box->accept();
        });
        dialogs::message(nullptr, QStringLiteral("保存成功"));
        EXPECT_TRUE(gone);
    }
}
