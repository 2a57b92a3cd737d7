#pragma once

#include "portfolio/records/portfoliofile.h"

#include "core/currency.h"
#include "core/result.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace quotella {

inline const QString kMessaggioAzioneNonValida =
    QStringLiteral("Record non valido. Inserire correttamente i dati.");

// "L'azione  'ENI'  esiste gia.", with the name as typed in upper case.
QString shareExistsMessage(const QString& name);
// "L'azione 'Eni' non puo essere eliminata perchè è presente nei dati."
QString shareInUseMessage(const QString& name);

// The known shares: every non-Null Azioneodier of TabellaOdierno, in table order.
kit::Result<QStringList> shareNames(const Portfolio& portfolio);

// A share ready to add to the list.
struct NewShare {
    QString name; // trimmed, with a capital initial
    kit::Currency value;
};

// Checks a share typed in the share list: an empty name or a value that is not a number fails
// with kMessaggioAzioneNonValida (Code::Generic); a name the list has in any case fails with
// shareExistsMessage (Code::Exists).
kit::Result<NewShare> normaliseShare(const QString& name, const QString& value,
                                     const Portfolio& portfolio);

// Adds the share with today's date and its value (AggiungiNome).
kit::Status AggiungiNome(Portfolio& portfolio, const NewShare& share, const QDate& today);

// Deletes the first share named exactly so, unless an operation has that name exactly: then
// nothing changes and false is returned. Archive values of the share stay.
kit::Result<bool> deleteShare(Portfolio& portfolio, const QString& name);

} // namespace quotella
