#pragma once

#include "core/result.h"
#include "db/database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace scadella {

// A deadline is due on its day and after it. A Scadenza that is not a date cannot be compared
// and is due as well, so that the user sees it.
bool isDue(const kit::db::FieldValue& scadenza, const QDate& checkDate);

// The first pass of a check: how many deadlines of Generale are due.
kit::Result<int> countDue(const kit::db::Database& db, const QDate& checkDate);

// The second pass: from where the cursor stands, moves on until it stands on a due deadline.
// position follows the cursor (1-based, one more for every step). False when the end was
// reached first; the cursor is then past the last record.
kit::Result<bool> moveToDue(kit::db::Table& deadlines, const QDate& checkDate, int& position);

// A deadline as typed in the editor's three boxes, and as stored.
struct Deadline {
    QString scadenza;
    QString oggetto;
    QString note;
};

// The description stored when the user leaves it empty.
inline const QString kEmptyNote = QStringLiteral("Scadella");

// What a typed deadline becomes when saved: the date in its stored form, subject and description
// without leading blanks and with a capital initial, an empty description as "Scadella".
// nullopt when it is not valid: a subject that is empty or only blanks, or a date that does not
// read.
std::optional<Deadline> normaliseDeadline(const Deadline& typed);

// Adds a deadline (its fields written Oggetto, Note, Scadenza) and makes it current.
kit::Status addDeadline(kit::db::Table& deadlines, const Deadline& deadline);
// Changes the deadline of rowId, wherever the cursor stands; it becomes current.
kit::Status changeDeadline(kit::db::Table& deadlines, std::int64_t rowId, const Deadline& deadline);
// The current record of Generale as the editor's boxes show it; empty without one.
Deadline currentDeadline(const kit::db::Table& deadlines);

} // namespace scadella
