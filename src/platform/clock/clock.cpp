#include "platform/clock/clock.h"

#include <QLocale>

namespace platform::clock {

QString timestamp_text()
{
    return timestamp_text(QDateTime::currentDateTime());
}

QString date_text()
{
    return date_text(QDate::currentDate());
}

// The C locale keeps the digits ASCII whatever the user's locale is.
QString timestamp_text(const QDateTime& at)
{
    return at.isValid() ? QLocale::c().toString(at, QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QString date_text(const QDate& day)
{
    return day.isValid() ? QLocale::c().toString(day, QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace platform::clock
