// The floating icon window, its menus and the tray icon's handlers.
#include "app/app_fixture.h"
#include "app/real_question.h"
#include "platform/rich_edit/rich_edit.h"
#include "shell/floating_icon_window.h"
#include "shell/floating_picture.h"
#include "shell/tray_event.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>

#include <optional>

using test_support::AppTest;

namespace {

const QString save_question = QStringLiteral("当前内容已被修改 是否进行保存");
const QString save_failed = QStringLiteral("保存失败请检查数据库");

class Floating : public AppTest {
protected:
    Floating()
    {
        QFile::copy(QStringLiteral(NOTEBOOK_SOURCE_DIR "/resources/ico/2.jpg"), folder.file("ico/2.jpg"));
        seed_catalogs({"日记"});
        seed_records({{"日记", "1", "A", rtf_of("alpha")}});
        set_setting("FWJL", "FL", "日记");
        set_setting("FWJL", "WZ", "A");
        set_setting("KNSZ", "PFTB", "1");
    }

    shell::FloatingIconWindow* floating()
    {
        return qobject_cast<shell::FloatingIconWindow*>(window().floating_icon_window());
    }
    bool main_shown() { return window().isVisible(); }
    QString write_picture(const QString& relative, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder.file(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    QImage shown_picture() { return floating()->picture->pixmap().toImage(); }
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST(FloatingPlace, NearTheTopRightCornerOfTheScreen)
{
    struct Case { QRect screen; QPoint place; };
    for (const Case& c : {Case{{0, 0, 1280, 800}, {1150, 70}}, Case{{0, 0, 1024, 768}, {894, 70}},
                          Case{{1280, 0, 1920, 1080}, {3070, 70}}})
        EXPECT_EQ(shell::floating_icon_place(c.screen), c.place);
}

TEST(TrayEvents, TheActivationsAsEventCodes)
{
    EXPECT_EQ(shell::tray_event_code(QSystemTrayIcon::Trigger), 1);
    EXPECT_EQ(shell::tray_event_code(QSystemTrayIcon::DoubleClick), 2);
    EXPECT_EQ(shell::tray_event_code(QSystemTrayIcon::Context), 3);
    EXPECT_EQ(shell::tray_event_code(QSystemTrayIcon::MiddleClick), 0);
    EXPECT_EQ(shell::tray_event_code(QSystemTrayIcon::Unknown), 0);
}

TEST_F(Floating, StartsWithTheFloatingWindowOnTopAtItsPlaceWithTheDefaultPicture)
{
    start();
    ASSERT_NE(floating(), nullptr);
    EXPECT_EQ(window().state().floating_mode, 1);
    EXPECT_TRUE(floating()->isVisible());
    EXPECT_EQ(floating()->size(), QSize(90, 31));
    EXPECT_EQ(floating()->picture->geometry(), QRect(0, 0, 90, 30));
    EXPECT_EQ(floating()->pos(), shell::floating_icon_place(QGuiApplication::primaryScreen()->geometry()));
    const Qt::WindowFlags flags = floating()->windowFlags();
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool) << "kept out of the taskbar";
    EXPECT_EQ(shown_picture().size(), QSize(90, 30));
    EXPECT_EQ(floating()->tray_icon->toolTip(), "记事本");
    EXPECT_FALSE(floating()->tray_icon->icon().isNull());
    // Offscreen there is no notification area: the tray icon stays away and
    // the floating window works alone.
    EXPECT_EQ(floating()->tray_icon->isVisible(), QSystemTrayIcon::isSystemTrayAvailable());
    EXPECT_TRUE(answers.messages().isEmpty());
    // One floating window at a time.
    QWidget* first = window().floating_icon_window();
    EXPECT_TRUE(window().open_floating_icon_window());
    EXPECT_EQ(window().floating_icon_window(), first);
}

TEST_F(Floating, WithoutTheSwitchThereIsNoFloatingWindow)
{
    set_setting("KNSZ", "PFTB", "0");
    start();
    EXPECT_EQ(window().floating_icon_window(), nullptr);
    EXPECT_EQ(window().state().floating_mode, 0);
}

TEST_F(Floating, CloseHidesAndADoubleClickBringsTheWindowBackWithItsEdit)
{
    start();
    type_text("!");
    ASSERT_TRUE(window().editor().modified());
    EXPECT_FALSE(close_window());
    EXPECT_FALSE(main_shown());
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_EQ(setting("FWJL", "WZ"), "A");

    QTest::mouseDClick(floating(), Qt::LeftButton, {}, QPoint(45, 15));
    EXPECT_TRUE(main_shown());
    EXPECT_EQ(editor_text(), "alpha!");
    EXPECT_TRUE(window().editor().modified());
    EXPECT_EQ(window().controls().record_list->current_index(), 0);
    // A second double click hides it again.
    QTest::mouseDClick(floating(), Qt::LeftButton, {}, QPoint(45, 15));
    EXPECT_FALSE(main_shown());
    EXPECT_EQ(floating()->pos(), shell::floating_icon_place(QGuiApplication::primaryScreen()->geometry()))
        << "a double click does not drag";
}

TEST_F(Floating, TheMenusAndTrayEventsShowAndHideTheMainWindow)
{
    start();
    auto* f = floating();
    f->handle_tray_event(1);
    EXPECT_TRUE(main_shown());
    f->act_show_main_window->trigger();   // tray 显示 leaves a shown window shown
    EXPECT_TRUE(main_shown());
    f->act_toggle_main_window->trigger(); // floating 显示 hides a shown window
    EXPECT_FALSE(main_shown());
    f->act_toggle_main_window->trigger();
    EXPECT_TRUE(main_shown());
    f->act_hide_main_window->trigger();
    EXPECT_FALSE(main_shown());
    EXPECT_TRUE(f->isVisible()) << "only the floating window stays";
    f->handle_tray_event(1);
    f->handle_tray_event(7);
    EXPECT_FALSE(main_shown());
    emit f->tray_icon->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(main_shown());
    f->handle_tray_event(2);
    EXPECT_FALSE(main_shown());
    f->act_show_main_window->trigger();
    EXPECT_TRUE(main_shown());
}

TEST_F(Floating, ShowingRestoresAMinimisedWindow)
{
    start();
    window().showMinimized();
    ASSERT_TRUE(window().isMinimized());
    floating()->act_show_main_window->trigger();
    EXPECT_FALSE(window().isMinimized());
    EXPECT_TRUE(main_shown());
    window().showMinimized();
    floating()->handle_tray_event(2);
    EXPECT_FALSE(window().isMinimized()) << "a minimised window counts as hidden and comes back";
}

TEST_F(Floating, TheTrayMenuOpensOnceOnTheContextRequest)
{
    start();
    auto* f = floating();
    int shows = 0;
    struct Counter : QObject {
        int& n;
        explicit Counter(int& count) : n(count) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Show)
                ++n;
            return false;
        }
    } counter(shows);
    f->tray_menu->installEventFilter(&counter);
    emit f->tray_icon->activated(QSystemTrayIcon::Context);
    emit f->tray_icon->activated(QSystemTrayIcon::Context);
    EXPECT_TRUE(f->tray_menu->isVisible());
    EXPECT_EQ(shows, 1);
    f->tray_menu->hide();
    f->tray_menu->removeEventFilter(&counter);
}

TEST_F(Floating, ARightClickOpensTheFloatingMenu)
{
    start();
    auto* f = floating();
    QTest::mousePress(f, Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_TRUE(f->floating_menu->isVisible());
    const QStringList items{f->floating_menu->actions()[0]->text(), f->floating_menu->actions()[1]->text(),
                            f->floating_menu->actions()[3]->text()};
    EXPECT_EQ(items, (QStringList{"显示", "图标", "退出"}));
    EXPECT_TRUE(f->floating_menu->actions()[2]->isSeparator());
    EXPECT_EQ(f->picture_menu->actions()[0]->text(), "自选");
    EXPECT_EQ(f->picture_menu->actions()[1]->text(), "默认");
    EXPECT_EQ(f->tray_menu->actions()[0]->text(), "显示");
    EXPECT_EQ(f->tray_menu->actions()[1]->text(), "隐藏");
    EXPECT_TRUE(f->tray_menu->actions()[2]->isSeparator());
    EXPECT_EQ(f->tray_menu->actions()[3]->text(), "退出");
    f->floating_menu->hide();
}

TEST_F(Floating, DraggingMovesTheWindowPastASmallThreshold)
{
    start();
    auto* f = floating();
    const QPoint start_pos = f->pos();
    QTest::mousePress(f, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(f, QPoint(11, 10));
    EXPECT_EQ(f->pos(), start_pos);
    QTest::mouseMove(f, QPoint(40, 30));
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(40, 30));
    EXPECT_EQ(f->pos(), start_pos + QPoint(30, 20));
}

TEST_F(Floating, ExitOffersTheSaveStoresTheLastVisitAndEndsFloatingMode)
{
    for (bool from_tray : {true, false}) {
        SCOPED_TRACE(from_tray ? "tray menu" : "floating menu");
        set_setting("FWJL", "ZB", "0");
        start();
        type_text("!");
        window().editor().set_selection(3);
        floating()->act_hide_main_window->trigger();
        QPointer<shell::FloatingIconWindow> f = floating();
        f->tray_icon->show();  // as in a notification area
        answers.answer_yes_no(true);
        (from_tray ? f->act_exit_from_tray_menu : f->act_exit_from_floating_menu)->trigger();
        EXPECT_EQ(answers.messages(), QStringList{save_question});
        EXPECT_TRUE(content_of("日记", "A").contains("alpha!"));
        EXPECT_EQ(setting("FWJL", "ZB"), "3");
        EXPECT_FALSE(main_shown());
        EXPECT_EQ(window().state().floating_mode, 0);
        EXPECT_EQ(window().floating_icon_window(), nullptr);
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->tray_icon->isVisible()) << "the tray icon goes first";
        EXPECT_FALSE(f->isVisible());
        settle();
        EXPECT_TRUE(f.isNull());
        EXPECT_FALSE(window().database().is_open());
        window_.reset();
        answers.forget();
        set_setting("FWJL", "WZ", "A");
    }
}

TEST_F(Floating, AFailedSaveOnExitShowsTheWindowAgainAndFloatingModeStays)
{
    start();
    type_text("!");
    floating()->act_hide_main_window->trigger();
    refuse_writes();
    answers.answer_yes_no(true);
    floating()->tray_icon->show();  // as in a notification area
    floating()->act_exit_from_tray_menu->trigger();
    EXPECT_EQ(answers.messages(), (QStringList{save_question, save_failed}));
    EXPECT_TRUE(floating()->tray_icon->isVisible()) << "the tray icon stays with floating mode";
    EXPECT_TRUE(main_shown());
    EXPECT_EQ(editor_text(), "alpha!");
    EXPECT_TRUE(window().editor().modified());
    EXPECT_EQ(window().state().floating_mode, 1);
    ASSERT_NE(floating(), nullptr);
    EXPECT_TRUE(floating()->isVisible());
    // Closing still only hides.
    EXPECT_FALSE(close_window());
    EXPECT_FALSE(main_shown());
}

// Whether the tray icon was still up when the floating window went.
class TrayWhenWindowHides : public QObject {
public:
    explicit TrayWhenWindowHides(shell::FloatingIconWindow* window) : window_(window) { window->installEventFilter(this); }
    std::optional<bool> tray_was_up;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Hide && !tray_was_up)
            tray_was_up = window_->tray_icon->isVisible();
        return false;
    }

