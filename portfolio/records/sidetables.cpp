/*
 * Keeps TabellaAnni, the list of two-digit years, in step with the Data texts of TabellaAcquisti
 * and TabellaArchivio, and finds how a share is spelled in the archive. Years are added through
 * the anni cursor and removed by a direct delete only when neither table still has a Data ending
 * in that year; both paths fail with NotFound while the anni cursor is not open.
 */
#include "portfolio/records/sidetables.h"

#include "db/tablehelpers.h"

namespace quotella {

using kit::Status;

QString yearKey(const QString& data) {
    // Example: a Data ending in "2023" gives "23"; a text shorter than two characters is returned
    // whole.
    return data.right(2);
}

namespace detail {

namespace {

const QString kFieldLAnni = QStringLiteral("LAnni");

kit::Result<bool> anyDataOfYear(const kit::db::Database& db, const QString& table,
                                const QString& year) {
    // Table names come from this library's code only; the year is bound.
    auto query = db.query(
        QStringLiteral("SELECT 1 FROM \"%1\" WHERE substr(Data, -2) = ?1 LIMIT 1").arg(table));
    if (!query)
        return query.error();
    return query.value().bind(1, year).exists();
}

Status missingYears() {
    return kit::Error{kit::Error::Code::NotFound,
                      QStringLiteral("Tabella non aperta: ") + tables::TabellaAnni};
}

} // namespace

Status addYearIfMissing(Portfolio& portfolio, const QString& year) {
    if (!portfolio.anni)
        return missingYears();
    return kit::db::addKeyIfMissing(*portfolio.db, *portfolio.anni, kFieldLAnni, year);
}

Status removeYearIfUnused(Portfolio& portfolio, const QString& year) {
    // An empty year means nothing to remove, and the database is not touched.
    if (year.isEmpty())
        return {};
    if (!portfolio.anni)
        return missingYears();
    // The first table that still uses the year ends the function; the delete runs only when both
    // tables are free of it.
    for (const QString& table : {tables::TabellaAcquisti, tables::TabellaArchivio}) {
        kit::Result<bool> used = anyDataOfYear(*portfolio.db, table, year);
        if (!used)
            return used.error();
        if (*used)
            return {};
    }
    kit::Result<int> removed = portfolio.db->deleteWhere(tables::TabellaAnni, kFieldLAnni, year);
    // Every row with that key is deleted, and deleting none also counts as success.
    return removed ? Status() : Status(removed.error());
}

kit::Result<std::optional<QString>> archiveSpelling(const Portfolio& portfolio, const QString& name,
                                                    const QString& data, kit::Currency valore) {
    const QString upper = name.toUpper();
    std::optional<QString> found;
    const Status s = portfolio.db->scan(
        tables::TabellaArchivio,
        {QStringLiteral("Azione"), QStringLiteral("Data"), QStringLiteral("Valore")},
        [&](const kit::db::RowView& row) {
            // A null in any of the three fields never matches; the date text and the value must
            // match exactly, and only the name ignores case.
            if (row.isNull(0) || row.isNull(1) || row.isNull(2) || row.text(1) != data ||
                row.currency(2) != valore || row.text(0).toUpper() != upper)
                return true;
            found = row.text(0);
            // Returning false ends the scan, so the first matching row's spelling is the result.
            return false;
        });
    if (!s)
        return s.error();
    return found;
}

} // namespace detail
} // namespace quotella
