// The transparency dialog, and the alpha a stored TM gives at start-up.
#include "app/app_fixture.h"
#include "shell/transparency.h"
#include "shell/transparency_dialog.h"
#include "ui/main_window_ui.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <climits>
#include <memory>

using test_support::AppTest;

namespace {

class Transparency : public AppTest {
protected:
    QByteArray config_bytes() const { return folder.read("config/config.ini"); }
    double opacity() { return window().windowOpacity(); }
    double menu_opacity() { return window().controls().menu_file->windowOpacity(); }
};

TEST(TransparencyValues, TheAlphaAStoredValueGives)
{
    struct Case { long long stored; int alpha; };
    for (const Case& c : {Case{255, 0}, Case{0, 255}, Case{1, 254}, Case{120, 135}, Case{200, 55}, Case{201, 55},
                          Case{254, 55}, Case{256, 55}, Case{100000, 55}, Case{LLONG_MAX, 55}, Case{-5, 260}})
        EXPECT_EQ(shell::alpha_for_stored_transparency(c.stored), c.alpha) << c.stored;
    // Far below zero: an alpha far above 255 (opaque), without overflow.
    EXPECT_GT(shell::alpha_for_stored_transparency(LLONG_MIN), 255);
    EXPECT_GT(shell::alpha_for_stored_transparency(LLONG_MIN + 1), 255);
}

TEST(TransparencyValues, WhereTheSliderShowsAStoredValue)
{
    struct Case { long long stored; int position; };
    for (const Case& c : {Case{255, 0}, Case{0, 0}, Case{37, 37}, Case{200, 200}, Case{230, 200}, Case{9999, 200},
                          Case{-5, 0}, Case{LLONG_MIN, 0}})
        EXPECT_EQ(shell::slider_position_for_stored_transparency(c.stored), c.position) << c.stored;
}

TEST_F(Transparency, AHandEditedValueAbove200IsAppliedAs200AtStartUp)
{
    for (const char* tm : {"201", "254", "256", "999999"}) {
        set_setting("PFSZ", "TM", tm);
        start();
        EXPECT_NEAR(opacity(), 55 / 255.0, 0.001) << tm;
        EXPECT_NEAR(menu_opacity(), 55 / 255.0, 0.001) << tm;
        EXPECT_EQ(setting("PFSZ", "TM"), tm) << "the stored value is left alone";
        window_.reset();
    }
}

TEST_F(Transparency, TheDialogFromTheMenuIsModalOnTopAndFixed)
{
    start();
    shell::TransparencyDialog* seen = nullptr;
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<shell::TransparencyDialog*>(QApplication::activeModalWidget());
        if (!seen)
            return;
        EXPECT_EQ(seen->size(), QSize(185, 56));
        EXPECT_EQ(seen->minimumSize(), seen->maximumSize());
        EXPECT_EQ(seen->windowTitle(), " ");
        EXPECT_TRUE(seen->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(seen->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(seen->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(seen->slider->geometry(), QRect(12, 16, 160, 24));
        EXPECT_EQ(seen->slider->minimum(), 0);
        EXPECT_EQ(seen->slider->maximum(), 200);
        EXPECT_EQ(seen->slider->pageStep(), 10);
        EXPECT_EQ(seen->slider->singleStep(), 1);
        QTest::keyClick(seen->slider, Qt::Key_End);
        QTest::keyClick(seen, Qt::Key_Escape);
        EXPECT_TRUE(seen->isVisible()) << "only the close box closes it";
        seen->close();
    });
    window().controls().act_open_transparency_dialog->trigger();
    ASSERT_NE(seen, nullptr) << "no modal transparency dialog";
    EXPECT_EQ(setting("PFSZ", "TM"), "200");
    EXPECT_NEAR(opacity(), 55 / 255.0, 0.001);
}

TEST_F(Transparency, EveryMoveAppliesAndStoresAtOnce)
{
    start();
    // The dialog is a child of the main window: it goes before the window does.
    auto dialog = std::make_unique<shell::TransparencyDialog>(&window());
    dialog->show();
    struct Step { Qt::Key key; const char* stored; int alpha; };
    for (const Step& s : {Step{Qt::Key_End, "200", 55}, Step{Qt::Key_Home, "0", 255}, Step{Qt::Key_PageUp, "10", 245},
                          Step{Qt::Key_Right, "11", 244}, Step{Qt::Key_PageUp, "21", 234}}) {
        QTest::keyClick(dialog->slider, s.key);
        EXPECT_EQ(setting("PFSZ", "TM"), s.stored);
        const double expected = s.alpha == 255 ? 1.0 : s.alpha / 255.0;
        EXPECT_NEAR(opacity(), expected, 0.001) << s.stored;
        EXPECT_NEAR(menu_opacity(), expected, 0.001) << s.stored;
    }
    // Closing keeps what was last applied.
    dialog->close();
    dialog.reset();
    EXPECT_NEAR(opacity(), 234 / 255.0, 0.001);
    // And so does the next start.
    window_.reset();
    start();
    EXPECT_NEAR(opacity(), 234 / 255.0, 0.001);
}

TEST_F(Transparency, OpeningAndClosingShowsTheStoredPositionAndWritesNothing)
{
    struct Case { const char* tm; int position; };
    for (const Case& c : {Case{nullptr, 0}, Case{"255", 0}, Case{"120", 120}, Case{"0", 0}, Case{"230", 200},
                          Case{"-7", 0}, Case{"abc", 0}}) {
        if (c.tm)
            set_setting("PFSZ", "TM", c.tm);
        start();
        const double before = opacity();
        const QByteArray config = config_bytes();
        {
            shell::TransparencyDialog dialog(&window());
            dialog.show();
            EXPECT_EQ(dialog.slider->value(), c.position) << (c.tm ? c.tm : "missing");
            dialog.close();
        }
        EXPECT_EQ(config_bytes(), config) << (c.tm ? c.tm : "missing");
        EXPECT_DOUBLE_EQ(opacity(), before);
        window_.reset();
    }
}

} // namespace
