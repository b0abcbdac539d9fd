// The about box: its texts, its look and its two links.
#include "app/app_fixture.h"
#include "platform/program_folder/program_folder.h"
#include "shell/about_box.h"
#include "ui/main_window_ui.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QTimer>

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
    EXPECT_EQ(catcher.opened[1], QUrl::fromLocalFile(folder.file("README.md")));
    EXPECT_TRUE(box.isVisible());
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
