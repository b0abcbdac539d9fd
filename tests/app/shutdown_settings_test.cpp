// What closing stores in config.ini, and the stored window size at start-up:
// a title being typed in place is settled before anything is stored, a size
// in which the controls cannot fit is never used, and a settings file without
// write permission is left as it is.
#include "app/app_fixture.h"
#include "app/mainroad_helpers.h"
#include "platform/rich_edit/rich_edit.h"

#include <QFile>
#include <QLineEdit>

using test_support::AppTest;

namespace {

class ShutdownSettings : public AppTest {
protected:
    void seed_diary()
    {
        seed_catalogs({"日记"});
        seed_records({{"日记", "1", "日记1", rtf_of("one")}, {"日记", "2", "日记2", rtf_of("two")}});
        set_setting("FWJL", "FL", "日记");
        set_setting("FWJL", "WZ", "日记1");
    }

    // Opens the in-place editor on the selected record and types a title,
    // without ending the edit.
    void type_title(const QString& text)
    {
        auto* list = window().controls().record_list;
        window().begin_rename_record();
        ASSERT_TRUE(list->is_editing());
        QLineEdit* field = nullptr;
        for (QLineEdit* e : list->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                field = e;
        ASSERT_NE(field, nullptr);
        field->selectAll();
        field->insert(text);   // as typed (the test keyboard knows no Chinese)
    }
};

TEST_F(ShutdownSettings, AStoredSizeInWhichTheControlsCannotFitGivesTheDesignSize)
{
    struct Case {
        const char* kd;
        const char* gd;
        int width;
        int height;
    };
    const Case cases[] = {
        {"1", "1", 760, 569},          // a sliver
        {"60", "40", 760, 569},
        {"-700", "-500", 760, 569},
        {"99999", "99999", 760, 569},  // bigger than the screen
        {"760", "99999", 760, 569},
        {"宽", "高", 760, 569},         // text
        {"326", "294", 760, 569},      // a client one pixel narrower than 320
        {"327", "293", 760, 569},      // a client one pixel lower than 240
        {"327", "294", 327, 294},      // the smallest usable client, 320x240
        {"700", "500", 700, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kd) + "x" + c.gd);
        set_setting("KNSZ", "BKBC", "1");
        set_setting("BKKG", "KD", c.kd);
        set_setting("BKKG", "GD", c.gd);
        start();
        EXPECT_EQ(window().outer_width(), c.width);
        EXPECT_EQ(window().outer_height(), c.height);
        EXPECT_GE(window().client_width(), 320);
        EXPECT_GE(window().client_height(), 240);
        // What closing stores back is the usable size.
        EXPECT_TRUE(close_window());
        EXPECT_EQ(setting("BKKG", "KD"), QString::number(c.width));
        EXPECT_EQ(setting("BKKG", "GD"), QString::number(c.height));
        window_.reset();
    }
}

TEST_F(ShutdownSettings, AReadOnlySettingsFileIsLeftAsItIs)
{
    seed_diary();
    set_setting("KNSZ", "BKBC", "1");
    const QString ini = folder.file("config/config.ini");
    const QFile::Permissions read_only = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(ini, read_only));
    const QByteArray before = folder.read("config/config.ini");

    start();
    ASSERT_EQ(window().controls().record_list->current_index(), 0);
    mainroad_test::click_row(window().controls().record_list, 1);
    window().set_outer_size(700, 500);
    EXPECT_TRUE(close_window());
    window_.reset();

    // Running as root does not make it writable.
    EXPECT_EQ(folder.read("config/config.ini"), before);
    const QFile::Permissions bits = QFile::permissions(ini)
                                  & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                     | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                     | QFile::ExeOther);
    EXPECT_EQ(bits, read_only);
    EXPECT_EQ(QDir(folder.file("config")).entryList(QDir::Files | QDir::Hidden), QStringList{"config.ini"});
}

TEST_F(ShutdownSettings, ClosingDuringATitleEditStoresTheTitle)
{
    seed_diary();
    start();
    type_title("周记");
    EXPECT_TRUE(close_window());
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_EQ(stored("select 文章标题 from 文章管理 where 文章位置 = '1'"), "周记");
    EXPECT_EQ(setting("FWJL", "WZ"), "周记");
}

TEST_F(ShutdownSettings, ClosingDuringATitleEditThatIsRefusedSaysWhyAndKeepsTheOldTitle)
{
    seed_diary();
    start();
    type_title("日记2");
    EXPECT_TRUE(close_window());
    EXPECT_EQ(answers.messages(), QStringList{"要修改的名称与其他记录标题重复"});
    EXPECT_EQ(stored("select 文章标题 from 文章管理 where 文章位置 = '1'"), "日记1");
    EXPECT_EQ(setting("FWJL", "WZ"), "日记1");
}

TEST_F(ShutdownSettings, ClosingDuringATitleEditWithAnEditedNoteSettlesBoth)
{
    seed_diary();
    start();
    type_text(" more");
    type_title("周记");
    answers.answer_yes_no(true);
    EXPECT_TRUE(close_window());
    EXPECT_EQ(answers.messages(), QStringList{"当前内容已被修改 是否进行保存"});
    // The note went into the record under its new title.
    EXPECT_TRUE(content_of("日记", "周记").contains("one more"));
}

} // namespace
