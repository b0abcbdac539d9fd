// The real message boxes: empty title, no icon, the exact text and buttons,
// Enter presses the default button, closing a question means 否.
#include "platform/dialogs/dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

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

TEST(MessageBox, QuestionAnswers)
{
    struct Case {
        const char* name;
        std::function<void(QMessageBox*)> act;
        bool expected;
    } cases[] = {
        {"Enter presses 是", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, true},
        {"Esc is 否", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
        {"closing is 否", [](QMessageBox* box) { box->close(); }, false},
        {"clicking 否",
         [](QMessageBox* box) {
             for (QAbstractButton* b : box->buttons())
                 if (b->text() == QStringLiteral("否"))
                     QTest::mouseClick(b, Qt::LeftButton);
         },
         false},
        {"clicking 是",
         [](QMessageBox* box) {
             for (QAbstractButton* b : box->buttons())
                 if (b->text() == QStringLiteral("是"))
                     QTest::mouseClick(b, Qt::LeftButton);
         },
         true},
    };
    for (const Case& c : cases) {
        Seen seen;
        when_box_shows(seen, c.act);
        EXPECT_EQ(dialogs::ask_yes_no(nullptr, QStringLiteral("当前内容已被修改 是否进行保存")), c.expected) << c.name;
        EXPECT_EQ(seen.title, QStringLiteral(" ")) << c.name;
        EXPECT_EQ(seen.buttons, (QStringList{QStringLiteral("否"), QStringLiteral("是")})) << c.name;
        EXPECT_EQ(seen.default_button, QStringLiteral("是")) << c.name;
        EXPECT_FALSE(seen.has_icon) << c.name;
    }
}
