#pragma once
// A started main window on a notebook with one catalog and records whose
// runs carry known formats, and helpers to read the formats back.
#include "app/app_fixture.h"
#include "platform/rich_edit/rich_edit.h"

namespace test_support {

class FormatsTest : public AppTest {
protected:
    // 日记 with "plain" (an empty note), "kaiti" (楷体 bold 14 pt "abc") and
    // "mixed" (a bold red 宋体 run, then an italic 黑体 run); the window is
    // started and 日记 chosen.
    void start_with_records();
    // Loads the record with this title.
    void open_record(const QString& title);
    // The format of the character at `position`.
    platform::CharFormat format_at(int position);
    platform::RichEdit& editor() { return window().editor(); }
    // Saves and returns the stored RTF of the record.
    QString saved(const QString& title);
};

} // namespace test_support
