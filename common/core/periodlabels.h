#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kit {

// A period that a period dialog lists: its label and its first and last day, both included.
struct ListedPeriod {
    QString label;
    QDate start;
    QDate end;
    bool operator==(const ListedPeriod&) const = default;
};

// "anno 2005".
QString yearLabel(int year);

// The year of a two-digit key ("05", "99") widened as widenTwoDigitYear does, from 01/01 to
// 31/12; nullopt for a key of any other form.
std::optional<ListedPeriod> yearOfKey(const QString& key);

// Orders the periods by their first day, not by their label, and keeps each once.
void orderPeriods(std::vector<ListedPeriod>& periods);

// The years of a table of two-digit year keys, each once and ordered by date (1999 before
// 2005); keys of any other form are left out.
std::vector<ListedPeriod> listedYears(const QStringList& keys);

} // namespace kit
