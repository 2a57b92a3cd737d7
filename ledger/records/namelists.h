#pragma once

#include "records/ledgerfile.h"

#include "core/result.h"

#include <QString>
#include <QStringList>

namespace spesario {

// listKind: which of the two name lists a window keeps.
enum class ListKind { Cat, Art };

// What adding a typed name came to.
struct AddedName {
    enum class Outcome { Added, Empty, Exists };
    Outcome outcome = Outcome::Added;
    QString name; // Added: the name as stored; Exists: the typed name in upper case
};

// Adds a name typed in the list window: trimmed, compared with every listed name ignoring case,
// stored with a capital initial and made the list's current row. A name that is empty or blank
// is not stored, and neither is one the list has in any case.
kit::Result<AddedName> addListName(Ledger& ledger, ListKind kind, const QString& typed);

// Whether a record uses the name exactly as written, and for categories also a row of the
// shopping list. A record whose field is Null cannot be compared and counts as a use.
kit::Result<bool> listNameInUse(const Ledger& ledger, ListKind kind, const QString& name);

// Deletes every row of the list that equals the name exactly, unless the name is in use. True
// when deleted (or the list did not have it), false when it is in use and stays.
kit::Result<bool> deleteListName(Ledger& ledger, ListKind kind, const QString& name);

kit::Result<QStringList> listNames(const Ledger& ledger, ListKind kind);

// The texts of the list window.
QString listCaption(ListKind kind);
QString emptyNameMessage(ListKind kind);
QString existingNameMessage(ListKind kind, const QString& upperName);
QString nameInUseMessage(ListKind kind, const QString& name);

} // namespace spesario
