// The smaller controls: picture buttons, the splitter bar, the status bar,
// the toolbar and the pictures they show.
#include "ui/face_button.h"
#include "ui/main_toolbar.h"
#include "ui/picture_button.h"
#include "ui/pictures.h"
#include "ui/splitter_bar.h"
#include "ui/status_bar.h"

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct Shown {
    QWidget window;
    Shown()
    {
        window.resize(700, 500);
    }
    void show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

// The widget shows the picture wherever the picture is opaque.
bool shows(QWidget* widget, const QPixmap& picture)
{
    const QImage seen = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage want = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    if (seen.size() != want.size())
        return false;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (qAlpha(want.pixel(x, y)) == 255 && seen.pixel(x, y) != want.pixel(x, y))
                return false;
    return true;
}

} // namespace

TEST(Pictures, AllLoadAtTheirSizes)
{
    EXPECT_EQ(ui::pictures::page_icon().size(), QSize(24, 24));
    for (bool pressed : {false, true}) {
        EXPECT_EQ(ui::pictures::move_up_face(pressed).size(), QSize(70, 22));
        EXPECT_EQ(ui::pictures::move_down_face(pressed).size(), QSize(70, 22));
    }
    EXPECT_NE(ui::pictures::move_up_face(false).toImage(), ui::pictures::move_up_face(true).toImage());
    for (int n = 0; n < 17; ++n)
        EXPECT_EQ(ui::pictures::toolbar_picture(n).size(), QSize(24, 24)) << n;
    EXPECT_TRUE(ui::pictures::toolbar_picture(17).isNull());
    EXPECT_TRUE(ui::pictures::toolbar_picture(-1).isNull());
    const QIcon icon = ui::pictures::program_icon();
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {72, 72}, {96, 96}, {128, 128}}));
    // toolbar pictures have a transparent background
    EXPECT_EQ(ui::pictures::toolbar_picture(0).toImage().pixelColor(0, 0).alpha(), 0);
}

TEST(PictureButton, ShowsItsPicturesAndReportsPressAndRelease)
{
    Shown s;
    const QPixmap normal = ui::pictures::move_up_face(false);
    const QPixmap pressed = ui::pictures::move_up_face(true);
    auto* button = new ui::PictureButton(QStringLiteral("向上"), normal, pressed, &s.window);
    button->setGeometry(8, 8, 70, 22);
    s.show();
    EXPECT_EQ(button->accessibleName(), QStringLiteral("向上"));
    EXPECT_EQ(button->sizeHint(), QSize(70, 22));
    EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);

    QSignalSpy down(button, &QAbstractButton::pressed);
    QSignalSpy up(button, &QAbstractButton::released);
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(up.count(), 0);
    EXPECT_TRUE(shows(button, pressed));
    EXPECT_FALSE(shows(button, normal));
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(up.count(), 1);
    EXPECT_TRUE(shows(button, normal));
}

// A disabled picture button shows its face in faded greys, whatever its
// kind, and its own face again once enabled.
TEST(PictureButton, ADisabledButtonLooksDisabled)
{
    Shown s;
    const QPixmap normal = ui::pictures::move_up_face(false);
    auto* plain = new ui::PictureButton(QStringLiteral("向上"), normal, ui::pictures::move_up_face(true), &s.window);
    plain->setGeometry(8, 8, 70, 22);
    ui::FaceButton* face = ui::make_face_button("settings_save_password", &s.window);
    face->move(8, 40);
    // no focus, so each shows its face at rest
    plain->setFocusPolicy(Qt::NoFocus);
    face->setFocusPolicy(Qt::NoFocus);
    s.show();

    const QImage faded = ui::disabled_face(normal).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage original = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(faded.size(), original.size());
    for (int y = 0; y < faded.height(); ++y)
        for (int x = 0; x < faded.width(); ++x) {
            const QRgb p = faded.pixel(x, y);
            ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
            ASSERT_LE(qAlpha(p), qAlpha(original.pixel(x, y)) / 2 + 1) << x << "," << y;
        }

    for (QWidget* button : {static_cast<QWidget*>(plain), static_cast<QWidget*>(face)}) {
        const QImage enabled = button->grab().toImage();
        button->setEnabled(false);
        const QImage disabled = button->grab().toImage();
        EXPECT_NE(enabled, disabled) << button->accessibleName().toStdString();
        button->setEnabled(true);
        EXPECT_EQ(button->grab().toImage(), enabled) << button->accessibleName().toStdString();
    }
    EXPECT_TRUE(shows(plain, normal));
}

