#pragma once
// How every window that reads the notebook tells a read that failed: nothing
// is shown as if it were the content, and a damaged notebook names the way
// back (数据恢复 from a backup).
#include "platform/database/database.h"
#include "platform/dialogs/dialogs.h"

#include <QString>

namespace tools {

inline const QString read_failed = QStringLiteral("数据库读取失败 请检查数据库");
inline const QString notebook_damaged = QStringLiteral("数据库已损坏 请用数据恢复从备份还原");

// The message for a read that failed on `db`: damage, or another cause. A
// closed connection (a notebook that did not open, said when it did not)
// reads nothing and says nothing more.
inline void report_failed_read(QWidget* parent, const platform::Database& db)
{
    if (db.is_open())
        platform::dialogs::message(parent, db.found_damage() ? notebook_damaged : read_failed);
}

} // namespace tools
