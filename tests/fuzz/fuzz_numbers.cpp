#include "check.h"
#include "targets.h"

#include "core/numbers.h"

#include <cstring>

namespace fuzz {

// Italian number reading: what reads as an amount or a count is numeric text, and what the
// program writes reads back as the same value to the shown decimals.
int numbers(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool numeric = kit::isNumeric(text);
    const std::optional<kit::Currency> amount = kit::parseCurrency(text);
    const std::optional<std::int64_t> count = kit::parseInteger(text);
    FUZZ_CHECK(!amount || numeric);
    FUZZ_CHECK(!count || numeric);
    FUZZ_CHECK(!count || (*count >= -32768 && *count <= 32767));
    if (amount) {
        const std::optional<kit::Currency> back = kit::parseCurrency(kit::formatAmount(*amount));
        FUZZ_CHECK(back);
        const std::int64_t diff = back->raw() - amount->raw();
        FUZZ_CHECK(diff >= -50 && diff <= 50);
    }
    if (size >= sizeof(std::int64_t)) {
        std::int64_t raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        const kit::Currency value = kit::Currency::fromRaw(raw);
        // Amounts near the range limits may round past them when shown.
        if (raw > -922337203685470000 && raw < 922337203685470000) {
            const std::optional<kit::Currency> shown =
                kit::parseCurrency(kit::formatAmount3(value));
            FUZZ_CHECK(shown);
            const std::int64_t diff = shown->raw() - raw;
            FUZZ_CHECK(diff >= -5 && diff <= 5);
        }
        FUZZ_CHECK(kit::formatPercent(value).endsWith(QLatin1Char('%')));
    }
    return 0;
}

} // namespace fuzz
