#pragma once

#include "currency.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <random>

namespace kit {

// Positions and lengths are in twips.

// The length of a percentage bar whose 100 % is `fullLength`: longer bars stop at the full
// length, negative ones have no length.
double barLength(Currency percent, double fullLength);

// The number of lines, one per degree, of a pie sector of `percent`: percent x 3.6 rounded to
// the nearest whole number, halves to even; nothing for a percentage that is not positive.
int pieLines(Currency percent);

constexpr int kFullTurn = 360;

// Degrees firstDegree .. firstDegree + lines - 1, counted clockwise from the top from 1.
struct PieSector {
    int firstDegree = 1;
    int lines = 0;
};

// The sectors of one pie, laid clockwise one after another from the top. Together they never
// pass a full turn: shares that add up to more than 100 %, by rounding or by odd data such as
// negative rows, would otherwise draw over the sectors laid before them.
class PieSectors {
public:
    PieSector next(Currency percent);
    int drawn() const { return m_drawn; }

private:
    int m_drawn = 0;
};

// Legend colours: each component an integer in 1..255. One generator gives the same sequence in
// every run of a program and goes on from one chart to the next; a program that wants other
// colours each run seeds its own.
struct LegendColour {
    int red, green, blue;
};
class LegendColours {
public:
    LegendColours() = default;
    explicit LegendColours(std::uint32_t seed) : m_generator(seed) {}
    LegendColour next();

private:
    int component();
    std::minstd_rand m_generator{20051};
};

// The names under the bars of a strip chart stand in rows, so that neighbouring names do not
// overlap: the first at `first` from the top of the strip, each next one `step` lower, and back
// to the first after `rows` of them.
struct NameRows {
    int first = 0;
    int step = 250;
    int rows = 3;
};
int nameTop(std::size_t index, const NameRows& rows);

// A name in the strip under a strip chart's plot, with its tick from the top of the strip down
// to its top at x: the name's right edge stands at the tick, or its left edge when left-aligned.
struct StripName {
    QString text;
    int x = 0;
    int top = 0;
    bool leftAligned = false;
};

} // namespace kit
