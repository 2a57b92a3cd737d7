#pragma once

#include "db/database.h"
#include "db/schemacheck.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace kit::db {

// Removes a file the program made a moment ago, with its side files, once it is closed: a new
// file that could not be made ready must not be left behind.
void removeCreatedFile(const QString& path);

// Whether a row of the table has the field exactly equal to value. Table and field names come
// from the program's code only; the value is bound.
Result<bool> tableHas(const Database& db, const QString& table, const QString& field,
                      const QString& value);

// The non-Null texts of one field of a table, in table order (the names of a list table).
Result<QStringList> columnTexts(const Database& db, const QString& table, const QString& field);

// A field's name and the value it takes.
using FieldWrites = std::vector<std::pair<QString, FieldValue>>;
// Sets the fields of the row being added (addNew) or changed (edit) and writes it; a write the
// database refuses leaves nothing pending.
Status writeRow(Table& table, const FieldWrites& fields);
// Adds a row with the given fields, Null for the others.
Status addRow(Table& table, const FieldWrites& fields);

// Adds value through the cursor unless a row already equals it; empty values are never keys.
Status addKeyIfMissing(const Database& db, Table& cursor, const QString& field,
                       const QString& value);

} // namespace kit::db
