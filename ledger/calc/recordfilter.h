#pragma once

#include "calc/calcolo.h"

#include <cstdint>
#include <vector>

namespace spesario::detail {

// An amount as the record table shows it, to the cent, half away from zero.
inline kit::Currency shownAmount(kit::Currency value) {
    const std::int64_t raw = value.raw();
    const std::int64_t rem = raw % 100;
    std::int64_t cents = raw - rem;
    if (rem >= 50)
        cents += 100;
    else if (rem <= -50)
        cents -= 100;
    return kit::Currency::fromRaw(cents);
}

// What the selection of a calculation thinks of each record. The names are compared once per
// distinct text, not once per record.
class RecordFilter {
public:
    RecordFilter(const RecordStore& records, const Selection& selection);

    bool valid() const { return m_valid; } // a selection digit of 1..8
    bool byPeriod() const { return m_byPeriod; }
    bool byName() const { return m_byCategory || m_byArticle; }
    // The names only; the period is a range of the date order (or dayTaken()).
    bool namesTaken(Slot s) const {
        return (!m_byCategory || m_category[m_records.categoriaId(s)]) &&
               (!m_byArticle || m_article[m_records.articoloId(s)]);
    }
    bool dayTaken(std::int32_t day) const;
    bool taken(Slot s) const { return namesTaken(s) && dayTaken(m_records.day(s)); }

private:
    const RecordStore& m_records;
    bool m_valid = false;
    bool m_byCategory = false;
    bool m_byArticle = false;
    bool m_byPeriod = false;
    std::int64_t m_firstDay = 0;
    std::int64_t m_lastDay = 0;
    std::vector<std::uint8_t> m_category; // by category text id
    std::vector<std::uint8_t> m_article;  // by article text id
};

// Adds a row's shown amounts to a running balance.
inline bool addShown(kit::Currency& saldo, std::optional<kit::Currency> entrate,
                     std::optional<kit::Currency> uscite) {
    kit::Currency next = saldo;
    if (entrate && !next.add(shownAmount(*entrate)))
        return false;
    if (uscite && !next.subtract(shownAmount(*uscite)))
        return false;
    saldo = next;
    return true;
}

} // namespace spesario::detail
