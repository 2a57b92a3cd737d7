#include "check.h"
#include "targets.h"

#include "core/dates.h"

namespace fuzz {

// Strict date reading: only real calendar dates, and the stored form reads back as the same day.
int dates(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QDate> date = kit::parseDate(text);
    if (!date)
        return 0;
    FUZZ_CHECK(date->isValid());
    FUZZ_CHECK(text.contains(QLatin1Char('/')));
    const QString stored = kit::formatDate(*date);
    FUZZ_CHECK(kit::parseDate(stored) == date);
    const QString shortForm = kit::formatDateShort(*date);
    if (date->year() >= 1930 && date->year() <= 2029) {
        FUZZ_CHECK(kit::parseDate(shortForm) == date);
    }
    FUZZ_CHECK(!kit::formatFullDate(*date).isEmpty());
    return 0;
}

} // namespace fuzz
