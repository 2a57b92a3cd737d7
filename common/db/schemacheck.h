#pragma once

#include "db/database.h"

namespace kit::db {

// Whether a table read from a file has the fields the program declares, in the same order and of
// the same types: a Currency field declared as a 16-bit integer would round every amount.
// Fails with Code::NotADatabase and a message that names the first field that differs.
Status checkFields(const Table& table, const TableDef& expected);

} // namespace kit::db
