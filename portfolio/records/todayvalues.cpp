/*
 * Parses a typed value of today and saves it for a share in one transaction across TabellaOdierno,
 * TabellaArchivio and TabellaAnni. The share record comes from ShareLookup, whose rowId locates
 * the row to edit.
 */
#include "portfolio/records/todayvalues.h"

#include "portfolio/records/sidetables.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "db/tablehelpers.h"

namespace quotella {

using kit::Status;

kit::Result<kit::Currency> parseTodayValue(const QString& typed) {
    const std::optional<kit::Currency> value = kit::parseCurrency(typed);
    // A parse failure and a negative amount fail alike; zero is accepted.
    if (!value || *value < kit::Currency())
        return kit::Error{kit::Error::Code::Generic, kMessaggioValoreQuotaNonValido};
    return *value;
}

Status saveTodayValue(Portfolio& portfolio, const ShareRecord& share, kit::Currency value,
                      const QDate& today) {
    // The same date text is written to the share, compared with the archive and used for the year
    // key.
    const QString data = kit::formatDate(today);
    return portfolio.db->transaction([&]() -> Status {
        kit::db::Table& odierno = *portfolio.odierno;
        // Move, edit and write run in order and stop at the first failure, which is returned from
        // the transaction.
        Status s = odierno.moveToRowId(share.rowId);
        if (s)
            s = odierno.edit();
        if (s)
            s = kit::db::writeRow(odierno, {{QStringLiteral("Dataodier"), data},
                                            {QStringLiteral("Valoreodier"), value}});
        if (!s)
            return s;
        kit::Result<std::optional<QString>> archived =
            detail::archiveSpelling(portfolio, share.name, data, value);
        if (!archived)
            return archived.error();
        if (!*archived) {
            if (Status added =
                    kit::db::addRow(*portfolio.archivio, {{QStringLiteral("Azione"), share.name},
                                                          {QStringLiteral("Data"), data},
                                                          {QStringLiteral("Valore"), value}});
                !added)
                return added;
        }
        // The year of today is added last, so its status is the transaction's result.
        return detail::addYearIfMissing(portfolio, yearKey(data));
    });
}

} // namespace quotella