private:
    shell::FloatingIconWindow* window_;
};

// 退出 takes the tray icon away, then the floating window, and ends floating
// mode; only then is the edit asked about, and whatever the answer the
// program ends.
TEST_F(Floating, ExitTakesTheTrayIconAndTheFloatingWindowAwayBeforeTheQuestion)
{
    for (bool from_tray : {true, false}) {
        for (bool yes : {true, false}) {
            SCOPED_TRACE(std::string(from_tray ? "tray menu" : "floating menu") + (yes ? ", 是" : ", 否"));
            start();
            type_text("!");
            QPointer<shell::FloatingIconWindow> f = floating();
            f->tray_icon->show();  // as in a notification area
            TrayWhenWindowHides order(f);
            answers.let_real_box_answer(true);
            struct AtQuestion {
                bool tray_up = true;
                bool floating_up = true;
                int floating_mode = -1;
            } at_question;
            real_question::BoxWatch watch([&](QMessageBox* box) {
                at_question = {f && f->tray_icon->isVisible(), f && f->isVisible(), window().state().floating_mode};
                real_question::click(box, yes ? QStringLiteral("是") : QStringLiteral("否"));
            });
            const QString stored_before = content_of("日记", "A");
            const QString edit = editor_text();
            (from_tray ? f->act_exit_from_tray_menu : f->act_exit_from_floating_menu)->trigger();
            EXPECT_EQ(watch.seen(), 1);
            EXPECT_FALSE(at_question.tray_up) << "the tray icon is gone before the question";
            EXPECT_FALSE(at_question.floating_up) << "the floating window is gone before the question";
            EXPECT_EQ(at_question.floating_mode, 0);
            ASSERT_TRUE(order.tray_was_up.has_value());
            EXPECT_FALSE(*order.tray_was_up) << "the tray icon goes before the floating window";
            if (yes)
                EXPECT_TRUE(content_of("日记", "A").contains(edit));
            else
                EXPECT_EQ(content_of("日记", "A"), stored_before);
            EXPECT_FALSE(window().database().is_open()) << "the program ended";
            settle();
            EXPECT_TRUE(f.isNull());
            window_.reset();
            answers.let_real_box_answer(false);
            answers.forget();
        }
    }
}

