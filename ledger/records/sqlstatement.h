#pragma once

#include "core/result.h"

#include <QString>

#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;

namespace spesario::detail {

// A prepared statement on the ledger's connection for the lookups the cursors cannot do
// quickly. SQL comes only from this library's code; every value is bound.
class Statement {
public:
    static kit::Result<Statement> prepare(sqlite3* db, const QString& sql);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    ~Statement();

    void bind(int index, const QString& text); // an empty text binds '', never Null
    kit::Result<bool> step();                  // true while a row is available
    kit::Status run();                         // steps to the end, discarding rows
    kit::Result<bool> hasRow();                // whether the query gives at least one row
    void reset();

private:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
    sqlite3* m_db;
    sqlite3_stmt* m_stmt;
};

kit::Error sqlError(sqlite3* db, int rc);

} // namespace spesario::detail
