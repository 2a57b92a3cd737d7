/*
 * Italian calendar helpers: Easter Monday by the computus, the holiday test built on it and on the
 * fixed dates, month lengths, and day and month names. monthSheet combines these into the days a
 * calendar month draws.
 */
#include "records/calendar.h"

#include "core/dates.h"

#include <array>

namespace scadella {

namespace {

struct DayMonth {
    int day;
    int month;
};

constexpr std::array<DayMonth, 10> kFixedHolidays{{
    {1, 1},
    {6, 1},
    {25, 4},
    {1, 5},
    {2, 6},
    {15, 8},
    {1, 11},
    {8, 12},
    {25, 12},
    {26, 12},
}};

} // namespace

QDate LunediDellAngelo(int year) {
    if (year < 1)
        return {};
    const int y = year;
    int month = 0;
    int day = 0;
    // Both branches yield Easter Sunday's month and day. For 2024 the Gregorian branch gives h =
    // 4, l = 5, m = 0, so month is 123 / 31 = 3 and day is 123 % 31 + 1 = 31; the added day makes
    // 1 April.
    if (y < 1583) {
        const int a = y % 4;
        const int b = y % 7;
        const int c = y % 19;
        const int d = (19 * c + 15) % 30;
        const int e = (2 * a + 4 * b - d + 34) % 7;
        month = (d + e + 114) / 31;
        day = (d + e + 114) % 31 + 1;
    } else {
        const int a = y % 19;
        const int b = y / 100;
        const int c = y % 100;
        const int d = b / 4;
        const int e = b % 4;
        const int f = (b + 8) / 25;
        const int g = (b - f + 1) / 3;
        const int h = (19 * a + b - d - g + 15) % 30;
        const int i = c / 4;
        const int k = c % 4;
        const int l = (32 + 2 * e + 2 * i - h - k) % 7;
        const int m = (a + 11 * h + 22 * l) / 451;
        month = (h + l - 7 * m + 114) / 31;
        day = (h + l - 7 * m + 114) % 31 + 1;
    }
    return QDate(y, month, day).addDays(1);
}

bool isHoliday(const QDate& date) {
    if (!date.isValid())
        return false;
    // Sundays and the fixed dates are checked first, so Easter Monday is computed only for the
    // remaining days.
    if (date.dayOfWeek() == Qt::Sunday)
        return true;
    for (const DayMonth& h : kFixedHolidays) {
        if (date.day() == h.day && date.month() == h.month)
            return true;
    }
    return date == LunediDellAngelo(date.year());
}

int GiorniDelMese(int month, int year) {
    if (month < 1 || month > 12)
        return 0;
    // February is decided by isLeapYear alone, so it gets a count even for a year QDate cannot
    // hold.
    if (month == 2)
        return QDate::isLeapYear(year) ? 29 : 28;
    return QDate(year, month, 1).daysInMonth();
}

QString NomeMese(const QDate& date) {
    return date.isValid() ? kit::monthName(date.month()) : QString();
}

QString NomeGiorno(const QDate& date) {
    return date.isValid() ? kit::dayName(date.dayOfWeek()) : QString();
}

std::vector<CalendarDay> monthSheet(int month, int year, const QDate& today) {
    std::vector<CalendarDay> days;
    const int count = GiorniDelMese(month, year);
    // The count alone does not rule out such a year, hence the check that the month's first day is
    // a valid date.
    if (count == 0 || !QDate(year, month, 1).isValid())
        return days;
    days.reserve(std::size_t(count));
    for (int d = 1; d <= count; ++d) {
        const QDate date(year, month, d);
        days.push_back({d, NomeGiorno(date), isHoliday(date), date == today});
    }
    return days;
}

} // namespace scadella
