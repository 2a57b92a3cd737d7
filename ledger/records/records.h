#pragma once

#include "records/ledgerfile.h"

#include "core/currency.h"
#include "core/result.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace spesario {

// The texts of the editor's boxes, as typed.
struct RecordInput {
    QString categoria;
    QString articolo;
    QString descrizione;
    QString entrate;
    QString uscite;
    QString data;       // Data, or Prossima in instalment mode
    QString resto = {}; // instalment mode only
};

// A record ready to store, with what the editor has to tell the user about it.
struct NormalisedRecord {
    QString categoria;
    QString articolo;
    QString descrizione;
    kit::Currency entrate;
    kit::Currency uscite;
    QString data;               // dd/MM/yyyy
    std::int16_t resto = 0;     // instalment mode only
    bool amountWarning = false; // an amount was not numeric and is stored as 0
    bool newCategory = false;   // the category is not in TabellaCategorie yet
    bool newArticle = false;    // the article is not in TabellaArticoli yet
};

// Whether the record is a new one or a change; it selects the refusal message.
enum class EditKind { Adding, Changing };

inline const QString kMessaggioCategoriaMancante = QStringLiteral(
    "Record non valido. E' necessario aggiungere la categoria. Il record non è stato aggiornato.");
inline const QString kMessaggioModificaSenzaCategoria = QStringLiteral(
    "Il record modificato non contiene la categoria. Il Record non subira alcuna modifica.");
inline const QString kMessaggioRataNonValida = QStringLiteral(
    "Record non valido. E' necessario aggiungere la categoria, la data della prossima rata nel "
    "formato GG/MM/AA e il numero di rate. Il record non è stato aggiornato.");
inline const QString kMessaggioModificaRataNonValida = QStringLiteral(
    "Il record modificato deve contenere la categoria, la data della prossima scadenza nel "
    "formato GG/MM/AA e il numero di rate. Il Record non subira alcuna modifica.");
inline const QString kMessaggioImportiNonNumerici =
    QStringLiteral("Attenzione! I valori dell'entrata o dell'uscita non sono numerici.");

// Checks and completes a ledger record: fails with the refusal message when the category is
// empty; names are trimmed and matched against the stored lists ignoring case, empty article and
// description become "x", empty or non-numeric amounts 0, a text that is not a date today.
kit::Result<NormalisedRecord> normaliseRecord(const RecordInput& input, const Ledger& ledger,
                                              const QDate& today, EditKind kind = EditKind::Adding);
// The same for an instalment, which also needs a date in Prossima and a numeric Resto.
kit::Result<NormalisedRecord> normaliseInstalment(const RecordInput& input, const Ledger& ledger,
                                                  const QDate& today,
                                                  EditKind kind = EditKind::Adding);

// Stores a new record, its new list names and its missing period keys in one transaction. The
// new row becomes current in ledger.generale; its rowid is returned.
kit::Result<std::int64_t> AggiungiDato(Ledger& ledger, const NormalisedRecord& record);
// Changes a record in place, in one transaction with its new list names and keys; the keys of
// the old date that no record uses any more are removed. The row stays current.
kit::Status Modifica(Ledger& ledger, std::int64_t rowId, const NormalisedRecord& record);
// Deletes a record and the keys of its date that no remaining record has, in one transaction.
// Afterwards the first record is current.
kit::Status deleteRecord(Ledger& ledger, std::int64_t rowId);

// The same for the instalments of TabellaRate, which have no period keys.
kit::Result<std::int64_t> addInstalment(Ledger& ledger, const NormalisedRecord& instalment);
kit::Status changeInstalment(Ledger& ledger, std::int64_t rowId,
                             const NormalisedRecord& instalment);
kit::Status deleteInstalment(Ledger& ledger, std::int64_t rowId);

// The non-Null texts of one field of a table, in table order; an error when the table cannot be
// read.
kit::Result<QStringList> listTexts(const Ledger& ledger, const QString& table,
                                   const QString& field);
// The non-Null names of the lists, in table order.
kit::Result<QStringList> categoryNames(const Ledger& ledger);
kit::Result<QStringList> articleNames(const Ledger& ledger);

// The stored form of a name that the names hold in another case; nullopt when it is new.
std::optional<QString> storedForm(const QStringList& names, const QString& name);

// 1-based position of a record of TabellaGenerale in table order.
kit::Result<std::int64_t> recordPosition(const Ledger& ledger, std::int64_t rowId);

} // namespace spesario
