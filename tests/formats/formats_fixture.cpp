#include "formats/formats_fixture.h"

#include "app/controls.h"

namespace test_support {

void FormatsTest::start_with_records()
{
    seed_catalogs({"日记"});
    seed_records({
        {"日记", "1", "plain", QString()},
        {"日记", "2", "kaiti",
         "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 KaiTi;}}\\f0\\b\\fs28 abc\\par}"},
        {"日记", "3", "mixed",
         "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}{\\f1\\fnil\\fcharset134 SimHei;}}"
         "{\\colortbl ;\\red255\\green0\\blue0;}\\f0\\b\\cf1\\fs24 red\\b0\\cf0\\f1\\i\\fs20 dark\\par}"},
    });
    start();
    choose_catalog("日记");
}

void FormatsTest::open_record(const QString& title)
{
    auto* list = window().controls().record_list;
    for (int i = 0; i < list->count(); ++i) {
        if (list->title(i) == title) {
            choose_record(i);
            return;
        }
    }
    ADD_FAILURE() << "no record " << title.toStdString();
}

platform::CharFormat FormatsTest::format_at(int position)
{
    const int start = editor().selection_start();
    const int length = editor().selection_length();
    editor().set_selection(position, 1);
    const platform::CharFormat f = editor().get_selection_char_format();
    editor().set_selection(start, length);
    return f;
}

QString FormatsTest::saved(const QString& title)
{
    EXPECT_TRUE(window().save_record());
    return content_of("日记", title);
}

} // namespace test_support