// A save that fails on 退出 keeps the program: floating mode comes back with
// its window and tray icon, and the main window shows the edit.
TEST_F(Floating, AfterAFailedSaveOnExitTheTrayIconAndTheFloatingWindowComeBack)
{
    start();
    type_text("!");
    floating()->act_hide_main_window->trigger();
    refuse_writes();
    QPointer<shell::FloatingIconWindow> f = floating();
    f->tray_icon->show();  // as in a notification area
    answers.let_real_box_answer(true);
    bool tray_up_at_question = true;
    real_question::BoxWatch watch([&](QMessageBox* box) {
        tray_up_at_question = f->tray_icon->isVisible() || f->isVisible();
        real_question::click(box, QStringLiteral("是"));
    });
    f->act_exit_from_tray_menu->trigger();
    EXPECT_FALSE(tray_up_at_question);
    EXPECT_EQ(answers.messages(), (QStringList{save_question, save_failed}));
    settle();
    ASSERT_TRUE(f);
    EXPECT_EQ(window().floating_icon_window(), f.data());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->tray_icon->isVisible());
    EXPECT_EQ(window().state().floating_mode, 1);
    EXPECT_TRUE(main_shown());
    EXPECT_EQ(editor_text(), "alpha!");
    EXPECT_TRUE(window().editor().modified());
}

