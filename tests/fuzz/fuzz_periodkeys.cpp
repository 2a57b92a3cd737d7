#include "check.h"
#include "targets.h"

#include "records/periodkeys.h"

namespace fuzz {

// The period keys of any Data text: cut out of the text at fixed places, the quarter and the
// semester only for a month 01..12, and agreeing with each other.
int periodKeys(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<spesario::PeriodKeys> keys = spesario::periodKeys(text);
    FUZZ_CHECK(keys.has_value() == (text.size() == 8 || text.size() == 10));
    if (!keys)
        return 0;
    const QString month = text.mid(3, 2);
    const QString year = text.right(2);
    FUZZ_CHECK(keys->month == month + QLatin1Char('/') + year);
    FUZZ_CHECK(keys->year == year);
    bool isNumber = false;
    const int m = month.toInt(&isNumber);
    const bool validMonth = month.size() == 2 && month[0].isDigit() && month[1].isDigit() &&
                            isNumber && m >= 1 && m <= 12;
    FUZZ_CHECK(keys->quarter.isEmpty() == !validMonth);
    FUZZ_CHECK(keys->semester.isEmpty() == !validMonth);
    if (validMonth) {
        FUZZ_CHECK(keys->quarter == QString::number((m - 1) / 3 + 1) + " tri " + year);
        FUZZ_CHECK(keys->semester == QString::number((m - 1) / 6 + 1) + " sem " + year);
    }
    return 0;
}

} // namespace fuzz
