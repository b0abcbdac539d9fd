// Qt's standard dialogs and buttons speak Chinese once the program has loaded
// Qt's translations; without the translation file nothing fails.
#include "app/translations.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList button_texts(const QWidget& dialog)
{
    QStringList texts;
    for (const QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        for (const QAbstractButton* button : box->buttons())
            texts << button->text().remove(QLatin1Char('&'));
    return texts;
}

// A button whose caption is the word, with or without its access key ("打开(O)").
bool has_button(const QWidget& dialog, const QString& word)
{
    for (const QString& text : button_texts(dialog))
        if (text == word || text.startsWith(word + QLatin1Char('(')))
            return true;
    return false;
}

TEST(StandardDialogs, AMissingTranslationIsNoError)
{
    QTemporaryDir empty;
    EXPECT_FALSE(app::install_standard_translations(empty.path()));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
}

TEST(StandardDialogs, SpeakChineseWithQtsTranslations)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(folder + "/qtbase_zh_CN.qm"))
        GTEST_SKIP() << "qt6-translations-l10n is not installed";
    ASSERT_TRUE(app::install_standard_translations());

    QFileDialog open(nullptr, "打开");
    open.setOption(QFileDialog::DontUseNativeDialog);
    open.setAcceptMode(QFileDialog::AcceptOpen);
    const QLabel* look_in = open.findChild<QLabel*>("lookInLabel");
    ASSERT_NE(look_in, nullptr);
    EXPECT_NE(look_in->text(), "Look in:");
    EXPECT_EQ(look_in->text(), QCoreApplication::translate("QFileDialog", "Look in:"));
    EXPECT_TRUE(has_button(open, "打开")) << button_texts(open).join(',').toStdString();
    EXPECT_TRUE(has_button(open, "取消")) << button_texts(open).join(',').toStdString();

    QFileDialog save(nullptr, "另存为");
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_TRUE(has_button(save, "保存")) << button_texts(save).join(',').toStdString();

    QFontDialog font;
    font.setOption(QFontDialog::DontUseNativeDialog);
    EXPECT_TRUE(has_button(font, "取消")) << button_texts(font).join(',').toStdString();

    QColorDialog colour;
    colour.setOption(QColorDialog::DontUseNativeDialog);
    EXPECT_TRUE(has_button(colour, "取消")) << button_texts(colour).join(',').toStdString();
}

} // namespace
