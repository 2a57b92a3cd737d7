/*
 * Keeps the month, year, quarter and semester key tables in line with the dates of
 * TabellaGenerale. addPeriodKeys adds the keys of one date, removeUnusedKeys deletes a date's keys
 * once no record of their period remains, and forEachPeriod scans every Data once, reporting each
 * distinct month and year. Lookups use the same two expressions createIndexes indexes.
 */
#include "records/keytables.h"

#include "records/periodkeys.h"

#include "db/tablehelpers.h"

#include <QSet>

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace spesario::detail {

using kit::Status;

namespace {

// The period index covers these two expressions of Data; the lookups below repeat them exactly
// so that SQLite answers from the index.
const QString kYearOfData = QStringLiteral("substr(Data, -2)");
// Data like "05/03/2021" gives year "21" (last two characters) and month "03" (characters 4 and 5,
// counting from 1); removeUnusedKeys and forEachPeriod take the same positions counting from 0.
const QString kMonthOfData = QStringLiteral("substr(Data, 4, 2)");

// The clean-up after a delete or a change of date asks whether any record still has a year, a
// month or one of the months of a quarter or semester: one indexed lookup each.
const QString kRecordsWithNullData =
    QStringLiteral("SELECT 1 FROM TabellaGenerale WHERE %1 IS NULL LIMIT 1").arg(kYearOfData);
const QString kRecordsOfYear =
    QStringLiteral("SELECT 1 FROM TabellaGenerale WHERE %1 = ?1 LIMIT 1").arg(kYearOfData);
const QString kRecordsOfMonths =
    QStringLiteral("SELECT 1 FROM TabellaGenerale WHERE %1 = ?1 AND %2 IN (?2, ?3, ?4, ?5, ?6, "
                   "?7) LIMIT 1")
        .arg(kYearOfData, kMonthOfData);

// With no months only the year is tested. Months {"04", "05", "06"} fill slots 2 to 7 as 04, 05,
// 06, 06, 06, 06.
kit::Result<bool> anyRecordOf(const kit::db::Database& db, const QString& year,
                              const QStringList& months) {
    auto query = db.query(months.isEmpty() ? kRecordsOfYear : kRecordsOfMonths);
    if (!query)
        return query.error();
    query.value().bind(1, year);
    // Unused slots repeat the last month so a single statement serves one, three or six months.
    for (int i = 0; i < 6 && !months.isEmpty(); ++i)
        query.value().bind(i + 2, months[std::min<int>(i, int(months.size()) - 1)]);
    return query.value().exists();
}

// Removes the key unless a record of the given year and months remains.
Status removeIfUnused(kit::db::Database& db, const QString& year, const QStringList& months,
                      const QString& table, const QString& field, const QString& key) {
    if (key.isEmpty())
        return {};
    kit::Result<bool> used = anyRecordOf(db, year, months);
    if (!used)
        return used.error();
    if (*used)
        return {};
    kit::Result<int> removed = db.deleteWhere(table, field, key);
    return removed ? Status() : Status(removed.error());
}

// Two-digit months from first on: monthsFrom(4, 3) gives 04, 05, 06.
QStringList monthsFrom(int first, int count) {
    QStringList months;
    for (int m = first; m < first + count; ++m)
        months << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    return months;
}

bool isAscii(QByteArrayView bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Month characters go in the high bytes; casting through uint8_t keeps a char's sign out of the
// upper bits.
std::uint32_t packPeriod(char m1, char m2, char y1, char y2) {
    return std::uint32_t(std::uint8_t(m1)) << 24 | std::uint32_t(std::uint8_t(m2)) << 16 |
           std::uint32_t(std::uint8_t(y1)) << 8 | std::uint32_t(std::uint8_t(y2));
}

} // namespace

Status createIndexes(kit::db::Database& db) {
    // IF NOT EXISTS makes a repeated call do nothing; year precedes month, matching lookups by
    // year alone.
    return db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3, %4)")
                          .arg(kPeriodIndex, tables::TabellaGenerale, kYearOfData, kMonthOfData));
}

Status addPeriodKeys(Ledger& ledger, const QString& data) {
    const std::optional<PeriodKeys> keys = periodKeys(data);
    if (!keys)
        return {};
    const struct {
        kit::db::Table* cursor;
        const char* field;
        const QString& key;
    } targets[] = {
        {ledger.date.get(), "LDate", keys->month},
        {ledger.anni.get(), "LAnni", keys->year},
        {ledger.trimestre.get(), "Trimestre", keys->quarter},
        {ledger.semestre.get(), "Semestre", keys->semester},
    };
    for (const auto& t : targets) {
        // An empty key is skipped before the cursor check, so a closed table fails the call only
        // when it would receive a key.
        if (t.key.isEmpty())
            continue;
        if (!t.cursor)
            return kit::Error{kit::Error::Code::NotFound,
                              QStringLiteral("Tabella delle chiavi non aperta")};
        if (Status s = kit::db::addKeyIfMissing(*ledger.db, *t.cursor, QString::fromLatin1(t.field),
                                                t.key);
            !s)
            return s;
    }
    return {};
}

