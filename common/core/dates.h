#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace kit {

// d/m/yyyy or d/m/yy with "/" only, blanks around allowed; only real calendar dates.
// Two-digit years are widened by widenTwoDigitYear.
std::optional<QDate> parseDate(const QString& text);
// 00..29 -> 2000..2029, 30..99 -> 1930..1999; other values are returned unchanged.
int widenTwoDigitYear(int yy);

// All formats give the empty text for an invalid date; names are Italian whatever the locale.
QString formatDate(const QDate& date);      // 15/08/2005, the stored form
QString formatDateShort(const QDate& date); // 15/08/05, for lists
QString formatLongDate(const QDate& date);  // 15 agosto 2005
QString formatFullDate(const QDate& date);  // lunedì 15 agosto 2005
QString formatMonthYear(const QDate& date); // agosto 2005
QString formatYear(const QDate& date);      // 2005

QString monthName(int month);   // 1..12: gennaio..dicembre; empty otherwise
QString monthAbbrev(int month); // 1..12: gen..dic; empty otherwise
QString dayName(int dayOfWeek); // 1..7: lunedì..domenica (QDate::dayOfWeek); empty otherwise

} // namespace kit
