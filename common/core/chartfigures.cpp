/*
 * Turns percentages into chart geometry: clamped bar lengths, pie sectors of one line per degree
 * that PieSectors lays end to end up to a full turn, legend colours from a generator that carries
 * on between calls, and cycling rows of names.
 */
#include "chartfigures.h"

#include <algorithm>

namespace kit {

double barLength(Currency percent, double fullLength) {
    return std::clamp(percent.toDouble() * fullLength / 100.0, 0.0, fullLength);
}

int pieLines(Currency percent) {
    if (percent <= Currency())
        return 0;
    constexpr std::int64_t most = 1 << 30;
    // Far beyond any full turn, and safe from overflow below.
    if (percent.raw() >= most * Currency::Scale)
        return int(most);
    // percent x 3.6 in ten-thousandths is raw x 36 / 10 per 10^4: exact in integers.
    const std::int64_t scaled = percent.raw() * 36; // lines x 100000
    const std::int64_t unit = 100000;
    std::int64_t whole = scaled / unit;
    const std::int64_t rest = scaled % unit;
    if (rest * 2 > unit || (rest * 2 == unit && whole % 2 == 1))
        ++whole;
    return int(std::min(whole, most));
}

PieSector PieSectors::next(Currency percent) {
    // After 350 lines are drawn, a 5 % share (18 lines) gets only the 10 left.
    const PieSector sector{m_drawn + 1, std::min(pieLines(percent), kFullTurn - m_drawn)};
    m_drawn += sector.lines;
    return sector;
}

int LegendColours::component() {
    const double u = std::generate_canonical<double, 32>(m_generator);
    // u lies in [0, 1), so 255u + 1 truncates to 1..255; the clamp guards the top.
    return std::clamp(int(255.0 * u + 1.0), 1, 255);
}

LegendColour LegendColours::next() {
    const int r = component();
    const int g = component();
    const int b = component();
    return {r, g, b};
}

int nameTop(std::size_t index, const NameRows& rows) {
    return rows.first + rows.step * int(index % std::size_t(std::max(1, rows.rows)));
}

} // namespace kit
