/*
 * Tests for the period keys cut out of a record's date text: the month as MM/YY, the year as YY,
 * and a quarter and a semester built from the month. Only dates of ten or eight characters give
 * keys. The cutting goes by position, so separators are not checked.
 */
#include "records/periodkeys.h"

#include <gtest/gtest.h>

namespace spesario {
namespace {

struct KeyCase {
    const char* data;
    PeriodKeys keys;
};

TEST(PeriodKeys, CutOutOfBothDateLengths) {
    // For 15/08/2005 the month 08 falls in the third quarter (07 to 09) and the second semester
    // (07 to 12). A four-digit year keeps its last two digits, so 1999 gives 99.
    const KeyCase cases[] = {
        {"15/08/2005", {"08/05", "05", "3 tri 05", "2 sem 05"}},
        {"15/08/05", {"08/05", "05", "3 tri 05", "2 sem 05"}},
        {"31/12/2005", {"12/05", "05", "4 tri 05", "2 sem 05"}},
        {"01/01/06", {"01/06", "06", "1 tri 06", "1 sem 06"}},
        {"31/03/2005", {"03/05", "05", "1 tri 05", "1 sem 05"}},
        {"01/04/1999", {"04/99", "99", "2 tri 99", "1 sem 99"}},
        {"30/06/2005", {"06/05", "05", "2 tri 05", "1 sem 05"}},
        {"01/07/2005", {"07/05", "05", "3 tri 05", "2 sem 05"}},
        {"01/10/2005", {"10/05", "05", "4 tri 05", "2 sem 05"}},
        // The month is taken as it stands; only 01..12 have a quarter and a semester.
        {"15/13/2005", {"13/05", "05", "", ""}},
        {"15/00/05", {"00/05", "05", "", ""}},
        {"15/xx/2005", {"xx/05", "05", "", ""}},
        {"15-08-2005", {"08/05", "05", "3 tri 05", "2 sem 05"}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.data);
        const std::optional<PeriodKeys> keys = periodKeys(QString::fromLatin1(c.data));
        ASSERT_TRUE(keys.has_value());
        EXPECT_EQ(keys->month, c.keys.month);
        EXPECT_EQ(keys->year, c.keys.year);
        EXPECT_EQ(keys->quarter, c.keys.quarter);
        EXPECT_EQ(keys->semester, c.keys.semester);
    }
}

TEST(PeriodKeys, NoKeysForOtherLengths) {
    // A text of nine or eleven characters, such as '1/02/2005' or '15/08/20055', gives no keys at
    // all.
    for (const char* data : {"", "1/2/05", "1/02/2005", "15/08/205", "15/08/20055", "x"})
        EXPECT_FALSE(periodKeys(QString::fromLatin1(data)).has_value()) << data;
}

TEST(PeriodKeys, QuarterAndSemesterNeedTwoDigitMonths) {
    EXPECT_EQ(quarterKey("09", "05"), "3 tri 05");
    EXPECT_EQ(semesterKey("06", "05"), "1 sem 05");
    // A month must be exactly two digits between 01 and 12. A sign, a space or a single digit
    // gives an empty key.
    for (const char* month : {"9", " 9", "+9", "13", "00", "1a"}) {
        EXPECT_EQ(quarterKey(QString::fromLatin1(month), "05"), "") << month;
        EXPECT_EQ(semesterKey(QString::fromLatin1(month), "05"), "") << month;
    }
}

} // namespace
} // namespace spesario
