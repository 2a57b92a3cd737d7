/*
 * Checks the calendar arithmetic behind the month sheets: the Easter Monday each year gets, which
 * days count as holidays, and how long each month is. It also checks monthSheet, which combines
 * these into one CalendarDay per day, with its weekday name, a holiday flag and a flag for the
 * given today.
 */
#include "records/calendar.h"

#include <gtest/gtest.h>

namespace scadella {
namespace {

struct EasterCase {
    int year;
    int month;
    int day; // Easter Monday
};

TEST(Calendar, EasterMondayFollowsTheComputusOfItsYear) {
    const EasterCase cases[] = {
        {2000, 4, 24},
        {2005, 3, 28},
        {2006, 4, 17},
        {2008, 3, 24},
        {2024, 4, 1},
        {2025, 4, 21},
        {2029, 4, 2},
        {2030, 4, 22},
        {2038, 4, 26},
        {2100, 3, 29},
        {2285, 3, 23},
        {1583, 4, 11},
        {1900, 4, 16},
        {1930, 4, 21},
        {1582, 4, 16}, // the Julian computus, dates taken as they
                       // come
        {1000, 4, 1},
        {1500, 4, 20},
    };
    // Only years from 1583 are checked for falling on a Monday. Earlier years use the Julian
    // computus, and its day and month are placed on a QDate as they are, so the weekday can
    // differ; 1582 gives 16 April.
    for (const EasterCase& c : cases) {
        const QDate monday = LunediDellAngelo(c.year);
        EXPECT_EQ(monday, QDate(c.year, c.month, c.day)) << c.year;
        if (c.year >= 1583) {
            EXPECT_EQ(monday.dayOfWeek(), int(Qt::Monday)) << c.year;
        }
    }
    // Years of zero or below give an invalid date rather than a guessed one.
    EXPECT_FALSE(LunediDellAngelo(0).isValid());
    EXPECT_FALSE(LunediDellAngelo(-5).isValid());
}

TEST(Calendar, HolidaysAreSundaysTheFixedFeastsAndEasterMonday) {
    // Each pair is day then month, so the loop builds QDate(year, dm[1], dm[0]): {25, 4} is 25
    // April.
    const int fixed[][2] = {{1, 1},  {6, 1},  {25, 4}, {1, 5},   {2, 6},
                            {15, 8}, {1, 11}, {8, 12}, {25, 12}, {26, 12}};
    for (int year : {2005, 2026, 2031}) {
        for (const auto& dm : fixed)
            EXPECT_TRUE(isHoliday(QDate(year, dm[1], dm[0]))) << dm[0] << "/" << dm[1];
    }
    EXPECT_TRUE(isHoliday(QDate(2006, 4, 17))); // Easter Monday
    EXPECT_TRUE(isHoliday(QDate(2025, 4, 21)));
    EXPECT_TRUE(isHoliday(QDate(2025, 4, 20)));  // Easter Sunday is a Sunday
    EXPECT_TRUE(isHoliday(QDate(2025, 4, 27)));  // a Sunday
    EXPECT_FALSE(isHoliday(QDate(2025, 4, 22))); // the Tuesday after
    EXPECT_FALSE(isHoliday(QDate(2025, 4, 24)));
    EXPECT_FALSE(isHoliday(QDate(2006, 4, 18)));
    EXPECT_FALSE(isHoliday(QDate(2026, 8, 14)));
    // An invalid date is never a holiday.
    EXPECT_FALSE(isHoliday(QDate()));
}

TEST(Calendar, DaysOfEachMonthWithGregorianLeapYears) {
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(GiorniDelMese(m, 2005), lengths[m - 1]) << m;
    EXPECT_EQ(GiorniDelMese(2, 2004), 29);
    EXPECT_EQ(GiorniDelMese(2, 2000), 29);
    EXPECT_EQ(GiorniDelMese(2, 2100), 28); // a century that is not a leap year
    EXPECT_EQ(GiorniDelMese(2, 2032), 29);
    // The month comes first and the year second; months outside 1 to 12 give 0 days.
    EXPECT_EQ(GiorniDelMese(0, 2005), 0);
    EXPECT_EQ(GiorniDelMese(13, 2005), 0);
}

TEST(Calendar, MonthSheetNamesTheDaysAndMarksHolidaysAndToday) {
    // The vector is indexed from the 1st, so april[20] is the 21st, Easter Monday in 2025, and
    // april[8] is the given today, the 9th.
    const std::vector<CalendarDay> april = monthSheet(4, 2025, QDate(2025, 4, 9));
    ASSERT_EQ(april.size(), 30u);
    EXPECT_EQ(april[0].day, 1);
    EXPECT_EQ(april[0].name, QStringLiteral("martedì"));
    EXPECT_EQ(april[20].name, QStringLiteral("lunedì"));
    EXPECT_TRUE(april[20].holiday); // Easter Monday, 21 April
    EXPECT_TRUE(april[24].holiday); // 25 April
    EXPECT_FALSE(april[21].holiday);
    int todays = 0;
    for (const CalendarDay& d : april)
        todays += d.today ? 1 : 0;
    EXPECT_EQ(todays, 1);
    EXPECT_TRUE(april[8].today);

    EXPECT_EQ(monthSheet(2, 2004, QDate(2025, 4, 9)).size(), 29u);
    // An invalid today marks no day, and the sheet still works for years past 2029.
    EXPECT_EQ(monthSheet(2, 2031, QDate()).size(), 28u); // after 2029 as well
    // An impossible month gives an empty sheet, not an error.
    EXPECT_TRUE(monthSheet(13, 2025, QDate()).empty());
    EXPECT_EQ(NomeMese(QDate(2025, 4, 1)), QStringLiteral("aprile"));
}

} // namespace
} // namespace scadella
