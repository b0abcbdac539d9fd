// The about box: its texts, its look and its two links.
#include "app/app_fixture.h"
#include "platform/program_folder/program_folder.h"
#include "shell/about_box.h"
#include "ui/main_window_ui.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <optional>

using test_support::AppTest;

namespace {

// Takes the links the desktop would open.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    LinkCatcher()
    {
        for (const char* scheme : {"https", "http", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~LinkCatcher() override
    {
        for (const char* scheme : {"https", "http", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

// Installs the help page beside the program, from where the build placed it,
// as the run command does.
bool install_help_page(const test_support::TempFolder& folder)
{
    return QFile::copy(QStringLiteral(NOTEBOOK_BUILT_HELP_PAGE), folder.file("help.html"));
}

// A click on the text of a link label.
void click_link(QLabel* label)
{
    const QSize text = label->fontMetrics().size(0, label->accessibleName());
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(text.width() / 2, label->height() / 2));
}

using AboutBox = AppTest;

TEST_F(AboutBox, ShowsTheProductItsNotesAndLinksAtTheirPlaces)
{
    start();
    shell::AboutBox box(&window());
    box.show();
    EXPECT_EQ(box.size(), QSize(271, 166));
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    EXPECT_EQ(box.windowTitle(), " ");
    EXPECT_FALSE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);

    EXPECT_EQ(box.product->text(), "砚舟记事本V2.5 ");
    EXPECT_EQ(box.first_note->text(), "1. 本软件完全免费");
    EXPECT_TRUE(box.second_note->text().startsWith("2. "));
    EXPECT_GT(box.second_note->text().size(), 3);
    EXPECT_EQ(box.product->geometry(), QRect(40, 16, 184, 32));
    EXPECT_EQ(box.first_note->geometry(), QRect(24, 48, 168, 32));
    EXPECT_EQ(box.second_note->geometry(), QRect(25, 80, 175, 32));
    EXPECT_EQ(box.blog_link->geometry(), QRect(56, 120, 56, 24));
    EXPECT_EQ(box.help_link->geometry(), QRect(160, 120, 56, 24));
    EXPECT_EQ(box.blog_link->accessibleName(), "作者博客");
    EXPECT_EQ(box.help_link->accessibleName(), "使用帮助");
    // Every text fits its label.
    for (QLabel* label : {box.product, box.first_note, box.second_note, box.blog_link, box.help_link}) {
        const QString shown = label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->width()) << shown.toStdString();
    }
}

TEST_F(AboutBox, EachLinkOpensItsFixedAddressThroughTheDesktopAndTheBoxStays)
{
    ASSERT_TRUE(install_help_page(folder));
    start();
    LinkCatcher catcher;
    shell::AboutBox box(&window());
    box.show();
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_TRUE(box.isVisible()) << "only the close box closes it";
    click_link(box.blog_link);
    click_link(box.help_link);
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened[0], shell::blog_address());
    EXPECT_EQ(catcher.opened[0].scheme(), "https");
    EXPECT_EQ(catcher.opened[1], QUrl::fromLocalFile(folder.file("help.html")));
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(answers.messages().isEmpty());
}

// The help page is one Chinese HTML file that the build places beside the
// program; the about box's link names it in the program folder.
TEST_F(AboutBox, TheHelpLinkNamesTheChineseHelpPageBesideTheProgram)
{
    ASSERT_TRUE(install_help_page(folder));
    start();
    shell::AboutBox box(&window());
    EXPECT_EQ(shell::help_address(), QUrl::fromLocalFile(folder.file("help.html")));
    EXPECT_TRUE(box.help_link->text().contains(
        QStringLiteral("href=\"%1\"").arg(QString::fromUtf8(shell::help_address().toEncoded()))))
        << box.help_link->text().toStdString();

    QFile page(folder.file("help.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"zh-CN\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    // What a new user needs first, and the ways out of trouble.
    for (const QString& needed : {QStringLiteral("目录设置 &gt; 目录管理"), QStringLiteral("添加目录"),
                                  QStringLiteral("Ctrl+N"), QStringLiteral("data/data.mdb"),
                                  QStringLiteral("config/config.ini"), QStringLiteral("datab/"),
                                  QStringLiteral("数据设置 &gt; 数据备份"), QStringLiteral("数据设置 &gt; 数据恢复"),
                                  QStringLiteral("sqlcipher data/data.mdb"), QStringLiteral("PRAGMA key="),
                                  QStringLiteral("update 用户管理 set 开启登陆='假';"), QStringLiteral("悬浮图标"),
                                  QStringLiteral("托盘图标"), QStringLiteral("皮肤选择"), QStringLiteral("合成功能的窗口管理器")})
        EXPECT_TRUE(html.contains(needed)) << needed.toStdString();
}

// When the page is missing, or nothing on the desktop opens it, a message
// over the about box names the file; the box stays open.
TEST_F(AboutBox, WhenTheHelpPageCannotBeOpenedAMessageNamesTheFile)
{
    struct Case {
        const char* name;
        bool installed;
        bool desktop_opens_files;   // a handler for file links, as a desktop with a browser has
        bool expect_message;
    };
    const Case cases[] = {
        {"installed and opened", true, true, false},
        {"missing", false, true, true},
        {"nothing opens it", true, false, true},
    };
    start();
    for (const Case& c : cases) {
        QFile::remove(folder.file("help.html"));
        if (c.installed) {
            ASSERT_TRUE(install_help_page(folder)) << c.name;
        }
        answers.forget();
        std::optional<LinkCatcher> catcher;
        if (c.desktop_opens_files)
            catcher.emplace();
        shell::AboutBox box(&window());
        box.show();
        click_link(box.help_link);
        const QStringList expected
            = c.expect_message ? QStringList{QStringLiteral("帮助文件无法打开 请用浏览器打开以下文件\n") + folder.file("help.html")}
                               : QStringList{};
        EXPECT_EQ(answers.messages(), expected) << c.name;
        if (catcher) {
            EXPECT_EQ(catcher->opened.size(), c.installed ? 1 : 0) << c.name;
        }
        EXPECT_TRUE(box.isVisible()) << c.name;
    }
}

TEST_F(AboutBox, TheMenuItemShowsTheBoxModally)
{
    start();
    bool modal = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<shell::AboutBox*>(QApplication::activeModalWidget());
        modal = box != nullptr;
        if (box)
            box->close();
    });
    window().controls().act_open_about_box->trigger();
    EXPECT_TRUE(modal);
}

} // namespace

#include "about_test.moc"
