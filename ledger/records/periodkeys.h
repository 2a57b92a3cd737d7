#pragma once

#include <QString>

#include <optional>

namespace spesario {

// The keys of the period tables that a record's Data text belongs to: month "08/05", year "05",
// quarter "3 tri 05", semester "2 sem 05".
struct PeriodKeys {
    QString month;
    QString year;
    QString quarter;  // empty when the month is not 01..12
    QString semester; // empty when the month is not 01..12
    bool operator==(const PeriodKeys&) const = default;
};

// Cut out of the text itself: dd/mm/yyyy and dd/mm/yy give the same keys. A text of neither 8
// nor 10 characters has no keys.
std::optional<PeriodKeys> periodKeys(const QString& data);

// The quarter or semester key for a two-digit month text and a two-digit year; empty when the
// month is not 01..12.
QString quarterKey(const QString& month, const QString& year);
QString semesterKey(const QString& month, const QString& year);

} // namespace spesario