TEST(SplitterBar, ReportsOldAndNewLeftEdgeAndDoesNotMoveItself)
{
    Shown s;
    auto* bar = new ui::SplitterBar(&s.window);
    bar->setGeometry(300, 10, 10, 400);
    s.show();
    QSignalSpy moved(bar, &ui::SplitterBar::moved);

    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 100));
    QTest::mouseMove(bar, QPoint(35, 120));
    QTest::mouseMove(bar, QPoint(55, 120));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(55, 120));
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 300);
    EXPECT_EQ(moved.at(0).at(1).toInt(), 350);
    EXPECT_EQ(bar->x(), 300);

    // a press and release in place reports nothing
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(5, 100));
    EXPECT_EQ(moved.count(), 1);

    // dragged past the parent's left edge: stops at 0
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, 100));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(-600, 100));
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(moved.at(1).at(1).toInt(), 0);
}

TEST(StatusBar, FourPartsWithDesignTexts)
{
    Shown s;
    auto* bar = new ui::StatusBar(&s.window);
    bar->setGeometry(0, 480, 656, 20);
    s.show();
    const QStringList design = {QStringLiteral("当前位置："), QStringLiteral("当前行号："),
                                QStringLiteral("共计字数："), QStringLiteral("当前日期：")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bar->text(i), design[i]);
    bar->set_text(0, QStringLiteral("当前位置：  日记"));
    EXPECT_EQ(bar->text(0), QStringLiteral("当前位置：  日记"));
    bar->set_text(4, QStringLiteral("不存在"));
    EXPECT_EQ(bar->text(4), QString());
    for (int i = 0; i < 4; ++i)
        bar->set_part_width(i, 188);
    EXPECT_EQ(bar->part_width(3), 188);
    EXPECT_EQ(bar->part_width(-1), 0);
}

TEST(MainToolbar, EntriesTooltipsAndPictures)
{
    ui::MainToolbar toolbar;
    const QStringList tips = {"新建", "打开", "保存", "", "剪切", "复制", "粘贴", "", "查找", "刷新", "",
                              "加粗", "倾斜", "下划线", "", "居左", "居中", "居右", "", "字体大小", "文本颜色",
                              "背景颜色"};
    ASSERT_EQ(tips.size(), ui::MainToolbar::entry_count);
    for (int i = 0; i < ui::MainToolbar::entry_count; ++i) {
        QAction* entry = toolbar.entry(i);
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_EQ(entry->isSeparator(), tips[i].isEmpty()) << i;
        EXPECT_EQ(ui::MainToolbar::is_separator(i), tips[i].isEmpty()) << i;
        if (!entry->isSeparator()) {
            EXPECT_EQ(entry->toolTip(), tips[i]) << i;
            EXPECT_FALSE(entry->icon().isNull()) << i;
            ASSERT_NE(toolbar.entry_widget(i), nullptr) << i;
            EXPECT_EQ(toolbar.entry_widget(i)->accessibleName(), tips[i]) << i;
        }
    }
    EXPECT_EQ(toolbar.button_actions().size(), 17);
    EXPECT_EQ(toolbar.entry(22), nullptr);
    for (int i : {19, 20, 21}) {
        auto* button = qobject_cast<QToolButton*>(toolbar.entry_widget(i));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    }
}

TEST(MainToolbar, ClicksCarryTheEntryIndex)
{
    Shown s;
    auto* toolbar = new ui::MainToolbar(&s.window);
    toolbar->setGeometry(0, 0, 624, 32);
    s.show();
    QSignalSpy clicked(toolbar, &ui::MainToolbar::button_clicked);
    QSignalSpy dropped(toolbar, &ui::MainToolbar::dropdown_clicked);

    QTest::mouseClick(toolbar->entry_widget(2), Qt::LeftButton);
    QTest::mouseClick(toolbar->entry_widget(17), Qt::LeftButton);
    auto* size_button = qobject_cast<QToolButton*>(toolbar->entry_widget(19));
    ASSERT_NE(size_button, nullptr);
    QTest::mouseClick(size_button, Qt::LeftButton, {}, QPoint(8, size_button->height() / 2));   // the button
    QTest::mouseClick(size_button, Qt::LeftButton, {}, QPoint(size_button->width() - 4, size_button->height() / 2));  // its arrow
    QApplication::processEvents();

    QList<int> clicks;
    for (const auto& args : clicked)
        clicks << args.at(0).toInt();
    EXPECT_EQ(clicks, (QList<int>{2, 17, 19}));
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).toInt(), 19);
    EXPECT_FALSE(size_button->menu()->isVisible());   // the toolbar pops up nothing itself
}

TEST(MainToolbar, EveryEntryFitsTheDesignWidth)
{
    Shown s;
    auto* toolbar = new ui::MainToolbar(&s.window);
    toolbar->setGeometry(0, 0, 624, 32);
    s.show();
    for (int i = 0; i < ui::MainToolbar::entry_count; ++i) {
        if (ui::MainToolbar::is_separator(i))
            continue;
        QWidget* w = toolbar->entry_widget(i);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible()) << i << " at " << w->geometry().x() << "," << w->geometry().width();
        EXPECT_LE(w->geometry().right(), 623) << i;
    }
}
