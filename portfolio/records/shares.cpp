/*
 * Validates, adds and deletes shares in TabellaOdierno and builds the Italian messages shown for
 * them. normaliseShare checks a typed name against the stored names ignoring case before
 * AggiungiNome writes the row through the odierno cursor. deleteShare refuses while
 * TabellaAcquisti still names the share.
 */
#include "portfolio/records/shares.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "core/text.h"
#include "db/tablehelpers.h"

namespace quotella {

using kit::Error;
using kit::Status;

QString shareExistsMessage(const QString& name) {
    return QStringLiteral("L'azione  '") + name.toUpper() + QStringLiteral("'  esiste gia.");
}

QString shareInUseMessage(const QString& name) {
    return QStringLiteral("L'azione '") + name +
           QStringLiteral("' non puo essere eliminata perchè è presente nei dati.");
}

kit::Result<QStringList> shareNames(const Portfolio& portfolio) {
    return kit::db::columnTexts(*portfolio.db, tables::TabellaOdierno,
                                QStringLiteral("Azioneodier"));
}

kit::Result<NewShare> normaliseShare(const QString& name, const QString& value,
                                     const Portfolio& portfolio) {
    // Both inputs are trimmed before checking, and a blank name and an unparsable value give the
    // same error.
    QString trimmed = name.trimmed();
    const std::optional<kit::Currency> amount = kit::parseCurrency(value.trimmed());
    if (trimmed.isEmpty() || !amount)
        return Error{Error::Code::Generic, kMessaggioAzioneNonValida};
    kit::Result<QStringList> known = shareNames(portfolio);
    if (!known)
        return known.error();
    // The comparison ignores case, so "ENI" is refused when "eni" is stored.
    for (const QString& stored : *known) {
        if (stored.toUpper() == trimmed.toUpper())
            return Error{Error::Code::Exists, shareExistsMessage(trimmed)};
    }
    // When InizialeMaiuscola yields no value, the trimmed name is kept as typed.
    return NewShare{kit::InizialeMaiuscola(trimmed).valueOr(trimmed), *amount};
}

Status AggiungiNome(Portfolio& portfolio, const NewShare& share, const QDate& today) {
    return kit::db::addRow(*portfolio.odierno,
                           {{QStringLiteral("Azioneodier"), share.name},
                            {QStringLiteral("Dataodier"), kit::formatDate(today)},
                            {QStringLiteral("Valoreodier"), share.value}});
}

kit::Result<bool> deleteShare(Portfolio& portfolio, const QString& name) {
    // The use test is an exact match on Azione, unlike the case-insensitive duplicate test in
    // normaliseShare.
    kit::Result<bool> used =
        kit::db::tableHas(*portfolio.db, tables::TabellaAcquisti, QStringLiteral("Azione"), name);
    if (!used)
        return used.error();
    if (*used)
        return false;
    // Only the row with the lowest rowid is deleted, so a name stored twice takes two calls to
    // remove.
    auto first = portfolio.db->query(QStringLiteral(
        "SELECT rowid FROM TabellaOdierno WHERE Azioneodier = ?1 ORDER BY rowid LIMIT 1"));
    if (!first)
        return first.error();
    first.value().bind(1, name);
    kit::Result<bool> found = first.value().next();
    if (!found)
        return found.error();
    if (!*found)
        return true; // gone already: nothing uses it and nothing is left to delete
    const std::int64_t rowId = first.value().integer(0);
    first.value().reset();
    kit::db::Table& odierno = *portfolio.odierno;
    Status s = odierno.moveToRowId(rowId);
    if (s)
        s = odierno.deleteCurrent();
    // After the delete the cursor returns to the first record when any remain; an empty table is
    // left as the delete left it.
    if (s && odierno.recordCount() > 0)
        s = odierno.moveFirst();
    if (!s)
        return s.error();
    return true;
}

} // namespace quotella
