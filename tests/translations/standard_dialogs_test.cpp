// Qt's standard dialogs and buttons speak Chinese once the program has loaded
// Qt's translations; without the translation file nothing fails.
#include "app/translations.h"
#include "platform/dialogs/dialogs.h"
#include "support/temp_folder.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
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

// The shared file dialog's list speaks Chinese: the type of a folder (a text
// Debian's catalogue lacks), sizes and dates in the Chinese locale.
TEST(StandardDialogs, TheFileListsTypesSizesAndDatesAreChinese)
{
    app::install_standard_translations();
    test_support::TempFolder temp;
    temp.write(QStringLiteral("子目录/x.txt"), "x");
    temp.write(QStringLiteral("笔记.txt"), "hello");
    platform::dialogs::file_dialog() = {};
    platform::dialogs::file_dialog().folder = temp.path();

    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QMap<QString, QStringList> rows;   // name -> size, type, date
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        QAbstractItemModel* model = view->model();
        // The folder is read in the background.
        for (int wait = 0; wait < 250 && model->rowCount(view->rootIndex()) < 2; ++wait)
            QTest::qWait(20);
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
            QStringList cells;
            for (int c = 1; c < 4; ++c)
                cells << model->index(r, c, view->rootIndex()).data().toString();
            rows[model->index(r, 0, view->rootIndex()).data().toString()] = cells;
        }
        dialog->reject();
    });
    EXPECT_FALSE(platform::dialogs::show_open_file(nullptr));
    platform::dialogs::file_dialog() = {};

    ASSERT_TRUE(rows.contains(QStringLiteral("子目录"))) << QStringList(rows.keys()).join(',').toStdString();
    ASSERT_TRUE(rows.contains(QStringLiteral("笔记.txt")));
    EXPECT_EQ(rows[QStringLiteral("子目录")][1], QStringLiteral("文件夹"));
    EXPECT_EQ(rows[QStringLiteral("子目录")][0], QString());
    EXPECT_EQ(rows[QStringLiteral("笔记.txt")][0], chinese.formattedDataSize(5));
    const QDateTime modified = QFileInfo(temp.file(QStringLiteral("笔记.txt"))).lastModified();
    EXPECT_EQ(rows[QStringLiteral("笔记.txt")][2], chinese.toString(modified, QLocale::ShortFormat));
    EXPECT_TRUE(rows[QStringLiteral("笔记.txt")][2].startsWith(QString::number(modified.date().year())))
        << rows[QStringLiteral("笔记.txt")][2].toStdString();
}

} // namespace
