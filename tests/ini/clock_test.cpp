// The timestamp and date texts.
#include "platform/clock/clock.h"

#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using platform::clock::date_text;
using platform::clock::timestamp_text;

TEST(Clock, Formats)
{
    EXPECT_EQ(timestamp_text(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))), "2024-03-05 07:08:09");
    EXPECT_EQ(timestamp_text(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999))), "1999-12-31 23:59:59");
    EXPECT_EQ(date_text(QDate(2024, 2, 29)), "2024-02-29");
    EXPECT_EQ(timestamp_text(QDateTime()), QString());
    EXPECT_EQ(date_text(QDate()), QString());
}

TEST(Clock, DigitsStayAsciiInAnyLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QString stamp = timestamp_text(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));
    const QString day = date_text(QDate(2024, 3, 5));
    QLocale::setDefault(saved);
    EXPECT_EQ(stamp, "2024-03-05 07:08:09");
    EXPECT_EQ(day, "2024-03-05");
}

TEST(Clock, NowIsTheLocalTime)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QString stamp = timestamp_text();
    const QString day = date_text();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(stamp).hasMatch()) << stamp.toStdString();
    const QDateTime read_back = QDateTime::fromString(stamp, "yyyy-MM-dd HH:mm:ss");
    EXPECT_GE(read_back, before.addMSecs(-before.time().msec()));
    EXPECT_LE(read_back, after);
    EXPECT_TRUE(day == date_text(before.date()) || day == date_text(after.date())) << day.toStdString();
    EXPECT_FALSE(day.contains(u'/') || day.contains(u':'));
}

} // namespace