TEST_F(Floating, TurningFloatingModeOffRemovesTheWindowAndTrayIcon)
{
    start();
    QPointer<shell::FloatingIconWindow> f = floating();
    f->tray_icon->show();  // as in a notification area
    QPointer<QSystemTrayIcon> tray = f->tray_icon;
    window().close_floating_icon_window();
    EXPECT_EQ(window().state().floating_mode, 0);
    EXPECT_EQ(window().floating_icon_window(), nullptr);
    EXPECT_TRUE(f.isNull());
    EXPECT_TRUE(tray.isNull());
    EXPECT_TRUE(main_shown());
    // A close now ends the program the normal way.
    EXPECT_TRUE(close_window());
}

TEST_F(Floating, TheFloatingWindowGoesWithTheMainWindow)
{
    start();
    QPointer<shell::FloatingIconWindow> f = floating();
    window_.reset();
    EXPECT_TRUE(f.isNull());
}

TEST_F(Floating, NothingHappensWhileAModalWindowIsOpenOrTheLoginIsPending)
{
    start();
    auto* f = floating();
    auto try_everything = [&] {
        f->handle_tray_event(2);
        f->handle_tray_event(3);
        f->act_toggle_main_window->trigger();
        f->act_hide_main_window->trigger();
        f->act_reset_picture->trigger();
        f->act_exit_from_tray_menu->trigger();
        f->act_exit_from_floating_menu->trigger();
        QTest::mouseDClick(f, Qt::LeftButton, {}, QPoint(45, 15));
        QTest::mousePress(f, Qt::RightButton, {}, QPoint(45, 15));
    };
    const QString picture_before = setting("KNSZ", "FDTB");
    {
        QDialog modal(&window());
        modal.setModal(true);
        modal.show();
        try_everything();
        EXPECT_TRUE(main_shown());
        EXPECT_FALSE(f->tray_menu->isVisible());
        EXPECT_FALSE(f->floating_menu->isVisible());
    }
    window().state().login_passed = 0;
    try_everything();
    window().state().login_passed = 1;
    EXPECT_TRUE(main_shown());
    EXPECT_EQ(window().state().floating_mode, 1);
    EXPECT_EQ(setting("KNSZ", "FDTB"), picture_before);
    EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(Floating, AChosenPictureIsShownAndStoredAndTheDefaultComesBack)
{
    platform::dialogs::file_dialog() = {"另存为", "文本文件|*.txt", "/x/y.txt", "/x", "txt"};
    start();
    const QString path = write_picture("pictures/red.png", {90, 30}, Qt::red);
    answers.answer_file(path);
    floating()->act_choose_picture->trigger();
    const auto questions = answers.questions();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].kind, platform::dialogs::ScriptedAnswers::Kind::open_file);
    EXPECT_EQ(questions[0].file.title, "");
    EXPECT_EQ(questions[0].file.filter, "");
    EXPECT_EQ(questions[0].file.file_name, "");
    EXPECT_EQ(QDir::cleanPath(questions[0].file.folder), folder.file("ico"));
    EXPECT_EQ(setting("KNSZ", "FDTB"), path);
    EXPECT_EQ(shown_picture().pixelColor(45, 15), QColor(Qt::red));
    // The shared file dialog keeps what other windows set.
    EXPECT_EQ(platform::dialogs::file_dialog().filter, "文本文件|*.txt");
    EXPECT_EQ(platform::dialogs::file_dialog().file_name, "/x/y.txt");

    // The next start shows it again.
    window_.reset();
    start();
    EXPECT_EQ(shown_picture().pixelColor(45, 15), QColor(Qt::red));

    floating()->act_reset_picture->trigger();
    EXPECT_EQ(setting("KNSZ", "FDTB"), folder.file("ico/2.jpg"));
    EXPECT_EQ(shown_picture().size(), QSize(90, 30));
    EXPECT_NE(shown_picture().pixelColor(45, 15), QColor(Qt::red));
}

