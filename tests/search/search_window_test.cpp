// The record search window on the real main window: its controls, searching,
// opening results in the main window, and opening and closing the window.
#include "app/app_fixture.h"

#include "platform/rich_edit/rich_edit.h"
#include "tools/record_search.h"
#include "tools/search_result_list.h"
#include "ui/face_button.h"
#include "support/qstring_printer.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <memory>
#include <ostream>

namespace {

const QString diary = QStringLiteral("日记");
const QString work = QStringLiteral("工作");

class RecordSearchTest : public test_support::AppTest {
protected:
    ~RecordSearchTest() override { search_.reset(); }

    void SetUp() override
    {
        seed_catalogs({diary, work});
        seed_records({{diary, "1", "周一", rtf_of("monday diary")},
                      {diary, "2", "会议", rtf_of("diary meeting")},
                      {work, "1", "会议", rtf_of("work meeting")},
                      {work, "2", "计划", rtf_of("plan")}});
        start();
    }

    // The window as open_record_search makes it, built directly so that the
    // tests drive it without its own event loop.
    tools::RecordSearch& open_search()
    {
        search_ = std::make_unique<tools::RecordSearch>(
            window().database(),
            [this](const QString& catalog, const QString& title) { window().show_search_result(catalog, title); },
            &window());
        search_->show();
        QTest::qWait(1);
        return *search_;
    }
    tools::RecordSearch& search() { return *search_; }

    void search_for(const QString& text)
    {
        search_->search_field->setText(text);
        QTest::mouseClick(search_->search_button, Qt::LeftButton);
    }
    // Every result as "title|catalog|created|modified".
    QStringList results()
    {
        QStringList rows;
        for (int i = 0; i < search_->result_list->count(); ++i) {
            QStringList columns;
            for (int c = 1; c <= 4; ++c)
                columns << search_->result_list->text(i, c);
            rows << columns.join(QLatin1Char('|'));
        }
        return rows;
    }
    int result_row(const QString& title, const QString& catalog)
    {
        for (int i = 0; i < search_->result_list->count(); ++i) {
            if (search_->result_list->text(i, 1) == title && search_->result_list->text(i, 2) == catalog)
                return i;
        }
        ADD_FAILURE() << "no result " << title.toStdString() << " in " << catalog.toStdString();
        return -1;
    }
    void open_result(const QString& title, const QString& catalog)
    {
        search_->result_list->select(result_row(title, catalog));
        QTest::mouseClick(search_->show_button, Qt::LeftButton);
    }
    QString shown_catalog() { return window().controls().catalog_selector->selected_text(); }
    QString shown_title()
    {
        auto* list = window().controls().record_list;
        return list->current_index() >= 0 ? list->title(list->current_index()) : QStringLiteral("<none>");
    }

    // Runs the menu item. While the window is open, `inside` runs on it, then
    // the window is closed. Gives whether it opened.
    bool open_from_menu(const std::function<void(tools::RecordSearch&)>& inside = {})
    {
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* found = qobject_cast<tools::RecordSearch*>(QApplication::activeModalWidget());
            if (!found)
                return;
            opened = true;
            if (inside)
                inside(*found);
            found->close();
        });
        auto* item = window().controls().act_open_record_search;
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        QTest::qWait(1);
        return opened;
    }

private:
    std::unique_ptr<tools::RecordSearch> search_;
};

} // namespace

