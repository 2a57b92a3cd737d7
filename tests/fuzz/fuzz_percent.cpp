#include "check.h"
#include "targets.h"

#include "core/percent.h"

#include <cstring>

namespace fuzz {

namespace {

bool expectedFailure(const kit::Error& e) {
    return e.code == kit::Error::Code::DivisionByZero || e.code == kit::Error::Code::Overflow;
}

} // namespace

// The percentage functions on any two amounts: a result or a division-by-zero or overflow error,
// never undefined behaviour; a hundred per cent of a value is the value to the cent (the value is
// divided by 100 and rounded to four decimals first).
int percent(const std::uint8_t* data, std::size_t size) {
    std::int64_t raw[2] = {};
    std::memcpy(raw, data, std::min(size, sizeof raw));
    const kit::Currency a = kit::Currency::fromRaw(raw[0]);
    const kit::Currency b = kit::Currency::fromRaw(raw[1]);
    for (const auto& result : {kit::ValorePercentuale(a, b), kit::DifferenzaPercentuale(a, b),
                               kit::VariazionePercentuale(a, b), kit::RestoPercentuale(a, b)}) {
        FUZZ_CHECK(result.ok() || expectedFailure(result.error()));
    }
    const auto whole = kit::ValorePercentuale(kit::Currency::fromInt(100), b);
    FUZZ_CHECK(!whole.ok() || (whole->raw() - b.raw() >= -50 && whole->raw() - b.raw() <= 50));
    const auto none = kit::ValorePercentuale(kit::Currency(), b);
    FUZZ_CHECK(!none.ok() || none->isZero());
    return 0;
}

} // namespace fuzz
