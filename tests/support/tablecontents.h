#pragma once

#include "core/currency.h"
#include "db/database.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// What the tests read of a program's file, the same way for every program.
namespace kit::test {

// The non-Null texts of one field of a table, in table order.
QStringList column(const db::Database& db, const QString& table, const QString& field);

// Runs SQL of the test's own (triggers that make writes fail, inspection of the schema).
void exec(db::Database& db, const QString& sql);
// One text per row: its columns joined by blanks.
QStringList query(const db::Database& db, const QString& sql);

// Whole and hundredths, as typed: amount(12, 50) is 12,50.
Currency amount(std::int64_t units, std::int64_t cents = 0);

// The rows of the given tables of an open file, table by table: the table's name, then one line
// per row, its rowid and fields joined by '|', Null as "Null". Tables the file lacks are left
// out.
QStringList tableRows(const db::Database& db, const std::vector<db::TableDef>& tables);
// The same rows read from a closed file with a plain connection, without the key check; a hot
// journal beside the file would be applied by SQLite unchecked. "no file" when there is none.
QStringList rawTableRows(const QString& path, const std::vector<db::TableDef>& tables);

} // namespace kit::test
