#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace scadella {

// Easter Monday of a year: the Gregorian computus from 1583, the Julian one before; an invalid
// date for years before 1.
QDate LunediDellAngelo(int year);

// Sundays, the Italian public holidays (1 and 6 January, 25 April, 1 May, 2 June, 15 August,
// 1 November, 8, 25 and 26 December) and Easter Monday.
bool isHoliday(const QDate& date);

// Days of a month (1..12) of a four-digit year; 0 for any other month number.
int GiorniDelMese(int month, int year);

QString NomeMese(const QDate& date);   // "aprile"
QString NomeGiorno(const QDate& date); // "lunedì"

// One day of a drawn month sheet.
struct CalendarDay {
    int day = 0;
    QString name;
    bool holiday = false;
    bool today = false;
};

// The days of a month as the calendar draws them; empty for an invalid month.
std::vector<CalendarDay> monthSheet(int month, int year, const QDate& today);

} // namespace scadella
