#pragma once
// Helpers of the tests that leave an edited record and that start on broken
// notebooks: real input on the real controls, and real failures of the
// notebook file (a row removed by another connection, a write lock held by
// another connection).
#include "platform/database/database.h"
#include "ui/record_list.h"
#include "support/qstring_printer.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace mainroad_test {

inline const QString notebook_key = QStringLiteral("torvek5381..");

// A left click on a row of the list, as the mouse does it.
inline void click_row(ui::RecordList* list, int row, Qt::KeyboardModifiers modifiers = {})
{
    list->scroll_to(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->row_rect(row).center());
}

// A key pressed while the list has the keyboard focus.
inline void press_on_list(ui::RecordList* list, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    list->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(list, key, modifiers);
}

// While it lives, connections opened give up on another connection's lock
// at once instead of waiting the program's full busy timeout: the write-lock
// tests see the same failure without sitting out the wait.
class ShortBusyTimeout {
public:
    explicit ShortBusyTimeout(int milliseconds = 20) { platform::Database::set_busy_timeout(milliseconds); }
    ~ShortBusyTimeout() { platform::Database::set_busy_timeout(saved_); }
    ShortBusyTimeout(const ShortBusyTimeout&) = delete;
    ShortBusyTimeout& operator=(const ShortBusyTimeout&) = delete;

private:
    int saved_ = platform::Database::busy_timeout();
};

// Another program's connection to the notebook file.
class OtherConnection {
public:
    explicit OtherConnection(const QString& path)
    {
        EXPECT_TRUE(db_.open(path, notebook_key)) << path.toStdString();
    }
    // Removes the record's row behind the program's back.
    void delete_record(const QString& catalog, const QString& title)
    {
        EXPECT_TRUE(db_.execute(QStringLiteral("delete from 文章管理 where 文章所属 = ? and 文章标题 = ?"),
                                {catalog, title})
                        .changed
                    == 1);
    }
    // Runs body while this connection holds the notebook's write lock, as a
    // program in the middle of a write would.
    void while_locked(const std::function<void()>& body)
    {
        db_.transaction([&] {
            body();
            return false;
        });
    }
    platform::Database& db() { return db_; }

private:
    platform::Database db_;
};

} // namespace mainroad_test
