#pragma once

#include "db/database.h"

#include <QString>

#include <memory>

namespace kit::db {

// A cursor on a table of the file whose fields must be those the program declares
// (checkFields); a table with other fields fails with Code::NotADatabase.
Result<std::unique_ptr<Table>> openCheckedTable(Database& db, const TableDef& def);

// Removes a file the program made a moment ago, with its side files, once it is closed: a new
// file that could not be made ready must not be left behind.
void removeCreatedFile(const QString& path);

// Whether a row of the table has the field exactly equal to value. Table and field names come
// from the program's code only; the value is bound.
Result<bool> tableHas(const Database& db, const QString& table, const QString& field,
                      const QString& value);

// Adds value through the cursor unless a row already equals it; empty values are never keys.
Status addKeyIfMissing(const Database& db, Table& cursor, const QString& field,
                       const QString& value);

} // namespace kit::db
