#pragma once
// A log of the rows a test's operations write, kept by triggers in the
// notebook itself: every later change of a 目录管理 or 文章管理 row adds a
// line to the table `touched`, in order: "catalog 3 2 工作" (row, new
// position, new name, '-' for none), "catalog 3 deleted", "record 7 日记"
// (row, new catalog), "record 7 deleted", and with inserts also
// "catalog 5 inserted", "record 9 inserted".
#include <QString>
#include <QStringList>

namespace test_support {

// The statements that make the log, in the order to run them.
inline QStringList touched_log(bool with_inserts)
{
    QStringList statements{
        QStringLiteral("create table touched(what TEXT)"),
        QStringLiteral("create trigger log_catalog_updates after update on 目录管理 "
                       "begin insert into touched values('catalog ' || old.编号 || ' ' || "
                       "ifnull(new.目录位置, '-') || ' ' || ifnull(new.目录名称, '-')); end"),
        QStringLiteral("create trigger log_catalog_deletes after delete on 目录管理 "
                       "begin insert into touched values('catalog ' || old.编号 || ' deleted'); end"),
        QStringLiteral("create trigger log_record_updates after update on 文章管理 "
                       "begin insert into touched values('record ' || old.编号 || ' ' || new.文章所属); end"),
        QStringLiteral("create trigger log_record_deletes after delete on 文章管理 "
                       "begin insert into touched values('record ' || old.编号 || ' deleted'); end"),
    };
    if (with_inserts) {
        statements << QStringLiteral("create trigger log_catalog_inserts after insert on 目录管理 "
                                     "begin insert into touched values('catalog ' || new.编号 || ' inserted'); end")
                   << QStringLiteral("create trigger log_record_inserts after insert on 文章管理 "
                                     "begin insert into touched values('record ' || new.编号 || ' inserted'); end");
    }
    return statements;
}

} // namespace test_support