TEST_F(Floating, DefaultIsStoredEvenWhenTheKeyWasMissing)
{
    start();
    ASSERT_EQ(setting("KNSZ", "FDTB"), "<missing>");
    floating()->act_reset_picture->trigger();
    EXPECT_EQ(setting("KNSZ", "FDTB"), folder.file("ico/2.jpg"));
}

TEST_F(Floating, CancellingThePictureDialogChangesNothing)
{
    start();
    const QImage before = shown_picture();
    const QByteArray config = folder.read("config/config.ini");
    answers.answer_file(std::nullopt);
    floating()->act_choose_picture->trigger();
    EXPECT_EQ(shown_picture(), before);
    EXPECT_EQ(folder.read("config/config.ini"), config);
}

TEST_F(Floating, AFileThatIsNoPictureLeavesThePictureEmptyWithoutAMessage)
{
    start();
    folder.write("notes.txt", "not a picture");
    QFile big(folder.file("big.png"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(shell::max_picture_bytes + 1));
    big.close();
    for (const QString& name : {QStringLiteral("notes.txt"), QStringLiteral("big.png"), QStringLiteral("gone.png"),
                               QStringLiteral("ico")}) {
        answers.answer_file(folder.file(name));
        floating()->act_choose_picture->trigger();
        EXPECT_TRUE(floating()->picture->pixmap().isNull()) << name.toStdString();
        EXPECT_EQ(setting("KNSZ", "FDTB"), folder.file(name));
        EXPECT_TRUE(floating()->isVisible());
    }
    EXPECT_TRUE(answers.messages().isEmpty());
    // The next start shows the empty picture too.
    window_.reset();
    start();
    EXPECT_TRUE(floating()->picture->pixmap().isNull());
}

TEST_F(Floating, APictureOfAnotherSizeIsFittedIntoTheBox)
{
    const QString path = write_picture("wide.png", {400, 50}, Qt::blue);
    const QPixmap fitted = shell::read_floating_picture(path, {90, 30});
    EXPECT_EQ(fitted.size(), QSize(90, 11));
    const QString huge = write_picture("huge.png", {5000, 4000}, Qt::blue);
    EXPECT_TRUE(shell::read_floating_picture(huge, {90, 30}).isNull()) << "too many pixels";
}

} // namespace
