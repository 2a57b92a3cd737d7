/*
 * Reads and changes two tables of category and item pairs: the catalogue TabellaScadella and the
 * shopping-list archive TabellaLista. Reads go through readPairs, and catalogueRows feeds both
 * text lists and the duplicate check of addCatalogueEntry. addCatalogueEntry and
 * saveShoppingArchive each write in one database transaction, and copyCatalogue writes through
 * copyInOneTransaction against key sets read from the target.
 */
#include "records/catalogue.h"

#include "records/records.h"

#include "core/text.h"
#include "db/copying.h"
#include "db/tablehelpers.h"
#include "db/targetkeys.h"

namespace spesario {

using kit::Error;
using kit::Status;

namespace {

const QString kCategoria = QStringLiteral("Categoria");
const QString kAcquisti = QStringLiteral("Acquisti");
const QString kArticolo = QStringLiteral("Articolo");
const QString kLCategorie = QStringLiteral("LCategorie");

// The NotFound error returned when a table or cursor an operation needs is absent; the message
// names the table.
Error missing(const QString& table) {
    return {Error::Code::NotFound, QStringLiteral("Manca la tabella %1.").arg(table)};
}

// Scans Categoria and the given second column in table order; with skipNull a row whose second
// column is Null is dropped. A missing table fails before the scan, and a failing scan returns its
// error, not the rows gathered so far.
kit::Result<std::vector<CatalogueEntry>> readPairs(const Ledger& ledger, const QString& table,
                                                   const QString& second, bool skipNull) {
    if (!ledger.db->hasTable(table))
        return missing(table);
    std::vector<CatalogueEntry> rows;
    Status s = ledger.db->scan(table, {kCategoria, second}, [&](const kit::db::RowView& row) {
        if (!(skipNull && row.isNull(1)))
            rows.push_back({row.text(0), row.text(1)});
        return true;
    });
    if (!s)
        return s.error();
    return rows;
}

// Key for comparing ignoring case: both texts upper-cased and joined by a NUL character, so ("Ab",
// "C") gives "AB\0C" and ("A", "bC") gives "A\0BC", which plain concatenation would both turn into
// "ABC".
QString upperKey(const CatalogueEntry& e) {
    return e.categoria.toUpper() + QChar(0) + e.acquisti.toUpper();
}

} // namespace

kit::Result<std::vector<CatalogueEntry>> catalogueRows(const Ledger& ledger) {
    return readPairs(ledger, tables::TabellaScadella, kAcquisti, true);
}

kit::Result<QStringList> catalogueEntries(const Ledger& ledger) {
    kit::Result<std::vector<CatalogueEntry>> rows = catalogueRows(ledger);
    if (!rows)
        return rows.error();
    QStringList out;
    for (const CatalogueEntry& e : *rows)
        out << e.acquisti;
    return out;
}

// The category is compared with QString ==, which is case-sensitive, so "casa" does not match
// "Casa".
kit::Result<QStringList> catalogueEntriesOf(const Ledger& ledger, const QString& categoria) {
    kit::Result<std::vector<CatalogueEntry>> rows = catalogueRows(ledger);
    if (!rows)
        return rows.error();
    QStringList out;
    for (const CatalogueEntry& e : *rows) {
        if (e.categoria == categoria)
            out << e.acquisti;
    }
    return out;
}

QString existingEntryMessage(const QString& categoria, const QString& acquisti) {
    return QStringLiteral("Il record  '") + categoria + QStringLiteral(" \\ ") + acquisti +
           QStringLiteral("'  esiste gia.");
}

kit::Result<StoredEntry> addCatalogueEntry(Ledger& ledger, const QString& categoria,
                                           const QString& acquisti) {
    // Starts as Invalid with both texts trimmed; text that is empty or only whitespace returns
    // here with no error and nothing read.
    StoredEntry out{StoredEntry::Outcome::Invalid, categoria.trimmed(), acquisti.trimmed(), false};
    if (out.categoria.isEmpty() || out.acquisti.isEmpty())
        return out;
    if (!ledger.scadella || !ledger.categorie)
        return missing(tables::TabellaScadella);
    kit::Result<std::vector<CatalogueEntry>> rows = catalogueRows(ledger);
    if (!rows)
        return rows.error();
    // Compares the upper-cased pair with every catalogue row: "casa"/"luce" is a Duplicate of a
    // stored "Casa"/"Luce". Rows with a Null Acquisti are not in catalogueRows and so never match.
    const QString wanted = upperKey({out.categoria, out.acquisti});
    for (const CatalogueEntry& e : *rows) {
        if (upperKey(e) == wanted) {
            out.outcome = StoredEntry::Outcome::Duplicate;
            return out;
        }
    }
    kit::Result<QStringList> names = categoryNames(ledger);
    if (!names)
        return names.error();
    // A form found by storedForm replaces the typed category; when none is found, categoryAdded is
    // set below and the category is added in the transaction.
    const std::optional<QString> stored = storedForm(*names, out.categoria);
    if (stored)
        out.categoria = *stored;
    // Capitalising runs after the stored form is taken; when it gives no value the text stays as
    // it was.
    out.categoria = kit::InizialeMaiuscola(out.categoria).valueOr(out.categoria);
    out.acquisti = kit::InizialeMaiuscola(out.acquisti).valueOr(out.acquisti);
    out.categoryAdded = !stored;
    // The new category is written before the entry, and a failure of either returns its Status.
    Status s = ledger.db->transaction([&]() -> Status {
        if (out.categoryAdded) {
            if (Status added = kit::db::addRow(*ledger.categorie, {{kLCategorie, out.categoria}});
                !added)
                return added;
        }
        return kit::db::addRow(*ledger.scadella,
                               {{kCategoria, out.categoria}, {kAcquisti, out.acquisti}});
    });
    // After a failed transaction every table of the ledger is refreshed before the error goes
    // back.
    if (!s) {
        ledger.refreshAll();
        return s.error();
    }
    out.outcome = StoredEntry::Outcome::Added;
    return out;
}

kit::Result<int> deleteCatalogueEntry(Ledger& ledger, const QString& categoria,
                                      const QString& acquisti) {
    // Both values are bound as parameters and compared with =; changes() then gives the rows
    // removed, 0 when none matched.
    auto query = ledger.db->query(
        QStringLiteral("DELETE FROM TabellaScadella WHERE Categoria = ?1 AND Acquisti = ?2"));
    if (!query)
        return query.error();
    if (Status s = query.value().bind(1, categoria).bind(2, acquisti).run(); !s)
        return s.error();
    const int gone = query.value().changes();
    if (ledger.scadella)
        ledger.scadella->refresh();
    return gone;
}

Status saveShoppingArchive(Ledger& ledger, std::span<const CatalogueEntry> rows) {
    if (!ledger.lista)
        return missing(tables::TabellaLista);
    // Clearing and refilling share one transaction: an empty span leaves the archive empty, and a
    // failing addRow stops before the rest.
    Status s = ledger.db->transaction([&]() -> Status {
        if (Status cleared = ledger.db->execute(QStringLiteral("DELETE FROM TabellaLista"));
            !cleared)
            return cleared;
        ledger.lista->refresh();
        for (const CatalogueEntry& row : rows) {
            if (Status added = kit::db::addRow(
                    *ledger.lista, {{kCategoria, row.categoria}, {kArticolo, row.acquisti}});
                !added)
                return added;
        }
        return {};
    });
    ledger.lista->refresh();
    return s;
}

kit::Result<std::vector<CatalogueEntry>> shoppingArchive(const Ledger& ledger) {
    // Unlike the catalogue, archive rows with a Null Articolo are kept.
    return readPairs(ledger, tables::TabellaLista, kArticolo, false);
}

kit::Result<int> copyCatalogue(Ledger& target, std::span<const CatalogueEntry> entries,
                               const std::function<void(int)>& progress) {
    if (!target.scadella || !target.categorie)
        return missing(tables::TabellaScadella);
    using kit::db::KeyMatch;
    using kit::db::TargetKeys;
    int added = 0;
    // Both key sets are read inside the transaction, once per call, and then consulted for every
    // entry.
    Status s = kit::db::copyInOneTransaction(target, [&]() -> Status {
        kit::Result<TargetKeys> present = TargetKeys::read(
            *target.db, *target.scadella, {kCategoria, kAcquisti}, KeyMatch::IgnoringCase);
        if (!present)
            return present.error();
        kit::Result<TargetKeys> categories =
            TargetKeys::read(*target.db, *target.categorie, {kLCategorie}, KeyMatch::IgnoringCase);
        if (!categories)
            return categories.error();
        kit::db::ProgressSteps steps(entries.size(), progress);
        for (const CatalogueEntry& e : entries) {
            kit::Result<bool> entry =
                present.value().addIfMissing({{kCategoria, e.categoria}, {kAcquisti, e.acquisti}});
            if (!entry)
                return entry.error();
            // Only entries addIfMissing reports as added are counted; the category is offered for
            // every entry, new pair or not.
            added += *entry ? 1 : 0;
            if (kit::Result<bool> c = categories.value().addIfMissing(e.categoria); !c)
                return c.error();
            steps.step();
        }
        return {};
    });
    if (!s)
        return s.error();
    return added;
}

} // namespace spesario
