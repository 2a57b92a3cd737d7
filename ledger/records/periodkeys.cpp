/*
 * Derives period keys from a record's Data text by position alone, without reading it as a date.
 */
#include "records/periodkeys.h"

namespace spesario {

namespace {

// 1..12 for the texts "01".."12", 0 for anything else ("1", " 1", "+1" included).
int monthNumber(const QString& month) {
    if (month.size() != 2 || !month[0].isDigit() || !month[1].isDigit())
        return 0;
    const int m = month.toInt();
    // "00" and "13" fall outside 1..12 and give 0.
    return m >= 1 && m <= 12 ? m : 0;
}

} // namespace

QString quarterKey(const QString& month, const QString& year) {
    const int m = monthNumber(month);
    if (m == 0)
        return {};
    // Months 1-3 give 1, 4-6 give 2, and so on. For "08", (8-1)/3+1 = 3, so with year "05" the key
    // is "3 tri 05".
    return QString::number((m - 1) / 3 + 1) + QStringLiteral(" tri ") + year;
}

QString semesterKey(const QString& month, const QString& year) {
    const int m = monthNumber(month);
    if (m == 0)
        return {};
    return QString::number((m - 1) / 6 + 1) + QStringLiteral(" sem ") + year;
}

std::optional<PeriodKeys> periodKeys(const QString& data) {
    if (data.size() != 8 && data.size() != 10)
        return std::nullopt;
    // Both lengths keep the month at the same place: dd/mm/yy and dd/mm/yyyy.
    const QString month = data.mid(3, 2);
    // Only the last two characters form the year, so "15/08/1905" and "15/08/2005" share every
    // key.
    const QString year = data.right(2);
    PeriodKeys keys;
    keys.month = month + QLatin1Char('/') + year;
    keys.year = year;
    keys.quarter = quarterKey(month, year);
    keys.semester = semesterKey(month, year);
    return keys;
}

} // namespace spesario
