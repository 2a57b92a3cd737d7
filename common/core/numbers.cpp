/*
 * Reads and writes the Italian numeric text of amounts. Parsing goes through parseDecimal, which
 * strips thousands dots and the decimal comma into one string of significant digits with a power
 * of ten, and then scaledRounded, which shifts that to the wanted number of decimals, rounds ties
 * to even and checks the range in 128-bit arithmetic. Formatting goes through formatFixed, which
 * rounds the four-decimal raw value half away from zero and inserts dots every three digits, or
 * formatPlain, which trims trailing zeros.
 */
#include "numbers.h"

#include <algorithm>
#include <limits>

namespace kit {

namespace {

using Wide = unsigned __int128;

// A numeric text as sign, significant digits and a power of ten: value = digits * 10^exponent.
struct Decimal {
    bool negative = false;
    QString digits;
    std::int64_t exponent = 0;
};

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

std::optional<Decimal> parseDecimal(const QString& text) {
    const QString s = text.trimmed();
    Decimal d;
    qsizetype pos = 0;
    if (pos < s.size() && (s.at(pos) == u'+' || s.at(pos) == u'-'))
        d.negative = s.at(pos++) == u'-';
    // Thousands separators are accepted anywhere after the first digit of the whole part.
    while (pos < s.size() && (isDigit(s.at(pos)) || (s.at(pos) == u'.' && !d.digits.isEmpty()))) {
        if (s.at(pos) != u'.')
            d.digits += s.at(pos);
        ++pos;
    }
    qsizetype fractionDigits = 0;
    if (pos < s.size() && s.at(pos) == u',') {
        ++pos;
        for (; pos < s.size() && isDigit(s.at(pos)); ++pos, ++fractionDigits)
            d.digits += s.at(pos);
    }
    if (d.digits.isEmpty())
        return std::nullopt;
    std::int64_t exponent = 0;
    if (pos < s.size() && (s.at(pos) == u'e' || s.at(pos) == u'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < s.size() && (s.at(pos) == u'+' || s.at(pos) == u'-'))
            negativeExponent = s.at(pos++) == u'-';
        if (pos >= s.size() || !isDigit(s.at(pos)))
            return std::nullopt;
        // Saturated: any exponent this large already puts a non-zero value out of range.
        for (; pos < s.size() && isDigit(s.at(pos)); ++pos)
            exponent =
                std::min<std::int64_t>(exponent * 10 + (s.at(pos).unicode() - u'0'), 1'000'000'000);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (pos != s.size())
        return std::nullopt;
    // "1.234,50e1" leaves digits 123450 with exponent 1 - 2 = -1; stripping leading zeros turns
    // zero into an empty digit string, which scaledRounded reads as 0.
    qsizetype firstSignificant = 0;
    while (firstSignificant < d.digits.size() && d.digits.at(firstSignificant) == u'0')
        ++firstSignificant;
    d.digits.remove(0, firstSignificant);
    d.exponent = exponent - fractionDigits;
    return d;
}

Wide digitsValue(QStringView digits) {
    Wide v = 0;
    for (QChar c : digits)
        v = v * 10 + (c.unicode() - u'0');
    return v;
}

// The value times 10^decimals, rounded to a whole number with ties to even, if it lies within
// [-(maxMagnitude + 1), maxMagnitude].
std::optional<std::int64_t> scaledRounded(const Decimal& d, int decimals,
                                          std::int64_t maxMagnitude) {
    if (d.digits.isEmpty())
        return 0;
    const std::int64_t shift = d.exponent + decimals;
    const qsizetype length = d.digits.size();
    Wide magnitude = 0;
    if (shift >= 0) {
        // With leading zeros gone, more than 20 digits means at least 10^20, beyond any int64, and
        // the check keeps the product inside 128 bits.
        if (length + shift > 20)
            return std::nullopt;
        magnitude = digitsValue(d.digits);
        for (std::int64_t i = 0; i < shift; ++i)
            magnitude *= 10;
    } else {
        const std::int64_t dropped = -shift;
        // When more digits are dropped than exist, the value is under a tenth of the last kept
        // unit and rounds to zero, leaving magnitude 0.
        if (dropped <= length) {
            const qsizetype kept = length - dropped;
            if (kept > 20)
                return std::nullopt;
            magnitude = digitsValue(QStringView(d.digits).left(kept));
            const int first = d.digits.at(kept).unicode() - u'0';
            bool restNonZero = false;
            for (qsizetype i = kept + 1; i < length && !restNonZero; ++i)
                restNonZero = d.digits.at(i) != u'0';
            // Ties to even at four decimals: "0,00015" keeps 1, sees 5 with nothing after, and
            // rounds the odd 1 up to 0,0002; "0,00005" stays 0.
            if (first > 5 || (first == 5 && (restNonZero || magnitude % 2 != 0)))
                ++magnitude;
        }
    }
    // A negative value may reach one more than maxMagnitude so the lowest int64 is accepted; it is
    // built as -(m - 1) - 1 because negating 2^63 directly would overflow.
    const Wide limit = Wide(maxMagnitude) + (d.negative ? 1 : 0);
    if (magnitude > limit)
        return std::nullopt;
    if (d.negative)
        return magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1;
    return static_cast<std::int64_t>(magnitude);
}

QString withThousands(std::uint64_t units) {
    QString digits = QString::number(units);
    // 1234567 becomes 1.234.567: dots go in from the right every three digits, never at the front.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u'.');
    return digits;
}

// Half away from zero, as the display formats round; a value that shows as zero has no sign.
QString formatFixed(Currency value, int decimals) {
    const std::int64_t raw = value.raw();
    const bool negative = raw < 0;
    const std::uint64_t magnitude =
        negative ? std::uint64_t(0) - static_cast<std::uint64_t>(raw) : std::uint64_t(raw);
    std::uint64_t divisor = 1;
    // divisor is the part of the raw value below the shown decimals: 100 for two decimals.
    for (int i = decimals; i < 4; ++i)
        divisor *= 10;
    std::uint64_t shown = magnitude / divisor;
    // Half away from zero on the magnitude: with two decimals raw 12350 (1,2350) shows 1,24 and
    // -12350 shows -1,24.
    if (2 * (magnitude % divisor) >= divisor)
        ++shown;
    std::uint64_t unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    QString text = withThousands(shown / unit) + u',' +
                   QStringLiteral("%1").arg(shown % unit, decimals, 10, QLatin1Char('0'));
    // raw -40 (-0,004) shows 0,00 with no sign.
    if (negative && shown != 0)
        text.prepend(u'-');
    return text;
}

} // namespace

bool isNumeric(const QString& text) {
    return parseDecimal(text).has_value();
}

std::optional<Currency> parseCurrency(const QString& text) {
    const std::optional<Decimal> d = parseDecimal(text);
    if (!d)
        return std::nullopt;
    const std::optional<std::int64_t> raw =
        scaledRounded(*d, 4, std::numeric_limits<std::int64_t>::max());
    if (!raw)
        return std::nullopt;
    return Currency::fromRaw(*raw);
}

std::optional<std::int64_t> parseInteger(const QString& text) {
    const std::optional<Decimal> d = parseDecimal(text);
    if (!d)
        return std::nullopt;
    // The limit 32767 admits -32768 too, through the extra unit on the negative side.
    return scaledRounded(*d, 0, 32767);
}

QString formatAmount(Currency value) {
    return formatFixed(value, 2);
}

QString formatAmount3(Currency value) {
    return formatFixed(value, 3);
}

QString formatPercent(Currency value) {
    return formatAmount(value) + u'%';
}

QString formatPlain(Currency value) {
    const std::int64_t raw = value.raw();
    const std::uint64_t magnitude =
        raw < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(raw) : std::uint64_t(raw);
    QString text = QString::number(magnitude / Currency::Scale);
    QString fraction =
        QStringLiteral("%1").arg(magnitude % Currency::Scale, 4, 10, QLatin1Char('0'));
    // raw -1 gives "0" and "0001", so "-0,0001"; raw 300000 trims "0000" away to "30".
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += u',' + fraction;
    if (raw < 0)
        text.prepend(u'-');
    return text;
}

} // namespace kit