Status removeUnusedKeys(Ledger& ledger, const QString& data) {
    kit::db::Database& db = *ledger.db;
    // While any record has a Null year expression (substr of a Null Data is Null), nothing at all
    // is removed.
    auto nullData = db.query(kRecordsWithNullData);
    if (!nullData)
        return nullData.error();
    kit::Result<bool> hasNull = nullData.value().exists();
    if (!hasNull)
        return hasNull.error();
    if (*hasNull)
        return {};

    // Assumes the dd/mm/yy or dd/mm/yyyy layout: "05/03/2021" gives year "21", month "03" and date
    // key "03/21".
    const QString year = data.right(2);
    const QString month = data.mid(3, 2);
    Status s = removeIfUnused(db, year, {}, tables::TabellaAnni, QStringLiteral("LAnni"), year);
    if (s)
        s = removeIfUnused(db, year, {month}, tables::TabellaDate, QStringLiteral("LDate"),
                           month + QLatin1Char('/') + year);
    const QString quarter = quarterKey(month, year);
    if (s && !quarter.isEmpty())
        s = removeIfUnused(db, year, monthsFrom((month.toInt() - 1) / 3 * 3 + 1, 3),
                           tables::TabellaTrimestre, QStringLiteral("Trimestre"), quarter);
    const QString semester = semesterKey(month, year);
    if (s && !semester.isEmpty())
        s = removeIfUnused(db, year, monthsFrom((month.toInt() - 1) / 6 * 6 + 1, 6),
                           tables::TabellaSemestre, QStringLiteral("Semestre"), semester);
    return s;
}

Status forEachPeriod(const Ledger& ledger,
                     const std::function<void(const QString& mm, const QString& yy)>& onPeriod,
                     const std::function<void(int)>& progress) {
    // Between them each distinct month and year reaches onPeriod once, in order of first
    // appearance.
    std::unordered_set<std::uint32_t> seen;
    QSet<QString> seenOther; // periods with characters beyond ASCII, hardly ever met
    const std::int64_t total = ledger.generale ? ledger.generale->recordCount() : 0;
    std::int64_t rows = 0;
    int lastPercent = -1;

    auto visit = [&](const QString& mm, const QString& yy) {
        const QString both = mm + yy;
        const bool ascii =
            std::all_of(both.begin(), both.end(), [](QChar c) { return c.unicode() < 0x80; });
        // A four-character ASCII pair shares the packed set with the fast path, so it is not
        // reported twice.
        if (both.size() == 4 && ascii) {
            if (!seen.insert(packPeriod(both[0].toLatin1(), both[1].toLatin1(), both[2].toLatin1(),
                                        both[3].toLatin1()))
                     .second)
                return;
        } else if (seenOther.contains(both)) {
            return;
        } else {
            seenOther.insert(both);
        }
        onPeriod(mm, yy);
    };

    return ledger.db->scan(
        tables::TabellaGenerale, {QStringLiteral("Data")}, [&](const kit::db::RowView& row) {
            ++rows;
            if (progress) {
                // Percent of rows scanned against recordCount, capped at 100, reported only when
                // it changes; with no count every row gives 100, reported once.
                const int percent =
                    total > 0 ? int(std::min<std::int64_t>(rows * 100 / total, 100)) : 100;
                if (percent != lastPercent) {
                    lastPercent = percent;
                    progress(percent);
                }
            }
            if (row.isNull(0))
                return true;
            const QByteArrayView bytes = row.utf8(0);
            // ASCII text of 8 or 10 bytes: month bytes 3 and 4 and the last two year bytes are
            // packed and checked without building strings.
            if ((bytes.size() == 8 || bytes.size() == 10) && isAscii(bytes)) {
                const qsizetype n = bytes.size();
                if (seen.insert(packPeriod(bytes[3], bytes[4], bytes[n - 2], bytes[n - 1])).second)
                    onPeriod(QString::fromLatin1(bytes.data() + 3, 2),
                             QString::fromLatin1(bytes.data() + n - 2, 2));
                return true;
            }
            if (isAscii(bytes))
                return true;
            // Non-ASCII text is decoded first, since byte positions no longer match character
            // positions, and checked for 8 or 10 characters before visit.
            const QString text = row.text(0);
            if (text.size() == 8 || text.size() == 10)
                visit(text.mid(3, 2), text.right(2));
            return true;
        });
}

} // namespace spesario::detail
