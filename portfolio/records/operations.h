#pragma once

#include "portfolio/records/portfoliofile.h"

#include "core/currency.h"
#include "core/result.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace quotella {

// The texts of the operation editor's boxes, as typed.
struct OperationInput {
    QString azione;
    QString operazione; // "Acquisto", "Vendita" or empty
    QString data;
    QString lordo;
    QString spese;
    QString netto;
    QString quote;
    QString valore;
};

// An operation ready to store, with the writes to the side tables it brings and what the
// editor's boxes show once it is stored.
struct NormalisedOperation {
    OperationFields fields; // every field set
    // Known shares whose today's value is 0 and takes the operation's unit value.
    std::vector<std::int64_t> firstValueRows;
    // The share is not known yet: it is registered under this name with the operation's date
    // and unit value (empty when it is known).
    QString newShare;
    // The archive has no value of this share, date and unit value yet: it is added under this
    // name (empty when it has one).
    QString newArchive;
    // The year key of the date, added to TabellaAnni when missing.
    QString year;
    OperationInput shown;
    // A new share whose unit value is 0: the user is told that its trend cannot be worked out.
    bool zeroValueWarning = false;
};

// Whether the operation is a new one or a change; it selects the refusal message.
enum class EditKind { Adding, Changing };

inline const QString kMessaggioOperazioneNonValida =
    QStringLiteral("Record non valido. E' necessario aggiungere il tipo di operazione e "
                   "l'azione. Il record non è stato aggiornato.");
inline const QString kMessaggioModificaNonValida = QStringLiteral(
    "Il record non è stato modificato correttamente. E' necessario aggiungere il tipo di "
    "operazione e l'azione. Il record non subira alcuna modifica.");
inline const QString kMessaggioValoreQuotaZero = QStringLiteral(
    "Attenzione! Per il corretto calcolo dell'andamento azione, è necessario che 'valore "
    "quota' sia esatto o comunque superiore a '0'.");

// Checks and completes an operation: fails with the refusal message when the share name or the
// kind is missing. The name is trimmed, takes the spelling of a known share that matches it
// ignoring case, then a capital initial, and the spelling of an archive value of the same share,
// date and unit value; a text that is not a date becomes today, every amount that is not a
// number 0.
kit::Result<NormalisedOperation> normaliseOperation(const OperationInput& input,
                                                    const Portfolio& portfolio, const QDate& today,
                                                    EditKind kind = EditKind::Adding);

// Stores a new operation with its side-table writes in one transaction. The new row becomes
// current in portfolio.acquisti; its rowid is returned.
kit::Result<std::int64_t> AggiungiDato(Portfolio& portfolio, const NormalisedOperation& operation);
// Changes an operation in place, in one transaction with its side-table writes; the year of the
// old date stays in TabellaAnni. The row stays current.
kit::Status Modifica(Portfolio& portfolio, std::int64_t rowId,
                     const NormalisedOperation& operation);
// Deletes an operation, and its year when no operation and no archive value has it any more,
// in one transaction. Afterwards the first operation is current.
kit::Status deleteOperation(Portfolio& portfolio, std::int64_t rowId);

} // namespace quotella
