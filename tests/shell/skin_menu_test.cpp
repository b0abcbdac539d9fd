// The skin menus: the five built-in skins, a custom skin and the effects.
#include "app/app_fixture.h"
#include "platform/skin_engine/skin_sheet.h"
#include "ui/main_window_ui.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>

using test_support::AppTest;

namespace {

const QString refused = QStringLiteral("皮肤文件无法使用 请检查文件");
const QString not_stored = QStringLiteral("皮肤路径无法保存到设置文件 本次运行有效");

QByteArray builtin_bytes(int n)
{
    QFile file(QStringLiteral(NOTEBOOK_SOURCE_DIR "/resources/skin/%1.she").arg(n));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

platform::skin::SkinSheet sheet_of(const QByteArray& bytes)
{
    const auto reading = platform::skin::read_skin_sheet(bytes);
    EXPECT_EQ(reading.fault, platform::skin::SheetFault::none);
    return reading.sheet;
}

// A small skin of our own whose rule names a widget nothing else names.
const QByteArray custom_skin = "QLabel#custom_skin_marker { color: #123456; }\n"
                               "/* @effects */ QLabel#custom_effects_marker { color: #654321; } /* @end-effects */\n";

class SkinMenus : public AppTest {
protected:
    bool shows(const QString& rules) const { return qApp->styleSheet().contains(rules); }
    QString write_custom(const QString& relative, const QByteArray& bytes = custom_skin)
    {
        folder.write(relative, bytes);
        return folder.file(relative);
    }
    QByteArray config_bytes() const { return folder.read("config/config.ini"); }
};

TEST_F(SkinMenus, EveryItemOfTheSkinAndAboutMenusIsEnabled)
{
    start();
    auto& c = window().controls();
    for (QMenu* menu : {c.menu_skin_effects, c.menu_skin_transparency, c.menu_skin_choice, c.menu_skin_custom, c.menu_about})
        for (QAction* action : menu->actions())
            EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
}

TEST_F(SkinMenus, EachBuiltInSkinChangesTheLookAndIsStored)
{
    start();
    auto& c = window().controls();
    const QList<QAction*> items{c.act_apply_skin_1, c.act_apply_skin_2, c.act_apply_skin_3, c.act_apply_skin_4,
                                c.act_apply_skin_5};
    // From the last to the first, so every choice changes the skin.
    for (int n = 5; n >= 1; --n) {
        items[n - 1]->trigger();
        EXPECT_EQ(setting("PFSZ", "PF"), QString::number(n));
        EXPECT_TRUE(shows(sheet_of(builtin_bytes(n)).base)) << "skin " << n;
        for (int other = 1; other <= 5; ++other)
            if (other != n) {
                EXPECT_FALSE(shows(sheet_of(builtin_bytes(other)).base)) << "skin " << other << " still there";
            }
    }
    // The next start attaches the stored skin again.
    window().controls().act_apply_skin_5->trigger();
    window_.reset();
    start();
    EXPECT_TRUE(shows(sheet_of(builtin_bytes(5)).base));
}

TEST_F(SkinMenus, ACustomSkinIsAppliedStoredAndComesBackAfterARestart)
{
    start();
    const QString path = write_custom("skin/s/自选.she");
    answers.answer_file(path);
    window().controls().act_choose_custom_skin->trigger();

    const auto questions = answers.questions();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].kind, platform::dialogs::ScriptedAnswers::Kind::open_file);
    EXPECT_EQ(questions[0].file.filter, "皮肤文件(.she)|*.she");
    EXPECT_EQ(questions[0].file.file_name, "");
    EXPECT_EQ(QDir::cleanPath(questions[0].file.folder), folder.file("skin/s"));
    EXPECT_TRUE(shows("custom_skin_marker"));
    EXPECT_FALSE(shows(sheet_of(builtin_bytes(1)).base));
    EXPECT_EQ(setting("PFSZ", "PF"), path);

    window_.reset();
    start();
    EXPECT_TRUE(shows("custom_skin_marker"));
    EXPECT_EQ(setting("PFSZ", "PF"), path);
    EXPECT_TRUE(answers.unexpected().isEmpty());
}

TEST_F(SkinMenus, ASkinFileTheEngineRefusesChangesNothing)
{
    struct Case { const char* name; QByteArray bytes; };
    const QList<Case> cases{{"broken.she", "QLabel { color: red;\n"},
                            {"empty.she", ""},
                            {"big.she", QByteArray(300 * 1024, ' ') + "QLabel { color: red; }"}};
    set_setting("PFSZ", "PF", "4");
    start();
    const QString before = qApp->styleSheet();
    const QByteArray config = config_bytes();
    for (const Case& c : cases) {
        answers.forget();
        answers.answer_file(write_custom(QStringLiteral("skin/s/") + c.name, c.bytes));
        window().controls().act_choose_custom_skin->trigger();
        EXPECT_EQ(qApp->styleSheet(), before) << c.name;
        EXPECT_EQ(config_bytes(), config) << c.name;
        EXPECT_EQ(answers.messages(), QStringList{refused}) << c.name;
    }
    // Nor does a file that is gone by the time it is attached.
    answers.forget();
    answers.answer_file(folder.file("skin/s/gone.she"));
    window().controls().act_choose_custom_skin->trigger();
    EXPECT_EQ(qApp->styleSheet(), before);
    EXPECT_EQ(setting("PFSZ", "PF"), "4");
}

TEST_F(SkinMenus, CancellingTheFileDialogChangesNothing)
{
    set_setting("PFSZ", "PF", "3");
    start();
    const QString before = qApp->styleSheet();
    const QByteArray config = config_bytes();
    answers.answer_file(std::nullopt);
    window().controls().act_choose_custom_skin->trigger();
    EXPECT_EQ(qApp->styleSheet(), before);
    EXPECT_EQ(config_bytes(), config);
    EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(SkinMenus, APathTheSettingsFileCannotHoldIsUsedForThisRunOnly)
{
    set_setting("PFSZ", "PF", "2");
    start();
    for (const QString& relative : {QStringLiteral("skin/s/笑😀/a.she"), QStringLiteral("skin/s/two\nlines.she")}) {
        answers.forget();
        const QByteArray config = config_bytes();
        SCOPED_TRACE(relative.toStdString());
        window().controls().act_apply_skin_2->trigger();
        ASSERT_FALSE(shows("custom_skin_marker"));
        answers.answer_file(write_custom(relative));
        window().controls().act_choose_custom_skin->trigger();
        EXPECT_TRUE(shows("custom_skin_marker"));
        EXPECT_EQ(config_bytes(), config);
        EXPECT_EQ(answers.messages(), QStringList{not_stored});
    }
}

TEST_F(SkinMenus, EffectsGoOnAndOffAndAreStored)
{
    start();
    const auto sheet = sheet_of(builtin_bytes(1));
    ASSERT_FALSE(sheet.effects.trimmed().isEmpty());
    auto& c = window().controls();
    for (int round = 0; round < 2; ++round) {
        c.act_enable_skin_effects->trigger();
        EXPECT_EQ(setting("PFSZ", "TX"), "1");
        EXPECT_TRUE(shows(sheet.effects));
        c.act_disable_skin_effects->trigger();
        EXPECT_EQ(setting("PFSZ", "TX"), "0");
        EXPECT_FALSE(shows(sheet.effects));
    }
    // Effects stay across a change of skin, as stored.
    c.act_enable_skin_effects->trigger();
    c.act_apply_skin_3->trigger();
    EXPECT_TRUE(shows(sheet_of(builtin_bytes(3)).effects));
}

} // namespace
