#pragma once
// The current date and time as the texts the program stores and shows.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace platform::clock {

// Now, local time, as "yyyy-MM-dd HH:mm:ss".
QString timestamp_text();
// Today, local time, as "yyyy-MM-dd" (safe in a file name).
QString date_text();

// The same forms for a given moment; an invalid one gives empty text.
QString timestamp_text(const QDateTime& at);
QString date_text(const QDate& day);

} // namespace platform::clock
