/*
 * Parses and formats Italian dates. parseDate walks the trimmed text with readNumber and expect,
 * demanding day/month/year with nothing after, then widens two-digit years and lets QDate reject
 * impossible days. The formatters build on one another, formatFullDate on formatLongDate on
 * formatMonthYear on formatYear, and each returns empty text for an invalid date; month and day
 * names come from fixed arrays counted from one.
 */
#include "dates.h"

#include <array>

namespace kit {

namespace {

const std::array<const char16_t*, 12> months = {
    u"gennaio", u"febbraio", u"marzo",     u"aprile",  u"maggio",   u"giugno",
    u"luglio",  u"agosto",   u"settembre", u"ottobre", u"novembre", u"dicembre"};

const std::array<const char16_t*, 12> monthAbbrevs = {
    u"gen", u"feb", u"mar", u"apr", u"mag", u"giu", u"lug", u"ago", u"set", u"ott", u"nov", u"dic"};

const std::array<const char16_t*, 7> days = {u"lunedì",  u"martedì", u"mercoledì", u"giovedì",
                                             u"venerdì", u"sabato",  u"domenica"};

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A run of one to maxDigits ASCII digits starting at pos; pos moves past it.
bool readNumber(const QString& text, qsizetype& pos, int maxDigits, int& value, int& digits) {
    value = 0;
    digits = 0;
    while (pos < text.size() && text.at(pos) >= u'0' && text.at(pos) <= u'9') {
        // A run longer than maxDigits fails the whole parse instead of stopping early, so
        // "123/1/2005" is rejected.
        if (++digits > maxDigits)
            return false;
        value = value * 10 + (text.at(pos).unicode() - u'0');
        ++pos;
    }
    return digits > 0;
}

bool expect(const QString& text, qsizetype& pos, QChar c) {
    if (pos >= text.size() || text.at(pos) != c)
        return false;
    ++pos;
    return true;
}

} // namespace

std::optional<QDate> parseDate(const QString& text) {
    const QString s = text.trimmed();
    qsizetype pos = 0;
    int day = 0, month = 0, year = 0, digits = 0;
    // digits is left holding the length of the year, which then picks the case: "1/2/05" widens to
    // 2005, "1/2/005" is rejected.
    if (!readNumber(s, pos, 2, day, digits) || !expect(s, pos, u'/') ||
        !readNumber(s, pos, 2, month, digits) || !expect(s, pos, u'/') ||
        !readNumber(s, pos, 4, year, digits) || pos != s.size())
        return std::nullopt;
    if (digits == 2)
        year = widenTwoDigitYear(year);
    else if (digits != 4)
        return std::nullopt;
    // QDate rejects days the calendar lacks, such as 31/02/2005.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

int widenTwoDigitYear(int yy) {
    if (yy < 0 || yy > 99)
        return yy;
    // 29 gives 2029, 30 gives 1930.
    return yy < 30 ? 2000 + yy : 1900 + yy;
}

QString formatDate(const QDate& date) {
    if (!date.isValid())
        return {};
    return twoDigits(date.day()) + u'/' + twoDigits(date.month()) + u'/' + formatYear(date);
}

QString formatDateShort(const QDate& date) {
    if (!date.isValid())
        return {};
    // The sign of % follows the year, so it is dropped to keep two digits.
    const int yy = date.year() % 100;
    return twoDigits(date.day()) + u'/' + twoDigits(date.month()) + u'/' +
           twoDigits(yy < 0 ? -yy : yy);
}

QString formatLongDate(const QDate& date) {
    if (!date.isValid())
        return {};
    return QString::number(date.day()) + u' ' + formatMonthYear(date);
}

QString formatFullDate(const QDate& date) {
    if (!date.isValid())
        return {};
    return dayName(date.dayOfWeek()) + u' ' + formatLongDate(date);
}

QString formatMonthYear(const QDate& date) {
    if (!date.isValid())
        return {};
    return monthName(date.month()) + u' ' + formatYear(date);
}

QString formatYear(const QDate& date) {
    if (!date.isValid())
        return {};
    const int y = date.year();
    // The sign goes in front of the padding: year -5 gives "-0005".
    const QString digits = QStringLiteral("%1").arg(y < 0 ? -y : y, 4, 10, QLatin1Char('0'));
    return y < 0 ? u'-' + digits : digits;
}

QString monthName(int month) {
    if (month < 1 || month > 12)
        return {};
    // The index shifts by one because months and weekdays are counted from one.
    return QString::fromUtf16(months[month - 1]);
}

QString monthAbbrev(int month) {
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf16(monthAbbrevs[month - 1]);
}

QString dayName(int dayOfWeek) {
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    return QString::fromUtf16(days[dayOfWeek - 1]);
}

} // namespace kit
