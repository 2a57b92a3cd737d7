#pragma once

#include "db/database.h"

#include <QStringList>

namespace kit::db {

// Whether a table read from a file has the fields the program declares, in the same order and of
// the same types: a Currency field declared as a 16-bit integer would round every amount.
// Fails with Code::NotADatabase and a message that names the first field that differs.
Status checkFields(const Table& table, const TableDef& expected);

// Whether the file has every one of the named tables; fails with Code::NotADatabase and a message
// naming the first one missing.
Status requireTables(const Database& db, const QStringList& names);

// A cursor on one of the program's tables, opened only when the file's table has the declared
// fields (checkFields).
Result<std::unique_ptr<Table>> openCheckedTable(Database& db, const TableDef& expected);

} // namespace kit::db
