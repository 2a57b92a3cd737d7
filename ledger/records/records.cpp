/*
 * Checks and normalises typed records and instalments, then adds, changes or deletes them in
 * TabellaGenerale or TabellaRate. normaliseRecord and normaliseInstalment run the form checks and
 * hand over to normalise, which trims the boxes, parses the amounts and adopts the list spelling
 * of category and article. addRow, changeRow and deleteRow each run in one transaction that also
 * adds new list names and, for ledger records, keeps the period key tables in step. Only after the
 * commit do they update the in-memory RecordStore, which instalments never touch.
 */
#include "records/records.h"

#include "records/keytables.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "core/text.h"
#include "db/tablehelpers.h"

namespace spesario {

using kit::Error;
using kit::Status;
using kit::db::FieldValue;
using kit::db::Table;

namespace {

// Empty article and description boxes are stored as this placeholder, as typed: it is not
// given a capital initial.
const QString kPlaceholder = QStringLiteral("x");

QString capitalised(QString text) {
    return kit::InizialeMaiuscola(text).valueOr(text);
}

// What a name becomes: the list's own spelling when it has the name in any case, then a
// capital initial (not for the article placeholder); whether the list still lacks it.
QString matchName(const QStringList& names, const QString& name, bool& isNew,
                  bool keepPlaceholder) {
    // With "Pane" listed, "PANE" becomes "Pane" and isNew is false; an unlisted name gets a
    // capital initial and isNew is true.
    const std::optional<QString> stored = storedForm(names, name);
    isNew = !stored;
    const QString chosen = stored.value_or(name);
    // Only the article passes keepPlaceholder, so an article left as "x" stays lowercase, while a
    // category typed as "x" is capitalised.
    return keepPlaceholder && chosen == kPlaceholder ? chosen : capitalised(chosen);
}

kit::Currency amountOf(QString text, bool& warning) {
    // An empty box counts as zero. Text that does not parse sets warning and gives a default
    // Currency; warning is only ever set here, so one bad amount of the two raises it.
    if (text.isEmpty())
        text = QStringLiteral("0");
    if (std::optional<kit::Currency> value = kit::parseCurrency(text))
        return *value;
    warning = true;
    return {};
}

// The steps a ledger record and an instalment share, once their own checks have passed.
kit::Result<NormalisedRecord> normalise(const RecordInput& input, const Ledger& ledger,
                                        const QDate& date) {
    NormalisedRecord out;
    const QString categoria = input.categoria.trimmed();
    QString articolo = input.articolo.trimmed();
    QString descrizione = input.descrizione.trimmed();
    if (articolo.isEmpty())
        articolo = kPlaceholder;
    if (descrizione.isEmpty())
        descrizione = kPlaceholder;

    out.entrate = amountOf(input.entrate, out.amountWarning);
    out.uscite = amountOf(input.uscite, out.amountWarning);
    // This text form of the date is the one later handed to the period key functions.
    out.data = kit::formatDate(date);
    const kit::Result<QStringList> categories = categoryNames(ledger);
    if (!categories)
        return categories.error();
    const kit::Result<QStringList> articles = articleNames(ledger);
    if (!articles)
        return articles.error();
    out.categoria = matchName(*categories, categoria, out.newCategory, false);
    out.articolo = matchName(*articles, articolo, out.newArticle, true);
    out.descrizione = descrizione == kPlaceholder ? descrizione : capitalised(descrizione);
    return out;
}

Status addListNames(Ledger& ledger, const NormalisedRecord& record) {
    const struct {
        bool wanted;
        Table* cursor;
        const char* field;
        const QString& name;
    } lists[] = {
        {record.newCategory, ledger.categorie.get(), "LCategorie", record.categoria},
        {record.newArticle, ledger.articoli.get(), "LArticoli", record.articolo},
    };
    for (const auto& list : lists) {
        if (!list.wanted)
            continue;
        // A record stored twice (a change saved after its addition) must not list its name twice.
        const QString field = QString::fromLatin1(list.field);
        // The check is against the table itself, so a name that is already stored is found even
        // though the record still marks it new.
        kit::Result<bool> listed =
            kit::db::tableHas(*ledger.db, list.cursor->name(), field, list.name);
        if (!listed)
            return listed.error();
        if (*listed)
            continue;
        list.cursor->addNew();
        Status s = list.cursor->setField(field, list.name);
        if (s)
            s = list.cursor->update();
        if (!s) {
            // The new row is cancelled, and the error is returned into the caller's transaction.
            list.cursor->cancelUpdate();
            return s;
        }
    }
    return {};
}

Status writeFields(Table& table, const NormalisedRecord& record, bool instalment) {
    // Instalments keep their date in Prossima instead of Data and also store Resto; the other five
    // fields are common to both.
    const std::pair<const char*, FieldValue> fields[] = {
        {"Categoria", record.categoria},     {"Articolo", record.articolo},
        {"Descrizione", record.descrizione}, {"Entrate", record.entrate},
        {"Uscite", record.uscite},           {instalment ? "Prossima" : "Data", record.data},
    };
    for (const auto& [name, value] : fields) {
        if (Status s = table.setField(QString::fromLatin1(name), value); !s)
            return s;
    }
    if (instalment)
        return table.setField(QStringLiteral("Resto"), FieldValue(std::int64_t(record.resto)));
    return {};
}

Status writeRow(Table& table, const NormalisedRecord& record, bool instalment) {
    Status s = writeFields(table, record, instalment);
    if (s)
        s = table.update();
    // cancelUpdate takes the cursor out of its add or edit state, so a failed write does not stay
    // pending.
    if (!s)
        table.cancelUpdate();
    return s;
}

RecordFields fieldsOf(const NormalisedRecord& record) {
    return {record.data,        record.categoria, record.articolo,
            record.descrizione, record.entrate,   record.uscite};
}

Status missingTable(const QString& name) {
    return Error{Error::Code::NotFound, QStringLiteral("Tabella non aperta: ") + name};
}

kit::Result<std::int64_t> addRow(Ledger& ledger, Table* table, const NormalisedRecord& record,
                                 bool instalment) {
    // A cursor that is not open gives a NotFound error naming the table.
    if (!table)
        return missingTable(instalment ? tables::TabellaRate : tables::TabellaGenerale).error();
    std::int64_t rowId = 0;
    Status s = ledger.db->transaction([&]() -> Status {
        if (Status names = addListNames(ledger, record); !names)
            return names;
        // Period keys go in before the row so they exist when the record is written; instalments
        // have no period keys.
        if (!instalment) {
            if (Status keys = detail::addPeriodKeys(ledger, record.data); !keys)
                return keys;
        }
        table->addNew();
        if (Status written = writeRow(*table, record, instalment); !written)
            return written;
        // Read while the cursor is still on the new row.
        rowId = table->currentRowId();
        if (!instalment)
            ledger.db->afterCommit([&records = ledger.records, id = rowId, f = fieldsOf(record)] {
                records.add(id, f);
            });
        return {};
    });
    if (!s)
        return s.error();
    return rowId;
}

Status changeRow(Ledger& ledger, Table* table, std::int64_t rowId, const NormalisedRecord& record,
                 bool instalment) {
    if (!table)
        return missingTable(instalment ? tables::TabellaRate : tables::TabellaGenerale);
    return ledger.db->transaction([&]() -> Status {
        if (Status moved = table->moveToRowId(rowId); !moved)
            return moved;
        // Read before the write, since afterwards the row holds the new Data.
        const FieldValue oldData = table->field(QStringLiteral("Data"));
        if (Status names = addListNames(ledger, record); !names)
            return names;
        if (!instalment) {
            if (Status keys = detail::addPeriodKeys(ledger, record.data); !keys)
                return keys;
        }
        // The cursor is put on the row again just before edit, after the list and key steps in
        // between.
        if (Status moved = table->moveToRowId(rowId); !moved)
            return moved;
        if (Status editing = table->edit(); !editing)
            return editing;
        if (Status written = writeRow(*table, record, instalment); !written)
            return written;
        if (instalment)
            return {};
        // Keys the old date leaves without records would otherwise linger in the period lists.
        if (!oldData.isNull()) {
            // Called after the write, so the changed record no longer holds the old Data. Moving
            // the only August 2005 record to September removes month key "08/05", while a change
            // within the same month removes nothing.
            if (Status keys = detail::removeUnusedKeys(ledger, oldData.textOr()); !keys)
                return keys;
        }
        ledger.db->afterCommit(
            [&records = ledger.records, rowId, f = fieldsOf(record)] { records.change(rowId, f); });
        return {};
    });
}

Status deleteRow(Ledger& ledger, Table* table, std::int64_t rowId, bool instalment) {
    if (!table)
        return missingTable(instalment ? tables::TabellaRate : tables::TabellaGenerale);
    return ledger.db->transaction([&]() -> Status {
        if (Status moved = table->moveToRowId(rowId); !moved)
            return moved;
        const FieldValue oldData = table->field(QStringLiteral("Data"));
        if (Status gone = table->deleteCurrent(); !gone)
            return gone;
        // After the delete, the cursor is brought back onto a row, the first one.
        if (Status moved = table->moveFirst(); !moved)
            return moved;
        if (instalment)
            return {};
        // Run only after the delete, so the deleted record no longer counts as using the keys.
        if (!oldData.isNull()) {
            if (Status keys = detail::removeUnusedKeys(ledger, oldData.textOr()); !keys)
                return keys;
        }
        ledger.db->afterCommit([&records = ledger.records, rowId] { records.remove(rowId); });
        return {};
    });
}

} // namespace

kit::Result<NormalisedRecord> normaliseRecord(const RecordInput& input, const Ledger& ledger,
                                              const QDate& today, EditKind kind) {
    // A blank category is refused, with a message chosen by whether the record is being added or
    // changed.
    if (input.categoria.trimmed().isEmpty())
        return Error{Error::Code::Generic, kind == EditKind::Adding
                                               ? kMessaggioCategoriaMancante
                                               : kMessaggioModificaSenzaCategoria};
    // A date that does not parse falls back to today instead of failing.
    const QDate date = kit::parseDate(input.data).value_or(today);
    return normalise(input, ledger, date);
}

kit::Result<NormalisedRecord> normaliseInstalment(const RecordInput& input, const Ledger& ledger,
                                                  const QDate& today, EditKind kind) {
    (void)today;
    const std::optional<QDate> next = kit::parseDate(input.data);
    // The date must parse, and Resto must pass isNumeric and parse as an integer. Any failure
    // refuses the instalment with one message.
    const std::optional<std::int64_t> resto =
        kit::isNumeric(input.resto) ? kit::parseInteger(input.resto) : std::nullopt;
    if (input.categoria.trimmed().isEmpty() || !next || !resto)
        return Error{Error::Code::Generic, kind == EditKind::Adding
                                               ? kMessaggioRataNonValida
                                               : kMessaggioModificaRataNonValida};
    kit::Result<NormalisedRecord> out = normalise(input, ledger, *next);
    if (out)
        out.value().resto = std::int16_t(*resto);
    return out;
}

kit::Result<std::int64_t> AggiungiDato(Ledger& ledger, const NormalisedRecord& record) {
    return addRow(ledger, ledger.generale.get(), record, false);
}

Status Modifica(Ledger& ledger, std::int64_t rowId, const NormalisedRecord& record) {
    return changeRow(ledger, ledger.generale.get(), rowId, record, false);
}

Status deleteRecord(Ledger& ledger, std::int64_t rowId) {
    return deleteRow(ledger, ledger.generale.get(), rowId, false);
}

kit::Result<std::int64_t> addInstalment(Ledger& ledger, const NormalisedRecord& instalment) {
    return addRow(ledger, ledger.rate.get(), instalment, true);
}

Status changeInstalment(Ledger& ledger, std::int64_t rowId, const NormalisedRecord& instalment) {
    return changeRow(ledger, ledger.rate.get(), rowId, instalment, true);
}

Status deleteInstalment(Ledger& ledger, std::int64_t rowId) {
    return deleteRow(ledger, ledger.rate.get(), rowId, true);
}

kit::Result<QStringList> listTexts(const Ledger& ledger, const QString& table,
                                   const QString& field) {
    return kit::db::columnTexts(*ledger.db, table, field);
}

// Case is ignored through toUpper, and the first match in list order wins. With "Pane" and "PANE"
// both listed, "pane" gives "Pane".
std::optional<QString> storedForm(const QStringList& names, const QString& name) {
    const QString upper = name.toUpper();
    for (const QString& stored : names) {
        if (stored.toUpper() == upper)
            return stored;
    }
    return std::nullopt;
}

kit::Result<QStringList> categoryNames(const Ledger& ledger) {
    return listTexts(ledger, tables::TabellaCategorie, QStringLiteral("LCategorie"));
}

kit::Result<QStringList> articleNames(const Ledger& ledger) {
    return listTexts(ledger, tables::TabellaArticoli, QStringLiteral("LArticoli"));
}

kit::Result<std::int64_t> recordPosition(const Ledger& ledger, std::int64_t rowId) {
    if (ledger.records.loaded()) {
        // When the records are not loaded or the store gives position 0, the cursor is asked
        // instead.
        if (const std::int64_t at = ledger.records.position(rowId))
            return at;
    }
    return ledger.generale->positionOf(rowId);
}

} // namespace spesario
