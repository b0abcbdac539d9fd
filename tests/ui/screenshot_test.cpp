// Grabs the built window to a PNG for a person to look at:
//   NOTEBOOK_UI_SCREENSHOT=/tmp/window.png test_ui --gtest_filter=Screenshot.*
// Without the variable the test only checks that grabbing works.
#include "ui/catalog_selector.h"
#include "ui/fonts.h"
#include "ui/main_window_ui.h"
#include "ui/record_list.h"
#include "ui/status_bar.h"

#include <QApplication>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

TEST(Screenshot, MainWindow)
{
    ui::install_font_substitutes();
    QMainWindow window;
    auto* editor = new QTextEdit;
    ui::MainWindowUi ui;
    ui.setup(&window, editor);
    for (QAction* a : ui.all_actions())
        a->setEnabled(true);
    for (const char16_t* c : {u"日记", u"工作笔记"})
        ui.catalog_selector->append(QString::fromUtf16(c));
    ui.catalog_selector->set_selected(0);
    for (int i = 1; i <= 6; ++i)
        ui.record_list->append(QStringLiteral("第%1篇 春日随笔").arg(i));
    ui.record_list->set_current_index(1);
    editor->setHtml(QStringLiteral("<p style='font-family:宋体;font-size:9pt'>砚舟记事本：一个人的笔记本。"
                                   "<b>加粗</b> <i>倾斜</i> <u>下划线</u></p>"));
    ui.status_bar->set_text(0, QStringLiteral("当前位置：  第2篇 春日随笔"));
    const bool with_panel = qEnvironmentVariableIsSet("NOTEBOOK_UI_SHOW_PANEL");
    if (with_panel) {
        ui.record_list->resize(ui.record_list->width(), ui.record_list->height() - 32);
        ui.move_panel->show();
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPixmap shot = window.grab();
    EXPECT_FALSE(shot.isNull());
    const QString target = qEnvironmentVariable("NOTEBOOK_UI_SCREENSHOT");
    if (!target.isEmpty()) {
        EXPECT_TRUE(shot.save(target));
    }
}
