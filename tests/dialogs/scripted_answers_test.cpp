// The scripted stand-in: answers in order, records every question, and makes
// a question nobody scripted (or an answer nobody asked for) fail loudly.
#include "platform/dialogs/dialogs.h"

#include <gtest/gtest.h>

using platform::dialogs::ScriptedAnswers;
namespace dialogs = platform::dialogs;

namespace {

// Collects what the stand-in reports instead of aborting the program.
struct CollectFailures {
    QStringList reported;
    CollectFailures()
    {
        ScriptedAnswers::set_failure_reporter([this](const QString& s) { reported << s; });
    }
    ~CollectFailures()
    {
        ScriptedAnswers::set_failure_reporter([](const QString& s) { ADD_FAILURE() << s.toStdString(); });
    }
};

} // namespace

TEST(ScriptedAnswers, AnswersInOrderAndRecordsTexts)
{
    ScriptedAnswers answers;
    answers.answer_yes_no(true);
    answers.answer_yes_no(false);
    dialogs::message(nullptr, QStringLiteral("保存失败请检查数据库"));
    EXPECT_TRUE(dialogs::ask_yes_no(nullptr, QStringLiteral("当前内容已被修改 是否进行保存")));
    EXPECT_FALSE(dialogs::ask_yes_no(nullptr, QStringLiteral("确定要删除吗")));
    EXPECT_EQ(answers.messages(), (QStringList{QStringLiteral("保存失败请检查数据库"),
                                               QStringLiteral("当前内容已被修改 是否进行保存"),
                                               QStringLiteral("确定要删除吗")}));
    const auto asked = answers.questions();
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0].kind, ScriptedAnswers::Kind::message);
    EXPECT_EQ(asked[1].kind, ScriptedAnswers::Kind::yes_no);
    EXPECT_TRUE(answers.unexpected().isEmpty());
}

TEST(ScriptedAnswers, FontAndColourAnswers)
{
    ScriptedAnswers answers;
    answers.answer_font(QFont(QStringLiteral("宋体"), 12));
    answers.answer_font(std::nullopt);
    answers.answer_colour(QColor(255, 0, 0));
    answers.answer_colour(std::nullopt);
    const QFont initial(QStringLiteral("黑体"), 9);
    const auto font = dialogs::choose_font(nullptr, initial);
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->family(), QStringLiteral("宋体"));
    EXPECT_EQ(font->pointSize(), 12);
    EXPECT_FALSE(dialogs::choose_font(nullptr, initial).has_value());
    EXPECT_EQ(dialogs::choose_colour(nullptr), QColor(255, 0, 0));
    EXPECT_FALSE(dialogs::choose_colour(nullptr).has_value());
    const auto asked = answers.questions();
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked[0].initial_font.family(), QStringLiteral("黑体"));
    EXPECT_EQ(asked[3].kind, ScriptedAnswers::Kind::colour);
}

TEST(ScriptedAnswers, UnexpectedQuestionsAreReportedAndAnsweredNo)
{
    CollectFailures failures;
    {
        ScriptedAnswers answers;
        EXPECT_FALSE(dialogs::ask_yes_no(nullptr, QStringLiteral("意外的问题")));
        EXPECT_FALSE(dialogs::show_open_file(nullptr));
        EXPECT_FALSE(dialogs::show_save_file(nullptr));
        EXPECT_FALSE(dialogs::choose_font(nullptr, QFont()).has_value());
        EXPECT_FALSE(dialogs::choose_colour(nullptr).has_value());
        EXPECT_EQ(answers.unexpected().size(), 5);
        EXPECT_TRUE(answers.unexpected().first().contains(QStringLiteral("意外的问题")));
        // a message needs no answer and is never unexpected
        dialogs::message(nullptr, QStringLiteral("提示"));
        EXPECT_EQ(answers.unexpected().size(), 5);
    }
    EXPECT_EQ(failures.reported.size(), 5);
}

TEST(ScriptedAnswers, AnswersNeverAskedForAreReported)
{
    CollectFailures failures;
    {
        ScriptedAnswers answers;
        answers.answer_yes_no(true);
        answers.answer_file(QStringLiteral("/tmp/x.ewd"));
    }
    ASSERT_EQ(failures.reported.size(), 1);
    EXPECT_TRUE(failures.reported.first().contains(QStringLiteral("yes/no")));
    EXPECT_TRUE(failures.reported.first().contains(QStringLiteral("file")));
}

TEST(ScriptedAnswers, ForgetDropsQueueAndRecord)
{
    CollectFailures failures;
    {
        ScriptedAnswers answers;
        answers.answer_yes_no(true);
        dialogs::message(nullptr, QStringLiteral("一"));
        answers.forget();
        EXPECT_TRUE(answers.messages().isEmpty());
    }
    EXPECT_TRUE(failures.reported.isEmpty());
}

TEST(ScriptedAnswers, NestedStandInRestoresTheOuterOne)
{
    ScriptedAnswers outer;
    outer.answer_yes_no(true);
    {
        ScriptedAnswers inner;
        inner.answer_yes_no(false);
        EXPECT_EQ(ScriptedAnswers::installed(), &inner);
        EXPECT_FALSE(dialogs::ask_yes_no(nullptr, QStringLiteral("内")));
    }
    EXPECT_EQ(ScriptedAnswers::installed(), &outer);
    EXPECT_TRUE(dialogs::ask_yes_no(nullptr, QStringLiteral("外")));
    EXPECT_EQ(outer.messages(), QStringList{QStringLiteral("外")});
}

int install_gtest_reporter = [] {
    ScriptedAnswers::set_failure_reporter([](const QString& s) { ADD_FAILURE() << s.toStdString(); });
    return 0;
}();
