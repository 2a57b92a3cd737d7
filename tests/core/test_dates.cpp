/*
 * Checks the date helpers. parseDate reads day/month/year with slashes and refuses anything that
 * is not a real date. widenTwoDigitYear maps two-digit years into a window. The format functions
 * write Italian text whatever the default locale is. Month and day names are looked up by number,
 * and anything out of range gives an empty string.
 */
#include "core/dates.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Leading zeros are optional and surrounding spaces are ignored. A two-digit year goes through the
// window: 29 becomes 2029 and 30 becomes 1930. A four-digit year such as 0999 is kept as written.
TEST(Dates, ParseDateAcceptsDayMonthYear) {
    struct Case {
        const char* text;
        QDate date;
    };
    const Case cases[] = {
        {"15/08/2005", QDate(2005, 8, 15)}, {"1/2/2005", QDate(2005, 2, 1)},
        {" 15/8/05 ", QDate(2005, 8, 15)},  {"1/1/29", QDate(2029, 1, 1)},
        {"1/1/30", QDate(1930, 1, 1)},      {"31/12/99", QDate(1999, 12, 31)},
        {"01/01/00", QDate(2000, 1, 1)},    {"29/02/2004", QDate(2004, 2, 29)},
        {"29/02/00", QDate(2000, 2, 29)},   {"01/01/0999", QDate(999, 1, 1)},
    };
    for (const Case& c : cases) {
        const auto d = kit::parseDate(c.text);
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(*d, c.date) << c.text;
    }
}

// Refused texts include impossible days (29/02 in 1900 and 2005, which are not leap years), other
// separators, three-digit or five-digit years, extra digits or signs in any part, spaces inside
// the text, empty input and year 0000.
TEST(Dates, ParseDateRejectsAnythingButARealDate) {
    for (const char* text : {"31/02/2005",  "29/02/2005",  "29/02/1900",
                             "31/04/2005",  "32/01/2005",  "15/13/2005",
                             "0/1/2005",    "15/0/2005",   "15-08-2005",
                             "15.08.2005",  "15/08/205",   "15/08/5",
                             "115/08/2005", "15/008/2005", "15/08/20055",
                             "15/08/2005x", "15//2005",    "15/08",
                             "15 /08/2005", "a/b/c",       "",
                             "  ",          "+1/1/2005",   "01/01/0000"})
        EXPECT_FALSE(kit::parseDate(text).has_value()) << '"' << text << '"';
}

// 0–29 map to the 2000s and 30–99 to the 1900s. Four-digit years pass through unchanged.
TEST(Dates, TwoDigitYearWindow) {
    const std::pair<int, int> cases[] = {{0, 2000},  {5, 2005},  {29, 2029},
                                         {30, 1930}, {99, 1999}, {2005, 2005}};
    for (const auto& [yy, year] : cases)
        EXPECT_EQ(kit::widenTwoDigitYear(yy), year) << yy;
}

// The default locale is set to English and restored at the end, so Italian names in the output
// cannot come from the locale. Year 999 is written with four digits, and the short form keeps its
// last two. An invalid QDate gives empty strings in every format.
TEST(Dates, FormatsInItalianWhateverTheLocale) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        QDate date;
        const char *stored, *list, *longForm, *full, *monthYear, *year;
    };
    const Case cases[] = {
        {QDate(2005, 8, 15), "15/08/2005", "15/08/05", "15 agosto 2005", "lunedì 15 agosto 2005",
         "agosto 2005", "2005"},
        {QDate(2005, 8, 21), "21/08/2005", "21/08/05", "21 agosto 2005", "domenica 21 agosto 2005",
         "agosto 2005", "2005"},
        {QDate(2008, 3, 1), "01/03/2008", "01/03/08", "1 marzo 2008", "sabato 1 marzo 2008",
         "marzo 2008", "2008"},
        {QDate(999, 1, 2), "02/01/0999", "02/01/99", "2 gennaio 0999", "mercoledì 2 gennaio 0999",
         "gennaio 0999", "0999"},
        {QDate(), "", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::formatDate(c.date), c.stored);
        EXPECT_EQ(kit::formatDateShort(c.date), c.list);
        EXPECT_EQ(kit::formatLongDate(c.date), c.longForm);
        EXPECT_EQ(kit::formatFullDate(c.date), QString::fromUtf8(c.full));
        EXPECT_EQ(kit::formatMonthYear(c.date), c.monthYear);
        EXPECT_EQ(kit::formatYear(c.date), c.year);
    }
    QLocale::setDefault(previous);
}

// Month names run from 1 to 12, each abbreviation is the first three letters of the name, and
// numbers out of range give empty strings for months and days.
TEST(Dates, NamesOfMonthsAndDays) {
    EXPECT_EQ(kit::monthName(1), "gennaio");
    EXPECT_EQ(kit::monthName(12), "dicembre");
    EXPECT_EQ(kit::monthAbbrev(5), "mag");
    EXPECT_EQ(kit::monthAbbrev(9), "set");
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(kit::monthAbbrev(m), kit::monthName(m).left(3)) << m;
    EXPECT_EQ(kit::dayName(3), QString::fromUtf8("mercoledì"));
    for (int bad : {0, 13, -1}) {
        EXPECT_TRUE(kit::monthName(bad).isEmpty());
        EXPECT_TRUE(kit::monthAbbrev(bad).isEmpty());
    }
    EXPECT_TRUE(kit::dayName(0).isEmpty());
    EXPECT_TRUE(kit::dayName(8).isEmpty());
}

// formatDate output reads back unchanged. This includes a leap day and the two edges of the
// two-digit window, which are written with four digits.
TEST(Dates, StoredFormReadsBack) {
    for (const QDate& d : {QDate(1930, 1, 1), QDate(2029, 12, 31), QDate(2004, 2, 29)})
        EXPECT_EQ(kit::parseDate(kit::formatDate(d)), d);
}

} // namespace
