#pragma once

#include "core/result.h"
#include "db/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace scadella {

// A row of the deadline or note list: the stored date text, the cells as listed (the date as
// "3 marzo 2005", or as stored when it is not a date) and the other fields.
struct ListedRow {
    QString storedDate;
    QStringList cells;
};

// The deadlines (Scadenza, Oggetto, Note) or the notes (Data, Testo) ordered by their full date,
// records of the same day in table order; texts that are not dates come first, as stored.
kit::Result<std::vector<ListedRow>> deadlineRows(const kit::db::Database& db);
kit::Result<std::vector<ListedRow>> noteRows(const kit::db::Database& db);

// Two date texts name the same day: both read as that date, or neither reads and they are equal.
bool sameDate(const QString& a, const QString& b);

// Moves a cursor to the first record in table order that matches a listed row (the date as a
// date, the other fields as texts, in the order of the row's cells), giving up after the record
// count plus 100 steps. Returns the record's position; with no match the cursor goes to the
// first record and 1 is returned, 0 for an empty table.
kit::Result<int> SelezionaRiga(kit::db::Table& table, const QString& dateField,
                               const QStringList& otherFields, const ListedRow& row);

} // namespace scadella
