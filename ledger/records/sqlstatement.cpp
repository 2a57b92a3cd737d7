/*
 * Wraps SQLite prepared statements on the ledger's connection and maps SQLite result codes to
 * kit::Error. prepare compiles the SQL, bind fills the parameters, step, run or hasRow execute it,
 * and reset rewinds it for reuse. The statement is finalized when the owning object is destroyed;
 * a moved-from object owns nothing.
 */
#include "records/sqlstatement.h"

#include <sqlite3.h>

namespace spesario::detail {

kit::Error sqlError(sqlite3* db, int rc) {
    using Code = kit::Error::Code;
    Code code = Code::Generic;
    // Masking with 0xff reduces an extended result code to its primary code, e.g.
    // SQLITE_CONSTRAINT_UNIQUE 2067 & 0xff = 19, which is SQLITE_CONSTRAINT.
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        code = Code::Constraint;
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        code = Code::Locked;
        break;
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        code = Code::Io;
        break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        code = Code::NotADatabase;
        break;
    default:
        break;
    }
    // With a connection the message is its latest error text; without one it is SQLite's generic
    // text for the code.
    return kit::Error{code, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
}

kit::Result<Statement> Statement::prepare(sqlite3* db, const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // On failure sqlite3_prepare_v2 leaves stmt null, and finalizing null does nothing.
        sqlite3_finalize(stmt);
        return sqlError(db, rc);
    }
    return Statement(db, stmt);
}

Statement::Statement(Statement&& other) noexcept : m_db(other.m_db), m_stmt(other.m_stmt) {
    // Nulling the source's handle makes its destructor finalize nothing, so only the new object
    // owns the statement.
    other.m_stmt = nullptr;
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

void Statement::bind(int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // A null QString gives a null QByteArray; passing "" binds an empty text instead of SQL NULL.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed on
    // return.
    sqlite3_bind_text(m_stmt, index, utf8.isNull() ? "" : utf8.constData(), int(utf8.size()),
                      SQLITE_TRANSIENT);
}

kit::Result<bool> Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    return sqlError(m_db, rc);
}

kit::Status Statement::run() {
    // Steps until SQLITE_DONE; an error on any step ends the loop with that error.
    for (;;) {
        kit::Result<bool> r = step();
        if (!r)
            return r.error();
        if (!*r)
            return {};
    }
}

kit::Result<bool> Statement::hasRow() {
    kit::Result<bool> r = step();
    // Resetting after a single step lets the same statement be rebound and asked again; the step's
    // result is returned unchanged.
    sqlite3_reset(m_stmt);
    return r;
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
}

} // namespace spesario::detail
