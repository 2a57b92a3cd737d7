#pragma once

// Helpers shared by the database layer's sources; not part of its interface.

#include "db/database.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

namespace kit::db::detail {

// Table and field names come from code, but are still quoted so that no name can be read as SQL.
QByteArray quoted(const QString& name);

// A sqlite failure as an Error with a readable message; context says what was being done.
Error sqliteError(sqlite3* db, int rc, const QString& context);
Error::Code codeOf(int rc);

Status exec(sqlite3* db, const char* sql, const QString& context);

// Owns a one-off statement.
class Statement {
public:
    Statement() = default;
    explicit Statement(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Leaves a cached statement reset, so that no read stays open between calls.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~ResetOnExit() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* m_stmt;
};

Result<sqlite3_stmt*> prepare(sqlite3* db, const QByteArray& sql, bool persistent);

// Binds value as the field's type; the caller has checked that it converts (Table::setField).
// Returns sqlite's code: a value too large for sqlite leaves the parameter Null.
int bind(sqlite3_stmt* stmt, int index, const FieldValue& value, FieldType type);
FieldValue column(sqlite3_stmt* stmt, int index, FieldType type);

// The column declaration of a field, and back. The declared type tells the two integer kinds
// apart: INTEGER holds a Currency amount, INT a 16-bit integer.
QByteArray columnDefinition(const FieldDef& field);
std::optional<FieldType> fieldTypeOf(const QString& declaredType);

bool isReservedTable(const QString& name);

Error bindError(sqlite3* db, int rc, const QString& field);
Error damagedTable(const QString& table);
Error outOfMemory(const QString& table);

} // namespace kit::db::detail
