/*
 * Builds the year periods a period dialog lists from two-digit year keys. Each valid key becomes a
 * labelled period from 1 January to 31 December, and the periods are then ordered by date with
 * repeats dropped.
 */
#include "core/periodlabels.h"

#include "core/dates.h"

#include <algorithm>

namespace kit {

QString yearLabel(int year) {
    return QStringLiteral("anno ") + QString::number(year);
}

namespace {

bool asciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<ListedPeriod> yearOfKey(const QString& key) {
    // Only exactly two ASCII digits pass, so keys such as "5", " 5" or "+5" are refused before
    // toInt could read them.
    if (key.size() != 2 || !asciiDigit(key[0]) || !asciiDigit(key[1]))
        return std::nullopt;
    const int year = widenTwoDigitYear(key.toInt());
    return ListedPeriod{yearLabel(year), QDate(year, 1, 1), QDate(year, 12, 31)};
}

void orderPeriods(std::vector<ListedPeriod>& periods) {
    std::sort(periods.begin(), periods.end(),
              [](const ListedPeriod& a, const ListedPeriod& b) { return a.start < b.start; });
    // std::unique drops only adjacent equals, and the sort by start puts repeated years together.
    // For example, keys "05", "99", "05" give 1999, then 2005.
    periods.erase(std::unique(periods.begin(), periods.end()), periods.end());
}

std::vector<ListedPeriod> listedYears(const QStringList& keys) {
    std::vector<ListedPeriod> out;
    for (const QString& key : keys) {
        if (std::optional<ListedPeriod> year = yearOfKey(key))
            out.push_back(std::move(*year));
    }
    orderPeriods(out);
    return out;
}

} // namespace kit
