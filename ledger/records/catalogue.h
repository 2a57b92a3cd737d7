#pragma once

#include "records/ledgerfile.h"

#include "core/result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

namespace spesario {

// An entry of the shopping catalogue TabellaScadella, or a row of the list archive TabellaLista:
// a category and the thing bought. A Null field reads as an empty text.
struct CatalogueEntry {
    QString categoria;
    QString acquisti;
    bool operator==(const CatalogueEntry&) const = default;
};

// The catalogue in table order; entries whose Acquisti is Null are left out.
kit::Result<std::vector<CatalogueEntry>> catalogueRows(const Ledger& ledger);
// The things bought of the whole catalogue, or of one category (compared exactly).
kit::Result<QStringList> catalogueEntries(const Ledger& ledger);
kit::Result<QStringList> catalogueEntriesOf(const Ledger& ledger, const QString& categoria);

inline const QString kMessaggioVoceNonValida =
    QStringLiteral("Record non valido.Non è stato inserito correttamente.");
QString existingEntryMessage(const QString& categoria, const QString& acquisti);

// What storing a new catalogue entry came to.
struct StoredEntry {
    enum class Outcome { Added, Invalid, Duplicate };
    Outcome outcome = Outcome::Added;
    QString categoria; // as stored (Added) or as typed, trimmed
    QString acquisti;
    bool categoryAdded = false; // the ledger's category list gained the category
};

// Stores an entry typed in the catalogue: both texts trimmed and not empty, not in the
// catalogue in any case, the category in the stored form of the ledger's category list (added
// there when new), both with a capital initial. The entry and its category are one transaction.
kit::Result<StoredEntry> addCatalogueEntry(Ledger& ledger, const QString& categoria,
                                           const QString& acquisti);
// Deletes every catalogue row with exactly this category and entry; returns how many went.
kit::Result<int> deleteCatalogueEntry(Ledger& ledger, const QString& categoria,
                                      const QString& acquisti);

// The list archive TabellaLista: saving replaces what it held, in one transaction.
kit::Status saveShoppingArchive(Ledger& ledger, std::span<const CatalogueEntry> rows);
kit::Result<std::vector<CatalogueEntry>> shoppingArchive(const Ledger& ledger);

// Copies catalogue entries into another ledger: an entry the target's catalogue has in any case
// is skipped, and the target's category list gains the categories it lacks (ignoring case). One
// transaction on the target; progress, when given, receives 0..100 whenever the percentage
// changes. Returns the number of entries added.
kit::Result<int> copyCatalogue(Ledger& target, std::span<const CatalogueEntry> entries,
                               const std::function<void(int percent)>& progress = {});

} // namespace spesario
