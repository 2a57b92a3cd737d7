#pragma once

#include "records/ledgerfile.h"

#include "core/result.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace spesario {

// The next date of an instalment as stored in Prossima: its day as written (29 to 31 may not
// exist in the month) and the month and year. Reads dd/mm/yyyy and older dd/mm/yy texts.
struct InstalmentDate {
    int day = 0;
    int month = 0;
    int year = 0;
    // The day it is booked on: a day past the month's end becomes the month's last day.
    QDate bookingDate() const;
    // The same day one month on.
    InstalmentDate next() const;
    // The stored form, with a four-digit year: 31/04/2005.
    QString text() const;
    bool operator==(const InstalmentDate&) const = default;
};
std::optional<InstalmentDate> parseInstalmentDate(const QString& prossima);

// What a run of the instalments did. Every booking listed here was committed with its record,
// its period keys and its instalment's advance (or deletion); the record store holds them.
struct InstalmentRun {
    std::vector<std::int64_t> booked;  // rowids in TabellaGenerale, in order of booking
    int finished = 0;                  // instalments deleted because nothing was left to book
    std::optional<kit::Error> failure; // the booking that failed; the run stopped there
};

// Books every instalment of TabellaRate due up to today, in table order, once for each month
// it is behind, then deletes the instalments with Resto 0. Each booking is one transaction; a
// failed one stops the run and is neither counted nor advanced. progress receives 0..100 as the
// instalments are passed.
InstalmentRun bookInstalments(Ledger& ledger, const QDate& today,
                              const std::function<void(int)>& progress = {});

} // namespace spesario
