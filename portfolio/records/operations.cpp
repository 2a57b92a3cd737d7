/*
 * Turns the texts of the operation editor into a complete operation, and stores, changes or
 * deletes operations of TabellaAcquisti. normaliseOperation reads TabellaOdierno and the archive
 * to settle the share's spelling and to plan the side-table writes. AggiungiDato and Modifica then
 * make those writes and the row write inside one database transaction, and deleteOperation deletes
 * inside one as well. Each of the three registers an afterCommit callback with the rowid (and
 * fields) captured by value, so the in-memory OperationStore learns of a write only once its
 * transaction has committed.
 */
#include "portfolio/records/operations.h"

#include "portfolio/records/sidetables.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "core/text.h"
#include "db/tablehelpers.h"

namespace quotella {

using kit::Currency;
using kit::Error;
using kit::Status;
using kit::db::FieldValue;
using kit::db::Table;

namespace {

// An amount that is not a number, or none that a Currency holds, is stored as 0 and shown so.
Currency amountOf(const QString& typed, QString& shown) {
    if (const std::optional<Currency> value = kit::parseCurrency(typed)) {
        // A parsed amount keeps the text exactly as typed in the box; only text that does not
        // parse is replaced by "0".
        shown = typed;
        return *value;
    }
    shown = QStringLiteral("0");
    return {};
}

QString capitalised(QString text) {
    // When the conversion yields no value, the text is kept unchanged.
    return kit::InizialeMaiuscola(text).valueOr(text);
}

// The known shares: their spelling, and the rows whose today's value is 0.
Status matchKnownShare(const Portfolio& portfolio, QString& name, bool& known,
                       std::vector<std::int64_t>& zeroRows) {
    const QString upper = name.toUpper();
    return portfolio.db->scan(tables::TabellaOdierno,
                              {QStringLiteral("Azioneodier"), QStringLiteral("Valoreodier")},
                              [&](const kit::db::RowView& row) {
                                  // Every row is visited, since the callback always returns true.
                                  // When several rows match ignoring case, the spelling of the
                                  // last one read is kept, and every matching row with a zero
                                  // value is collected; a Null value is not collected.
                                  if (row.isNull(0) || row.text(0).toUpper() != upper)
                                      return true;
                                  known = true;
                                  name = row.text(0);
                                  if (!row.isNull(1) && row.currency(1).isZero())
                                      zeroRows.push_back(row.rowId());
                                  return true;
                              });
}

Status writeSideTables(Portfolio& portfolio, const NormalisedOperation& op) {
    const OperationFields& f = op.fields;
    Table& odierno = *portfolio.odierno;
    // Each listed row is positioned, opened for edit and given the operation's unit value. The
    // first failing step returns its status before any later write is tried.
    for (std::int64_t rowId : op.firstValueRows) {
        Status s = odierno.moveToRowId(rowId);
        if (s)
            s = odierno.edit();
        if (s)
            s = kit::db::writeRow(odierno, {{QStringLiteral("Valoreodier"), *f.valore}});
        if (!s)
            return s;
    }
    if (!op.newShare.isEmpty()) {
        if (Status s = kit::db::addRow(odierno, {{QStringLiteral("Azioneodier"), op.newShare},
                                                 {QStringLiteral("Dataodier"), *f.data},
                                                 {QStringLiteral("Valoreodier"), *f.valore}});
            !s)
            return s;
    }
    if (!op.newArchive.isEmpty()) {
        if (Status s =
                kit::db::addRow(*portfolio.archivio, {{QStringLiteral("Azione"), op.newArchive},
                                                      {QStringLiteral("Data"), *f.data},
                                                      {QStringLiteral("Valore"), *f.valore}});
            !s)
            return s;
    }
    // Callers run this inside the transaction that also writes the operation row, before that row
    // is written.
    return detail::addYearIfMissing(portfolio, op.year);
}

Status writeOperation(Table& table, const OperationFields& f) {
    // Every optional is dereferenced, so all eight fields must be set, as normaliseOperation sets
    // them. The caller must first make a row current and writable, either with addNew or with
    // moveToRowId and edit.
    return kit::db::writeRow(table, {{QStringLiteral("Azione"), *f.azione},
                                     {QStringLiteral("Operazione"), *f.operazione},
                                     {QStringLiteral("Data"), *f.data},
                                     {QStringLiteral("Lordo"), *f.lordo},
                                     {QStringLiteral("Spese"), *f.spese},
                                     {QStringLiteral("Netto"), *f.netto},
                                     {QStringLiteral("Quote"), *f.quote},
                                     {QStringLiteral("Valore"), *f.valore}});
}

} // namespace

kit::Result<NormalisedOperation> normaliseOperation(const OperationInput& input,
                                                    const Portfolio& portfolio, const QDate& today,
                                                    EditKind kind) {
    // Only the share name is trimmed for this test, so an Operazione made only of spaces passes.
    if (input.azione.trimmed().isEmpty() || input.operazione.isEmpty())
        return Error{Error::Code::Generic, kind == EditKind::Adding ? kMessaggioOperazioneNonValida
                                                                    : kMessaggioModificaNonValida};
    NormalisedOperation out;
    OperationFields& f = out.fields;
    OperationInput& shown = out.shown;
    shown.operazione = input.operazione;
    f.operazione = input.operazione;
    // The stored Data is the formatted text: a typed date is stored in kit::formatDate's form, and
    // an unparsable one becomes today's date.
    shown.data = kit::formatDate(kit::parseDate(input.data).value_or(today));
    f.data = shown.data;
    f.lordo = amountOf(input.lordo, shown.lordo);
    f.spese = amountOf(input.spese, shown.spese);
    f.netto = amountOf(input.netto, shown.netto);
    f.quote = amountOf(input.quote, shown.quote);
    f.valore = amountOf(input.valore, shown.valore);

    QString name = input.azione.trimmed();
    bool known = false;
    std::vector<std::int64_t> zeroRows;
    if (Status s = matchKnownShare(portfolio, name, known, zeroRows); !s)
        return s.error();
    // Known rows with a zero value take the unit value only when it is above 0; with 0 or a
    // negative value they stay as they are.
    if (*f.valore > Currency())
        out.firstValueRows = std::move(zeroRows);
    name = capitalised(name);
    if (!known) {
        // newShare takes the name after capitalisation but before any archive spelling applied
        // below.
        out.newShare = name;
        out.zeroValueWarning = f.valore->isZero();
    }

    kit::Result<std::optional<QString>> archived =
        detail::archiveSpelling(portfolio, name, *f.data, *f.valore);
    if (!archived)
        return archived.error();
    // An archive value with the same share, date and unit value supplies the final spelling;
    // otherwise the operation adds an archive value under the current name.
    if (*archived)
        name = **archived;
    else
        out.newArchive = name;

    out.year = yearKey(*f.data);
    f.azione = name;
    shown.azione = name;
    return out;
}

kit::Result<std::int64_t> AggiungiDato(Portfolio& portfolio, const NormalisedOperation& operation) {
    Table& acquisti = *portfolio.acquisti;
    std::int64_t rowId = 0;
    // rowId is captured by reference and set inside the callback; it is returned only when the
    // transaction reports success.
    const Status s = portfolio.db->transaction([&]() -> Status {
        if (Status side = writeSideTables(portfolio, operation); !side)
            return side;
        // addNew makes the new row current for writeOperation, and currentRowId then reads that
        // row's rowid.
        acquisti.addNew();
        if (Status written = writeOperation(acquisti, operation.fields); !written)
            return written;
        rowId = acquisti.currentRowId();
        // The callback holds a copy of the fields, so the store is updated after commit with what
        // was written, whatever becomes of operation.
        portfolio.db->afterCommit([&store = portfolio.operations, rowId,
                                   fields = operation.fields] { store.add(rowId, fields); });
        return {};
    });
    if (!s)
        return s.error();
    return rowId;
}

Status Modifica(Portfolio& portfolio, std::int64_t rowId, const NormalisedOperation& operation) {
    Table& acquisti = *portfolio.acquisti;
    return portfolio.db->transaction([&]() -> Status {
        if (Status side = writeSideTables(portfolio, operation); !side)
            return side;
        // A rowid that no longer exists fails here, and the callback returns that status.
        Status s = acquisti.moveToRowId(rowId);
        if (s)
            s = acquisti.edit();
        if (s)
            s = writeOperation(acquisti, operation.fields);
        if (!s)
            return s;
        portfolio.db->afterCommit([&store = portfolio.operations, rowId,
                                   fields = operation.fields] { store.change(rowId, fields); });
        return {};
    });
}

Status deleteOperation(Portfolio& portfolio, std::int64_t rowId) {
    Table& acquisti = *portfolio.acquisti;
    return portfolio.db->transaction([&]() -> Status {
        if (Status moved = acquisti.moveToRowId(rowId); !moved)
            return moved;
        // Data is read while the row is still current, because after the delete the row is gone.
        // The year is checked only after the delete, so this operation no longer counts.
        const FieldValue data = acquisti.field(QStringLiteral("Data"));
        if (Status gone = acquisti.deleteCurrent(); !gone)
            return gone;
        // When records are left, the first one is made current; an empty table is left without
        // moving.
        if (acquisti.recordCount() > 0) {
            if (Status moved = acquisti.moveFirst(); !moved)
                return moved;
        }
        // A Null Data has no year to remove.
        if (!data.isNull()) {
            if (Status years = detail::removeYearIfUnused(portfolio, yearKey(data.textOr()));
                !years)
                return years;
        }
        portfolio.db->afterCommit([&store = portfolio.operations, rowId] { store.remove(rowId); });
        return {};
    });
}

} // namespace quotella
