// Every skin, switched at run time after any other, shows all 17 toolbar
// buttons: the toolbar takes the width its skin needs and nothing falls into
// an overflow menu.
#include "app/app_fixture.h"
#include "ui/main_toolbar.h"
#include "ui/main_window_ui.h"

#include <QAction>
#include <QTest>

using test_support::AppTest;

namespace {

struct Switch {
    int from;   // 0: the program's plain look
    int to;
};

class SkinToolbar : public AppTest, public ::testing::WithParamInterface<Switch> {
protected:
    void apply(int skin)
    {
        auto& c = window().controls();
        QAction* items[] = {c.act_apply_skin_1, c.act_apply_skin_2, c.act_apply_skin_3, c.act_apply_skin_4,
                            c.act_apply_skin_5};
        items[skin - 1]->trigger();
        QTest::qWait(1);
    }

    // The buttons that are not wholly on the toolbar and inside the window.
    QStringList hidden_buttons()
    {
        const ui::MainToolbar& toolbar = *window().controls().toolbar;
        QStringList hidden;
        for (int i = 0; i < ui::MainToolbar::entry_count; ++i) {
            if (ui::MainToolbar::is_separator(i))
                continue;
            const QWidget* button = toolbar.entry_widget(i);
            const QString tip = toolbar.entry(i)->toolTip();
            if (!button || !button->isVisible() || !toolbar.rect().contains(button->geometry()))
                hidden << tip;
        }
        if (toolbar.geometry().right() >= toolbar.parentWidget()->width())
            hidden << QStringLiteral("(toolbar wider than the window)");
        const auto* overflow =
            toolbar.findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
        if (overflow && overflow->isVisible())
            hidden << QStringLiteral("»");
        return hidden;
    }
};

TEST_P(SkinToolbar, AllSeventeenButtonsShowAfterTheSwitch)
{
    const Switch s = GetParam();
    start();
    if (s.from != 0)
        apply(s.from);
    EXPECT_EQ(hidden_buttons(), QStringList()) << "in skin " << s.from;
    apply(s.to);
    EXPECT_EQ(hidden_buttons(), QStringList()) << "after " << s.from << " -> " << s.to;
    EXPECT_GE(window().controls().toolbar->width(), 624);
}

std::vector<Switch> every_switch()
{
    std::vector<Switch> switches;
    for (int from = 0; from <= 5; ++from)
        for (int to = 1; to <= 5; ++to)
            if (from != to)
                switches.push_back({from, to});
    return switches;
}

INSTANTIATE_TEST_SUITE_P(EveryPair, SkinToolbar, ::testing::ValuesIn(every_switch()),
                         [](const ::testing::TestParamInfo<Switch>& info) {
                             return "from" + std::to_string(info.param.from) + "to" + std::to_string(info.param.to);
                         });

} // namespace