TEST_F(RecordSearchTest, TheWindowHasEveryControlAtItsPlace)
{
    auto& s = open_search();
    EXPECT_EQ(s.size(), tools::search_design::client_size);
    EXPECT_EQ(s.minimumSize(), s.maximumSize()) << "fixed border";
    EXPECT_EQ(s.windowTitle(), QStringLiteral(" "));
    EXPECT_TRUE(s.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(s.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(s.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(s.isModal());

    EXPECT_EQ(s.group->geometry(), QRect(8, 2, 536, 338));
    EXPECT_TRUE(s.group->title().isEmpty());
    struct Control {
        QWidget* widget;
        QRect geometry;
    };
    const Control controls[] = {
        {s.result_list, {10, 15, 382, 312}}, {s.field_label, {401, 15, 120, 25}},
        {s.search_field, {401, 43, 120, 22}}, {s.search_button, {401, 72, 120, 22}},
        {s.show_button, {401, 100, 120, 22}}, {s.quit_button, {401, 129, 120, 22}},
        {s.note, {401, 163, 120, 27}},        {s.picture, {401, 198, 120, 128}},
    };
    for (const Control& c : controls) {
        EXPECT_EQ(c.widget->parentWidget(), s.group) << c.widget->objectName().toStdString();
        EXPECT_EQ(c.widget->geometry(), c.geometry) << c.widget->objectName().toStdString();
    }
    EXPECT_EQ(s.field_label->text(), QStringLiteral("要查找的记录名称"));
    EXPECT_EQ(s.note->text(), QStringLiteral("默认使用模糊搜索"));
    EXPECT_EQ(s.picture->pixmap().size(), QSize(120, 128));
    EXPECT_EQ(s.search_button->accessibleName(), QStringLiteral("开始查找"));
    EXPECT_EQ(s.show_button->accessibleName(), QStringLiteral("切换查看"));
    EXPECT_EQ(s.quit_button->accessibleName(), QStringLiteral("退出查询"));
    for (auto* button : {s.search_button, s.show_button, s.quit_button})
        EXPECT_EQ(button->current_face().size(), QSize(120, 22));
    EXPECT_EQ(s.search_field->maxLength(), 100);
    EXPECT_TRUE(s.search_field->text().isEmpty());
    EXPECT_EQ(s.result_list->count(), 0);

    const QStringList captions = {QString(), "记录名称", "记录所属", "建立日期", "修改日期"};
    const int widths[] = {2, 200, 170, 170, 170};
    ASSERT_EQ(s.result_list->model()->columnCount(), 5);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(s.result_list->caption(c), captions[c]);
        EXPECT_EQ(s.result_list->header()->sectionSize(c), widths[c]) << c;
    }
    EXPECT_FALSE(s.result_list->isSortingEnabled());
    EXPECT_EQ(s.result_list->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(RecordSearchTest, SearchingListsTheMatchesUnsortedWithNothingSelected)
{
    auto& s = open_search();
    search_for(QStringLiteral("会"));
    EXPECT_EQ(results(), (QStringList{"会议|日记|2026-01-01 00:00:00|2026-01-01 00:00:00",
                                      "会议|工作|2026-01-01 00:00:00|2026-01-01 00:00:00"}));
    EXPECT_EQ(s.result_list->selected_index(), -1);
    EXPECT_TRUE(s.result_list->has_picture(0)) << "the page picture in column 0";
    EXPECT_TRUE(s.result_list->text(0, 0).isEmpty());

    // A new search replaces the list; an empty field lists every record.
    search_for(QString());
    EXPECT_EQ(s.result_list->count(), 4);
    EXPECT_TRUE(answers.messages().isEmpty());
}

// The list after a search, a second search and one that finds nothing: each
// replaces the rows before in the table's order, with nothing selected, and
// the columns keep their captions and widths throughout.
TEST_F(RecordSearchTest, EachSearchReplacesTheListAndTheColumnsStay)
{
    auto& s = open_search();
    const QStringList captions = {QString(), "记录名称", "记录所属", "建立日期", "修改日期"};
    const int widths[] = {2, 200, 170, 170, 170};
    const auto expect_columns = [&] {
        ASSERT_EQ(s.result_list->model()->columnCount(), 5);
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(s.result_list->caption(c), captions[c]);
            EXPECT_EQ(s.result_list->header()->sectionSize(c), widths[c]) << c;
        }
    };
    const QString time = QStringLiteral("2026-01-01 00:00:00");
    const auto row = [&](const char* title, const QString& catalog) {
        return QString::fromUtf8(title) + u'|' + catalog + u'|' + time + u'|' + time;
    };
    struct Step {
        const char* text;
        QStringList rows;
        QStringList messages;
    };
    const Step steps[] = {
        {"", {row("周一", diary), row("会议", diary), row("会议", work), row("计划", work)}, {}},
        {"议", {row("会议", diary), row("会议", work)}, {}},
        {"没有", {}, {tools::RecordSearch::nothing_found}},
        {"_划", {row("计划", work)}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        if (s.result_list->count() > 0)
            s.result_list->select(s.result_list->count() - 1);   // a selection the search must drop
        search_for(QString::fromUtf8(step.text));
        EXPECT_EQ(results(), step.rows);
        EXPECT_EQ(answers.messages(), step.messages);
        EXPECT_EQ(s.result_list->selected_index(), -1);
        EXPECT_EQ(s.result_list->selectionModel()->selectedIndexes().size(), 0);
        for (int i = 0; i < s.result_list->count(); ++i) {
            EXPECT_TRUE(s.result_list->has_picture(i));
            EXPECT_TRUE(s.result_list->text(i, 0).isEmpty());
        }
        EXPECT_TRUE(s.result_list->text(s.result_list->count(), 1).isEmpty()) << "past the last row";
        expect_columns();
        answers.forget();
    }
    // A row picked with the mouse is the one shown.
    s.result_list->scrollToTop();
    const QRect first = s.result_list->visualRect(s.result_list->model()->index(0, 1));
    QTest::mouseClick(s.result_list->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(s.result_list->selected_index(), 0);
    QTest::mouseClick(s.show_button, Qt::LeftButton);
    EXPECT_EQ(shown_catalog(), work);
    EXPECT_EQ(shown_title(), QStringLiteral("计划"));
}

TEST_F(RecordSearchTest, EnterInTheFieldSearchesOnceAndEscCloses)
{
    auto& s = open_search();
    s.search_field->setFocus();
    s.search_field->insert(QStringLiteral("计"));
    QTest::keyClick(s.search_field, Qt::Key_Return);
    EXPECT_EQ(results(), QStringList{"计划|工作|2026-01-01 00:00:00|2026-01-01 00:00:00"});
    EXPECT_EQ(s.search_field->text(), QStringLiteral("计")) << "Enter typed nothing";
    // Enter that finds nothing asks once (one box), not once per button.
    QTest::keyClicks(s.search_field, QStringLiteral("xyz"));
    QTest::keyClick(s.search_field, Qt::Key_Enter);
    EXPECT_EQ(answers.messages(), QStringList{tools::RecordSearch::nothing_found});
    EXPECT_TRUE(s.isVisible());

    QTest::keyClick(&s, Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
}

TEST_F(RecordSearchTest, NoMatchShowsTheMessageAndTheWindowStays)
{
    auto& s = open_search();
    search_for(QStringLiteral("没有这个"));
    EXPECT_EQ(answers.messages(), QStringList{tools::RecordSearch::nothing_found});
    EXPECT_EQ(s.result_list->count(), 0);
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(s.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(RecordSearchTest, TheSameTitleInTwoCatalogsOpensEachInItsOwnCatalog)
{
    auto& s = open_search();
    search_for(QStringLiteral("会议"));

    open_result(QStringLiteral("会议"), work);
    EXPECT_EQ(shown_catalog(), work);
    EXPECT_EQ(shown_title(), QStringLiteral("会议"));
    EXPECT_EQ(editor_text(), QStringLiteral("work meeting"));
    EXPECT_EQ(window().state().current_record_index, 0);

    open_result(QStringLiteral("会议"), diary);
    EXPECT_EQ(shown_catalog(), diary);
    EXPECT_EQ(shown_title(), QStringLiteral("会议"));
    EXPECT_EQ(editor_text(), QStringLiteral("diary meeting"));
    EXPECT_EQ(window().state().current_record_index, 1);
    EXPECT_FALSE(window().editor().modified());

    // The window stays, with its results, for the next one.
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.result_list->count(), 2);
    EXPECT_TRUE(answers.messages().isEmpty());
}

TEST_F(RecordSearchTest, ShowWithNoSelectedResultDoesNothing)
{
    choose_catalog(work);
    choose_record(1);
    auto& s = open_search();
    search_for(QStringLiteral("会议"));
    QTest::mouseClick(s.show_button, Qt::LeftButton);
    EXPECT_EQ(shown_catalog(), work);
    EXPECT_EQ(shown_title(), QStringLiteral("计划"));
    EXPECT_EQ(editor_text(), QStringLiteral("plan"));
}

TEST_F(RecordSearchTest, AResultWhoseRecordOrCatalogIsGoneChangesNothing)
{
    // A record left behind by a catalog that is gone.
    seed_records({{QStringLiteral("失落"), "1", "孤儿", rtf_of("orphan")}});
    choose_catalog(work);
    choose_record(1);
    auto& s = open_search();
    search_for(QString());
    // Gone since the search ran.
    change_stored(QStringLiteral("delete from 文章管理 where 文章所属 = '日记' and 文章标题 = '周一'"));
    const QString plan_before = content_of(QStringLiteral("工作"), QStringLiteral("计划"));

    for (const auto& [title, catalog] : {std::pair{QStringLiteral("周一"), diary},
                                         std::pair{QStringLiteral("孤儿"), QStringLiteral("失落")}}) {
        SCOPED_TRACE(title.toStdString() + " in " + catalog.toStdString());
        open_result(title, catalog);
        EXPECT_EQ(shown_catalog(), work);
        EXPECT_EQ(shown_title(), QStringLiteral("计划"));
        EXPECT_EQ(editor_text(), QStringLiteral("plan"));
        EXPECT_EQ(window().state().current_record_index, 1);
    }
    EXPECT_TRUE(s.isVisible());

    // A save afterwards stores the editor's own record, and empties no other.
    s.close();
    type_text(QStringLiteral(" more"));
    EXPECT_TRUE(window().save_record());
    EXPECT_NE(content_of(QStringLiteral("工作"), QStringLiteral("计划")), plan_before);
    EXPECT_TRUE(content_of(QStringLiteral("工作"), QStringLiteral("会议")).contains(QStringLiteral("work meeting")));
    EXPECT_TRUE(content_of(diary, QStringLiteral("会议")).contains(QStringLiteral("diary meeting")));
}

TEST_F(RecordSearchTest, TheMenuItemOffersTheSaveFirst)
{
    choose_catalog(diary);
    choose_record(0);
    {
        SCOPED_TRACE("No: the window opens, the edits stay in the editor, no longer marked");
        type_text(QStringLiteral("unsaved"));
        answers.answer_yes_no(false);
        bool empty_at_start = false;
        EXPECT_TRUE(open_from_menu([&](tools::RecordSearch& s) {
            empty_at_start = s.search_field->text().isEmpty() && s.result_list->count() == 0;
        }));
        EXPECT_TRUE(empty_at_start);
        EXPECT_TRUE(editor_text().contains(QStringLiteral("unsaved")));
        EXPECT_FALSE(window().editor().modified());
        EXPECT_EQ(answers.messages(), QStringList{QStringLiteral("当前内容已被修改 是否进行保存")});
        answers.forget();
    }
    {
        SCOPED_TRACE("Yes: stored, then the window opens");
        type_text(QStringLiteral(" kept"));
        answers.answer_yes_no(true);
        EXPECT_TRUE(open_from_menu());
        EXPECT_TRUE(content_of(diary, QStringLiteral("周一")).contains(QStringLiteral("kept")));
        EXPECT_FALSE(window().editor().modified());
        answers.forget();
    }
}

TEST_F(RecordSearchTest, AFailedSaveKeepsTheWindowClosedAndTheEdits)
{
    choose_catalog(diary);
    choose_record(0);
    type_text(QStringLiteral("precious"));
    refuse_writes();
    answers.answer_yes_no(true);
    EXPECT_FALSE(open_from_menu());
    EXPECT_EQ(answers.messages(), (QStringList{QStringLiteral("当前内容已被修改 是否进行保存"),
                                               QStringLiteral("保存失败请检查数据库")}));
    EXPECT_TRUE(window().editor().modified());
    EXPECT_TRUE(editor_text().contains(QStringLiteral("precious")));
}

TEST_F(RecordSearchTest, EditsWithNoRecordToStoreThemKeepTheWindowClosed)
{
    // Typed with no record loaded or selected: the offered save has nowhere
    // to go, and the text stays in the editor, still marked as changed.
    type_text(QStringLiteral("nowhere"));
    answers.answer_yes_no(true);
    EXPECT_FALSE(open_from_menu());
    EXPECT_EQ(answers.messages(), (QStringList{QStringLiteral("当前内容已被修改 是否进行保存"),
                                               QStringLiteral("保存失败 请选择一条记录 用来存储")}));
    EXPECT_TRUE(window().editor().modified());
    EXPECT_TRUE(editor_text().contains(QStringLiteral("nowhere")));
    EXPECT_EQ(window().state().current_record_index, -1);
}
