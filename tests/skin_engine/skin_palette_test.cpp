// Palette colours of a skin reach every widget, also after switching skins,
// and leave with the skin.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/skin_engine/skin_engine.h"
#include "support/temp_folder.h"

namespace {

// Whether a widget, as drawn, shows the colour somewhere (text cores are drawn
// in their exact colour).
bool shows_colour(QWidget& widget, const QColor& colour)
{
    const QImage image = widget.grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

QByteArray skin_with_link(const char* link)
{
    return QByteArray("/* @palette link: ") + link + "; window: " + link + " */\nQLabel { color: #101010; }\n";
}

TEST(SkinPalette, LinkColourFollowsEachSkinAndLeavesWithIt)
{
    test_support::TempFolder folder;
    folder.write("a.she", skin_with_link("#123456"));
    folder.write("b.she", skin_with_link("#654321"));
    const QColor host_link = QApplication::palette().color(QPalette::Link);

    QDialog dialog;
    auto* label = new QLabel(QStringLiteral("<a href=\"x\">作者博客</a>"), &dialog);
    (new QVBoxLayout(&dialog))->addWidget(label);
    dialog.show();
    QApplication::processEvents();

    ASSERT_EQ(SkinH_AttachEx(folder.file("a.she"), nullptr), 0);
    QApplication::processEvents();
    EXPECT_EQ(label->palette().color(QPalette::Link), QColor(0x12, 0x34, 0x56));
    EXPECT_TRUE(shows_colour(*label, QColor(0x12, 0x34, 0x56)));
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));

    ASSERT_EQ(SkinH_AttachEx(folder.file("b.she"), nullptr), 0);
    QApplication::processEvents();
    EXPECT_EQ(label->palette().color(QPalette::Link), QColor(0x65, 0x43, 0x21));
    EXPECT_TRUE(shows_colour(*label, QColor(0x65, 0x43, 0x21)));

    SkinH_Detach();
    ASSERT_EQ(SkinH_AttachEx(folder.file("a.she"), nullptr), 0);
    QApplication::processEvents();
    EXPECT_EQ(label->palette().color(QPalette::Link), QColor(0x12, 0x34, 0x56));
    EXPECT_TRUE(shows_colour(*label, QColor(0x12, 0x34, 0x56)));

    SkinH_SetAero(1);
    SkinH_Detach();
    ASSERT_EQ(SkinH_AttachEx(folder.file("b.she"), nullptr), 0);
    SkinH_SetAero(0);
    QApplication::processEvents();
    EXPECT_EQ(label->palette().color(QPalette::Link), QColor(0x65, 0x43, 0x21));
    EXPECT_TRUE(shows_colour(*label, QColor(0x65, 0x43, 0x21)));

    SkinH_Detach();
    QApplication::processEvents();
    EXPECT_EQ(label->palette().color(QPalette::Link), host_link);
    EXPECT_TRUE(shows_colour(*label, host_link));
    EXPECT_EQ(QApplication::palette().color(QPalette::Link), host_link);
}

} // namespace
