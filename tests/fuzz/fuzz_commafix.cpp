#include "check.h"
#include "targets.h"

#include "core/text.h"

namespace fuzz {

// The amount boxes' comma filter only ever touches the last character: it drops it or makes it
// the decimal comma, and never leaves two commas where there was one.
int commaFix(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const kit::CommaFix fixed = kit::CorreggiVirgola(text);
    if (!fixed.changed) {
        FUZZ_CHECK(fixed.text == text);
        return 0;
    }
    const QString before = text.chopped(1);
    FUZZ_CHECK(fixed.text == before || fixed.text == before + QLatin1Char(','));
    FUZZ_CHECK(fixed.text.count(QLatin1Char(',')) <=
               std::max<qsizetype>(1, text.count(QLatin1Char(','))));
    FUZZ_CHECK(!kit::CorreggiVirgola(fixed.text).changed || fixed.text.endsWith(QLatin1Char(',')));
    return 0;
}

} // namespace fuzz
