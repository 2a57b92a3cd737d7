/*
 * Lends prepared statements as Query objects and takes them back. Database::query keeps one
 * statement per SQL text in m_statements, lends it when free and prepares an uncached one when it
 * is already out, while m_queriesInUse counts loans. A Query collects binds and steps through
 * next(), run() or exists(). When destroyed or overwritten by a move, it returns its statement
 * through releaseStatement, which resets it and clears its binds.
 */
#include "db/query.h"

#include "db/database.h"
#include "db/sqlhelpers.h"

#include <utility>

namespace kit::db {

namespace {

Error closedError() {
    return {Error::Code::Generic, QStringLiteral("Il database è chiuso.")};
}

} // namespace

Query::Query(const Database* db, sqlite3_stmt* stmt, bool cached)
    : m_db(db), m_stmt(stmt), m_cached(cached) {}

// The source's pointers are nulled so only one Query hands the statement back.
Query::Query(Query&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_cached(other.m_cached), m_bindError(other.m_bindError), m_bindIndex(other.m_bindIndex) {}

Query& Query::operator=(Query&& other) noexcept {
    if (this != &other) {
        // The statement held so far goes back before this Query takes the other one.
        release();
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_cached = other.m_cached;
        m_bindError = other.m_bindError;
        m_bindIndex = other.m_bindIndex;
    }
    return *this;
}

Query::~Query() {
    release();
}

void Query::release() {
    // A moved-from Query, or one whose database pointer is gone, has nothing to return.
    if (m_db && m_stmt)
        m_db->releaseStatement(m_stmt, m_cached);
    m_db = nullptr;
    m_stmt = nullptr;
}

Query& Query::checkBind(int rc, int index) {
    // Only the first failing bind is kept. Later binds still run, so a chain of calls need not
    // stop, and next() reports the failure with its parameter index.
    if (rc != SQLITE_OK && m_bindError == 0) {
        m_bindError = rc;
        m_bindIndex = index;
    }
    return *this;
}

Query& Query::bind(int index, const QString& text) {
    return bind(index, QByteArrayView(text.toUtf8()));
}

Query& Query::bind(int index, QByteArrayView utf8) {
    // SQLITE_TRANSIENT copies the bytes, so the caller's buffer may go at once. A null view
    // still binds the empty text rather than Null.
    static const char empty = 0;
    return checkBind(sqlite3_bind_text64(m_stmt, index, utf8.isNull() ? &empty : utf8.data(),
                                         sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8),
                     index);
}

Query& Query::bind(int index, std::int64_t number) {
    return checkBind(sqlite3_bind_int64(m_stmt, index, number), index);
}

Query& Query::bind(int index, Currency amount) {
    return bind(index, amount.raw());
}

Query& Query::bind(int index, const FieldValue& value) {
    switch (value.kind()) {
    case FieldValue::Kind::Null:
        return bindNull(index);
    case FieldValue::Kind::Text:
        return bind(index, *value.text());
    case FieldValue::Kind::Currency:
        return bind(index, *value.currency());
    case FieldValue::Kind::Integer:
        return bind(index, *value.integer());
    }
    // A kind outside the listed ones binds Null.
    return bindNull(index);
}

Query& Query::bindNull(int index) {
    return checkBind(sqlite3_bind_null(m_stmt, index), index);
}

Result<bool> Query::next() {
    if (!m_db || !m_db->m_db || !m_stmt)
        return closedError();
    if (m_bindError != 0)
        return detail::sqliteError(
            nullptr, m_bindError,
            QStringLiteral("Valore non accettato dal database (parametro %1)").arg(m_bindIndex));
    // For statements that needNeedsOwnTransaction selects, the single step runs inside
    // Database::transaction and counts as finished with no row.
    if (m_db->needsOwnTransaction(m_stmt)) {
        // Queries are lent by a const database, but a write through one is still a write.
        Status written = const_cast<Database*>(m_db)->transaction([this]() -> Status {
            const int rc = sqlite3_step(m_stmt);
            if (rc == SQLITE_DONE)
                return {};
            Error e = detail::sqliteError(m_db->m_db, rc, QStringLiteral("Errore del database"));
            // Resetting after a failed step leaves the statement ready to run again.
            sqlite3_reset(m_stmt);
            return e;
        });
        if (!written)
            return written.error();
        return false;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    Error e = detail::sqliteError(m_db->m_db, rc, QStringLiteral("Errore del database"));
    sqlite3_reset(m_stmt);
    return e;
}

Status Query::run() {
    for (;;) {
        Result<bool> row = next();
        if (!row)
            return row.error();
        if (!*row)
            break;
    }
    // The statement is reset once it is done, so it holds nothing open between runs and can be
    // rerun.
    sqlite3_reset(m_stmt);
    return {};
}

Result<bool> Query::exists() {
    Result<bool> row = next();
    // Only the first step is taken, so true means at least one row exists, and the reset ends the
    // scan at once.
    if (m_stmt)
        sqlite3_reset(m_stmt);
    return row;
}

void Query::reset() {
    if (m_stmt)
        sqlite3_reset(m_stmt);
}

bool Query::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

// Column indices here start at 0, unlike RowView's fields; a NULL column gives a null view.
QByteArrayView Query::utf8(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    if (!data)
        return {};
    return QByteArrayView(data, sqlite3_column_bytes(m_stmt, column));
}

QString Query::text(int column) const {
    const QByteArrayView bytes = utf8(column);
    return QString::fromUtf8(bytes.data(), bytes.size());
}

std::int64_t Query::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

Currency Query::currency(int column) const {
    return Currency::fromRaw(sqlite3_column_int64(m_stmt, column));
}

FieldValue Query::value(int column) const {
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return {};
    // Unlike RowView::value, no declared type is consulted, so integers come back as Integer and
    // reals or blobs as text.
    case SQLITE_INTEGER:
        return integer(column);
    default:
        return text(column);
    }
}

int Query::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

int Query::changes() const {
    // sqlite3_changes reports the connection's latest insert, update or delete, so it must be read
    // right after run() and before another write.
    return m_db && m_db->m_db ? sqlite3_changes(m_db->m_db) : 0;
}

Result<Query> Database::query(const QString& sql) const {
    if (!m_db)
        return closedError();
    if (Status s = checked(); !s)
        return s.error();
    auto found = m_statements.find(sql);
    // For a nested run of the same SELECT, the outer run gets the cached statement and the inner
    // one a freshly prepared statement, finalized when released.
    if (found != m_statements.end() && !found->inUse) {
        found->inUse = true;
        ++m_queriesInUse;
        return Query(this, found->stmt, true);
    }
    // A query still in use elsewhere (a nested run of the same SQL) gets a statement of its own.
    const bool cache = found == m_statements.end();
    auto prepared = detail::prepare(m_db, sql.toUtf8(), cache);
    if (!prepared)
        return prepared.error();
    if (cache)
        m_statements.insert(sql, CachedStatement{*prepared, true});
    ++m_queriesInUse;
    return Query(this, *prepared, cache);
}

void Database::releaseStatement(sqlite3_stmt* stmt, bool cached) const {
    --m_queriesInUse;
    sqlite3_reset(stmt);
    // Clearing binds means the next borrower starts with every parameter Null.
    sqlite3_clear_bindings(stmt);
    if (!cached) {
        sqlite3_finalize(stmt);
        return;
    }
    // A cached statement is found by pointer and marked free for the next query() of its SQL.
    for (CachedStatement& entry : m_statements) {
        if (entry.stmt == stmt) {
            entry.inUse = false;
            return;
        }
    }
}

void Database::finalizeStatements() {
    for (CachedStatement& entry : m_statements)
        sqlite3_finalize(entry.stmt);
    m_statements.clear();
}

Status Database::execute(const QString& sql) {
    if (!m_db)
        return closedError();
    if (Status s = checked(); !s)
        return s;
    // The SQL runs inside transaction(), whose Status is returned as it is.
    return transaction([&] {
        return detail::exec(m_db, sql.toUtf8().constData(), QStringLiteral("Errore del database"));
    });
}

Result<int> Database::deleteWhere(const QString& table, const QString& field,
                                  const FieldValue& value) {
    if (!m_db)
        return closedError();
    if (Status s = checked(); !s)
        return s.error();
    // Reserved tables are reported as missing, the same way as an unknown name.
    if (detail::isReservedTable(table))
        return Error{Error::Code::NotFound, QStringLiteral("La tabella %1 non esiste.").arg(table)};
    // In SQL, "= NULL" is never true, so a Null value matches no row and nothing is run.
    if (value.isNull())
        return 0;
    const QByteArray sql =
        "DELETE FROM " + detail::quoted(table) + " WHERE " + detail::quoted(field) + " = ?1";
    // The SQL text is the same for each table and field pair, so repeated deletes reuse the cached
    // statement.
    Result<Query> q = query(QString::fromUtf8(sql));
    if (!q)
        return q.error();
    Query& remove = q.value();
    if (Status s = remove.bind(1, value).run(); !s)
        return s.error();
    const int removed = remove.changes();
    // Identifiers are case-insensitive in SQLite, so each open Table with that name in any case is
    // refreshed; nothing is refreshed when no row was removed.
    if (removed > 0) {
        for (Table* t : m_tables) {
            if (t->name().compare(table, Qt::CaseInsensitive) == 0)
                t->refresh();
        }
    }
    return removed;
}

} // namespace kit::db
