/*
 * Checks that listedYears turns two-digit year keys into one labelled calendar year each, sorted
 * by date. Any key that is not exactly two digits is dropped.
 */
#include "core/periodlabels.h"

#include <gtest/gtest.h>

namespace {

std::string at(const QDate& day) {
    return day.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
}

// Two-digit year keys are listed by date, not by their text: 99 is 1999 and comes before 05.
TEST(ListedYears, EachYearOnceByDateFromTheFirstToTheLastDay) {
    struct Case {
        QStringList keys;
        std::vector<const char*> labels;
    };
    // The first case reads 29 as 2029 and 30 as 1930, and lists the duplicate 05 once. The second
    // case holds only rejected keys.
    const Case cases[] = {
        {{"05", "99", "05", "29", "30", "00"},
         {"anno 1930", "anno 1999", "anno 2000", "anno 2005", "anno 2029"}},
        {{"5", "2005", "ab", "", " 5", "0x", "\u0660\u0665"}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<kit::ListedPeriod> years = kit::listedYears(c.keys);
        ASSERT_EQ(years.size(), c.labels.size()) << c.keys.join(',').toStdString();
        for (std::size_t i = 0; i < years.size(); ++i) {
            const QString& label = years[i].label;
            EXPECT_EQ(label, QString::fromLatin1(c.labels[i]));
            // The last four characters of the label are the year, whose first and last day the
            // period must span.
            const QString year = label.right(4);
            EXPECT_EQ(at(years[i].start), "01/01/" + year.toStdString());
            EXPECT_EQ(at(years[i].end), "31/12/" + year.toStdString());
        }
    }
}

} // namespace
