#include "check.h"
#include "targets.h"

#include "core/text.h"

namespace fuzz {

// The amount boxes' comma filter only ever touches the last character: a "." becomes the decimal
// comma, or is dropped when a comma comes before it; a "," is dropped when a comma comes before.
int commaFix(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const kit::CommaFix fixed = kit::CorreggiVirgola(text);
    if (!fixed.changed) {
        FUZZ_CHECK(fixed.text == text);
        FUZZ_CHECK(!text.endsWith(QLatin1Char('.')));
        return 0;
    }
    const QString before = text.chopped(1);
    FUZZ_CHECK(text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(',')));
    FUZZ_CHECK(fixed.text == before || fixed.text == before + QLatin1Char(','));
    // A comma is added only where there was none, and kept only when it is the first.
    FUZZ_CHECK(fixed.text.count(QLatin1Char(',')) <= 1 ||
               fixed.text.count(QLatin1Char(',')) == before.count(QLatin1Char(',')));
    FUZZ_CHECK((fixed.text == before) == before.contains(QLatin1Char(',')));
    return 0;
}

} // namespace fuzz
