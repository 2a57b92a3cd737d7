/*
 * Manages the category and article name lists: adding a typed name, telling whether a name is in
 * use and deleting it. ListKind picks the table and field for each step. Use is judged on the
 * in-memory records of TabellaGenerale, which must already be loaded, and, for categories only, on
 * the shopping list queried through the database. Deleting is refused while a use is found.
 */
#include "records/namelists.h"

#include "records/records.h"

#include "core/text.h"

namespace spesario {

namespace {

kit::db::Table* listTable(const Ledger& ledger, ListKind kind) {
    return kind == ListKind::Cat ? ledger.categorie.get() : ledger.articoli.get();
}

QString listField(ListKind kind) {
    return kind == ListKind::Cat ? QStringLiteral("LCategorie") : QStringLiteral("LArticoli");
}

// The records are searched in memory: a million of them take a few milliseconds.
kit::Result<bool> recordUses(const RecordStore& records, ListKind kind, const QString& name) {
    // Without loaded records no use can be ruled out, so the check fails instead of answering
    // false.
    if (!records.loaded())
        return kit::Error{kit::Error::Code::NotFound,
                          QStringLiteral("I record del database non sono stati letti.")};
    const TextPool& pool = kind == ListKind::Cat ? records.categories() : records.articles();
    // When the pool lacks the name, wanted is empty and no id equals it, so only a record with a
    // Null field counts as a use.
    const std::optional<TextId> wanted = pool.find(name.toUtf8());
    for (const Slot s : records.tableOrder()) {
        const TextId id = kind == ListKind::Cat ? records.categoriaId(s) : records.articoloId(s);
        // Stops at the first use; when there is none, every record is read.
        if (id == TextPool::kNull || id == wanted)
            return true;
    }
    return false;
}

kit::Result<bool> shoppingListUses(const Ledger& ledger, const QString& name) {
    auto query = ledger.db->query(QStringLiteral(
        "SELECT 1 FROM TabellaScadella WHERE Categoria IS NULL OR Categoria = ?1 LIMIT 1"));
    if (!query)
        return query.error();
    return query.value().bind(1, name).exists();
}

} // namespace

kit::Result<QStringList> listNames(const Ledger& ledger, ListKind kind) {
    return kind == ListKind::Cat ? categoryNames(ledger) : articleNames(ledger);
}

kit::Result<AddedName> addListName(Ledger& ledger, ListKind kind, const QString& typed) {
    QString name = typed.trimmed();
    if (name.isEmpty())
        return AddedName{AddedName::Outcome::Empty, {}};
    kit::Result<QStringList> names = listNames(ledger, kind);
    if (!names)
        return names.error();
    // Case is ignored. With "Pane" listed, typing " pane " gives Exists with "PANE" and stores
    // nothing.
    if (storedForm(*names, name))
        return AddedName{AddedName::Outcome::Exists, name.toUpper()};
    // When InizialeMaiuscola gives no value, the trimmed name is stored as typed.
    name = kit::InizialeMaiuscola(name).valueOr(name);

    kit::db::Table* table = listTable(ledger, kind);
    table->addNew();
    kit::Status s = table->setField(listField(kind), name);
    if (s)
        s = table->update();
    if (!s) {
        // The half-written new row is dropped so the cursor is not left adding.
        table->cancelUpdate();
        return s.error();
    }
    return AddedName{AddedName::Outcome::Added, name};
}

kit::Result<bool> listNameInUse(const Ledger& ledger, ListKind kind, const QString& name) {
    const kit::Result<bool> inRecords = recordUses(ledger.records, kind, name);
    // Articles are checked only against the records. Categories are also checked against the
    // shopping list, but only when the records show no use.
    if (!inRecords || *inRecords || kind == ListKind::Art)
        return inRecords;
    return shoppingListUses(ledger, name);
}

kit::Result<bool> deleteListName(Ledger& ledger, ListKind kind, const QString& name) {
    const kit::Result<bool> used = listNameInUse(ledger, kind, name);
    if (!used)
        return used.error();
    if (*used)
        return false;
    // Every exactly equal row goes; a count of zero still reports true.
    const kit::Result<int> removed =
        ledger.db->deleteWhere(listTable(ledger, kind)->name(), listField(kind), name);
    if (!removed)
        return removed.error();
    return true;
}

QString listCaption(ListKind kind) {
    return kind == ListKind::Cat ? QStringLiteral("Elenco categorie")
                                 : QStringLiteral("Elenco articoli");
}

QString emptyNameMessage(ListKind kind) {
    return kind == ListKind::Cat
               ? QStringLiteral("Record non valido. Non è stata inserita la categoria.")
               : QStringLiteral("Record non valido. Non è stato inserito l'articolo.");
}

QString existingNameMessage(ListKind kind, const QString& upperName) {
    return (kind == ListKind::Cat ? QStringLiteral("La categoria  '")
                                  : QStringLiteral("L'articolo  '")) +
           upperName + QStringLiteral("'  esiste gia.");
}

QString nameInUseMessage(ListKind kind, const QString& name) {
    return kind == ListKind::Cat
               ? QStringLiteral("La categoria '") + name +
                     QStringLiteral("' non puo essere eliminata perchè è presente nei dati.")
               : QStringLiteral("L'articolo '") + name +
                     QStringLiteral("' non puo essere eliminato perchè è presente nei dati.");
}

} // namespace spesario
