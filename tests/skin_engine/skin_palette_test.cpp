// Palette colours of a skin reach every widget, also after switching skins,
// and leave with the skin.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/skin_engine/skin_engine.h"
#include "skin_engine/skin_test_support.h"
#include "support/temp_folder.h"

namespace {

using skin_test::drawn;
using skin_test::shows_colour;

QByteArray skin_with_link(const char* link)
{
    return QByteArray("/* @palette link: ") + link + "; window: " + link + " */\nQLabel { color: #101010; }\n";
}

class SkinPalette : public skin_test::EngineTest {};

TEST_F(SkinPalette, LinkColourFollowsEachSkinAndLeavesWithIt)
{
    test_support::TempFolder folder;
    folder.write("a.she", skin_with_link("#123456"));
    folder.write("b.she", skin_with_link("#654321"));
    const QColor host_link = QApplication::palette().color(QPalette::Link);
    const QColor a(0x12, 0x34, 0x56);
    const QColor b(0x65, 0x43, 0x21);

    QDialog dialog;
    auto* label = new QLabel(QStringLiteral("<a href=\"x\">作者博客</a>"), &dialog);
    (new QVBoxLayout(&dialog))->addWidget(label);
    dialog.show();
    QApplication::processEvents();

    ASSERT_EQ(SkinH_AttachEx(folder.file("a.she"), nullptr), 0);
    EXPECT_EQ(label->palette().color(QPalette::Link), a);
    EXPECT_EQ(dialog.palette().color(QPalette::Window), a);

    ASSERT_EQ(SkinH_AttachEx(folder.file("b.she"), nullptr), 0);
    EXPECT_EQ(label->palette().color(QPalette::Link), b);

    SkinH_SetAero(1);
    SkinH_Detach();
    ASSERT_EQ(SkinH_AttachEx(folder.file("a.she"), nullptr), 0);
    EXPECT_EQ(label->palette().color(QPalette::Link), a);

    SkinH_Detach();
    EXPECT_EQ(label->palette().color(QPalette::Link), host_link);
    EXPECT_EQ(QApplication::palette().color(QPalette::Link), host_link);
}

// A label fixes its links' colour when it takes its text: the program's
// dialogs are made when they are opened, so they show the skin's colour.
TEST_F(SkinPalette, DialogOpenedUnderASkinShowsItsLinkColour)
{
    ASSERT_EQ(SkinH_AttachEx(skin_test::builtin_skin(1), nullptr), 0);
    const QColor link = QApplication::palette().color(QPalette::Link);
    QDialog dialog;
    auto* label = new QLabel(QStringLiteral("<a href=\"x\">使用帮助</a>"), &dialog);
    (new QVBoxLayout(&dialog))->addWidget(label);
    EXPECT_TRUE(shows_colour(drawn(*label), link));
    EXPECT_GE(skin_test::contrast(link, dialog.palette().color(QPalette::Window)), 4.5);
}

} // namespace
