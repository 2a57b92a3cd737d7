/*
 * Implements Table, a cursor that walks one table in rowid order and edits it one row at a time.
 * Each kind of statement is prepared on first use and kept in m_statements until the table is
 * destroyed, and each run of one is reset on exit. Moves fetch a single row relative to m_rowId
 * into m_row, while m_state tells whether the cursor is on a row, before the first, past the last,
 * or on a deleted one. Edits collect in m_pending between addNew or edit and update, which checks
 * them and writes them inside a database transaction.
 */
#include "db/database.h"
#include "db/sqlhelpers.h"

#include <new>

namespace kit::db {

using detail::quoted;
using detail::ResetOnExit;

namespace {

// The range of the INT column type, the same one columnDefinition puts in its CHECK.
constexpr std::int64_t integerMin = -32768;
constexpr std::int64_t integerMax = 32767;

Error noCurrentRow() {
    return {Error::Code::NotFound, QStringLiteral("Nessun record corrente.")};
}

// Null always passes. text() and integer() are read unchecked, which holds because setField stores
// only values of the field's own type.
Status checkValue(const FieldDef& field, const FieldValue& value) {
    if (value.isNull())
        return {};
    if (field.type == FieldType::Text && value.text()->isEmpty())
        return Error{Error::Code::Constraint,
                     QStringLiteral("Il campo %1 non accetta un testo vuoto.").arg(field.name)};
    if (field.type == FieldType::Integer) {
        const std::int64_t n = *value.integer();
        if (n < integerMin || n > integerMax)
            return Error{Error::Code::Constraint,
                         QStringLiteral("Il valore %1 del campo %2 è fuori dall'intervallo da "
                                        "-32768 a 32767.")
                             .arg(n)
                             .arg(field.name)};
    }
    return {};
}

} // namespace

Table::Table(Database* db, TableDef def) : m_db(db), m_def(std::move(def)) {
    m_db->attach(this);
}

Table::~Table() {
    // Slots never prepared hold null, which finalize accepts.
    closeStatements();
    if (m_db)
        m_db->detach(this);
}

void Table::closeStatements() {
    for (sqlite3_stmt*& stmt : m_statements) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
}

Error Table::noDatabase() const {
    return {Error::Code::Generic,
            QStringLiteral("Il database della tabella %1 è chiuso.").arg(m_def.name)};
}

Result<sqlite3_stmt*> Table::statement(Statement which) const {
    // Both a missing database and a closed connection are refused before any SQL is built.
    if (!m_db || !m_db->m_db)
        return noDatabase();
    if (m_statements[which])
        return m_statements[which];

    const QByteArray table = quoted(m_def.name);
    // rowid is column 0 of every select, so fields are read from column 1 on.
    QByteArray columns = "rowid";
    QByteArray names, placeholders, assignments;
    for (std::size_t i = 0; i < m_def.fields.size(); ++i) {
        const QByteArray name = quoted(m_def.fields[i].name);
        // Parameters are numbered ?1 to ?n in field order; for fields a and b, Change becomes SET
        // "a" = ?1, "b" = ?2 WHERE rowid = ?3.
        const QByteArray parameter = '?' + QByteArray::number(qsizetype(i + 1));
        const QByteArray comma = i ? ", " : "";
        columns += ", " + name;
        names += comma + name;
        placeholders += comma + parameter;
        assignments += comma + name + " = " + parameter;
    }
    const QByteArray select = "SELECT " + columns + " FROM " + table;
    const QByteArray lastParameter = '?' + QByteArray::number(qsizetype(m_def.fields.size() + 1));
    QByteArray sql;
    switch (which) {
    case First:
        sql = select + " ORDER BY rowid LIMIT 1";
        break;
    case Last:
        sql = select + " ORDER BY rowid DESC LIMIT 1";
        break;
    case Next:
        sql = select + " WHERE rowid > ?1 ORDER BY rowid LIMIT 1";
        break;
    case Previous:
        sql = select + " WHERE rowid < ?1 ORDER BY rowid DESC LIMIT 1";
        break;
    case ById:
        sql = select + " WHERE rowid = ?1";
        break;
    case Insert:
        sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + placeholders + ")";
        break;
    case Change:
        sql = "UPDATE " + table + " SET " + assignments + " WHERE rowid = " + lastParameter;
        break;
    case Remove:
        sql = "DELETE FROM " + table + " WHERE rowid = ?1";
        break;
    case CountAll:
        sql = "SELECT count(*) FROM " + table;
        break;
    case PositionOf:
        // Gives the 1-based position of a rowid and whether it exists: with rowids 3, 7 and 9,
        // rowid 7 gives 2 and 1.
        sql = "SELECT (SELECT count(*) FROM " + table +
              " WHERE rowid <= ?1), EXISTS (SELECT 1 FROM " + table + " WHERE rowid = ?1)";
        break;
    case StatementCount:
        break;
    }
    // Kept for the table's life, hence persistent; a failure is not cached, so the next call
    // prepares again.
    auto prepared = detail::prepare(m_db->m_db, sql, true);
    if (prepared)
        m_statements[which] = *prepared;
    return prepared;
}

Result<bool> Table::fetch(Statement which, std::int64_t from) {
    auto prepared = statement(which);
    if (!prepared)
        return prepared.error();
    sqlite3_stmt* stmt = *prepared;
    ResetOnExit reset(stmt);
    // First and Last take no parameter; the others read from as ?1.
    if (which != First && which != Last)
        sqlite3_bind_int64(stmt, 1, from);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE)
        return false;
    if (rc != SQLITE_ROW)
        return detail::sqliteError(m_db->m_db, rc,
                                   QStringLiteral("Lettura della tabella %1").arg(m_def.name));
    // In a damaged b-tree a seek can land behind its starting point, and moves would go round
    // in circles.
    const std::int64_t rowId = sqlite3_column_int64(stmt, 0);
    if ((which == Next && rowId <= from) || (which == Previous && rowId >= from))
        return detail::damagedTable(m_def.name);
    std::vector<FieldValue> row(m_def.fields.size());
    // The row is built aside and moved in only at the end, so a failed read leaves the current row
    // and state unchanged.
    try {
        for (std::size_t i = 0; i < m_def.fields.size(); ++i)
            row[i] = detail::column(stmt, int(i + 1), m_def.fields[i].type);
    } catch (const std::bad_alloc&) {
        return detail::outOfMemory(m_def.name);
    }
    m_rowId = rowId;
    m_row = std::move(row);
    m_state = State::OnRow;
    return true;
}

Status Table::countRows() {
    auto prepared = statement(CountAll);
    if (!prepared)
        return prepared.error();
    ResetOnExit reset(*prepared);
    const int rc = sqlite3_step(*prepared);
    if (rc != SQLITE_ROW)
        return detail::sqliteError(m_db->m_db, rc,
                                   QStringLiteral("Conteggio della tabella %1").arg(m_def.name));
    // m_count is updated only when the count succeeds.
    m_count = sqlite3_column_int64(*prepared, 0);
    return {};
}

// After a move: a row that was found is current; none leaves the cursor past that end.
Status Table::settle(const Result<bool>& found, State pastEnd) {
    if (!found)
        return found.error();
    if (!*found) {
        m_state = pastEnd;
        m_row.clear();
    }
    return {};
}

Status Table::moveFirst() {
    cancelUpdate();
    return settle(fetch(First), State::Eof);
}

Status Table::moveLast() {
    cancelUpdate();
    return settle(fetch(Last), State::Bof);
}

Status Table::moveNext() {
    cancelUpdate();
    // After a delete the cursor still moves from the deleted rowid, even with m_count at 0.
    if (m_state == State::Eof || (m_count == 0 && m_state != State::Deleted))
        return noCurrentRow();
    // From before the first row, next is the first row; from a deleted row the seek starts at its
    // rowid, so its neighbour is found.
    return settle(m_state == State::Bof ? fetch(First) : fetch(Next, m_rowId), State::Eof);
}

Status Table::movePrevious() {
    cancelUpdate();
    if (m_state == State::Bof || (m_count == 0 && m_state != State::Deleted))
        return noCurrentRow();
    // From past the last row, previous is the last row.
    return settle(m_state == State::Eof ? fetch(Last) : fetch(Previous, m_rowId), State::Bof);
}

Status Table::moveToRowId(std::int64_t rowId) {
    cancelUpdate();
    // A missing row leaves the cursor where it was and reports NotFound, unlike the other moves.
    auto found = fetch(ById, rowId);
    if (!found)
        return found.error();
    if (!*found)
        return Error{
            Error::Code::NotFound,
            QStringLiteral("Il record %1 non esiste nella tabella %2.").arg(rowId).arg(m_def.name)};
    return {};
}

Result<std::int64_t> Table::positionOf(std::int64_t rowId) const {
    auto prepared = statement(PositionOf);
    if (!prepared)
        return prepared.error();
    sqlite3_stmt* stmt = *prepared;
    ResetOnExit reset(stmt);
    sqlite3_bind_int64(stmt, 1, rowId);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW)
        return detail::sqliteError(m_db->m_db, rc,
                                   QStringLiteral("Lettura della tabella %1").arg(m_def.name));
    // Column 1 is the existence flag; column 0 alone would give a position even for a missing
    // rowid.
    if (sqlite3_column_int(stmt, 1) == 0)
        return Error{
            Error::Code::NotFound,
            QStringLiteral("Il record %1 non esiste nella tabella %2.").arg(rowId).arg(m_def.name)};
    return std::int64_t(sqlite3_column_int64(stmt, 0));
}

int Table::fieldIndex(const QString& name) const {
    // An exact match wins over a case-insensitive one: with fields 'Nome' and 'nome', asking for
    // 'nome' gets the second.
    for (std::size_t i = 0; i < m_def.fields.size(); ++i) {
        if (m_def.fields[i].name == name)
            return int(i);
    }
    for (std::size_t i = 0; i < m_def.fields.size(); ++i) {
        if (m_def.fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

FieldValue Table::field(const QString& name) const {
    return field(fieldIndex(name));
}

FieldValue Table::field(int index) const {
    if (index < 0 || std::size_t(index) >= m_def.fields.size())
        return {};
    // While adding or editing, reads see the pending values; off a row, every field reads as Null.
    if (m_edit != EditMode::None)
        return m_pending[std::size_t(index)];
    if (m_state == State::OnRow)
        return m_row[std::size_t(index)];
    return {};
}

void Table::addNew() {
    m_edit = EditMode::Adding;
    // Starts from all Null fields and needs no current row or open database.
    m_pending.assign(m_def.fields.size(), FieldValue());
}

Status Table::edit() {
    if (!m_db)
        return noDatabase();
    if (m_state != State::OnRow)
        return noCurrentRow();
    m_edit = EditMode::Editing;
    // Starts from the current row, so fields never set keep their stored values.
    m_pending = m_row;
    return {};
}

Status Table::setField(const QString& name, const FieldValue& value) {
    if (m_edit == EditMode::None)
        return Error{Error::Code::Generic,
                     QStringLiteral("Nessuna modifica in corso sulla tabella %1.").arg(m_def.name)};
    const int index = fieldIndex(name);
    if (index < 0)
        return Error{
            Error::Code::NotFound,
            QStringLiteral("Il campo %1 non esiste nella tabella %2.").arg(name, m_def.name)};
    const FieldDef& def = m_def.fields[std::size_t(index)];
    FieldValue stored;
    // Stores the value converted to the field's type; Null clears the field, and a value that does
    // not convert is refused with m_pending left unchanged.
    if (!value.isNull()) {
        switch (def.type) {
        case FieldType::Text:
            if (auto text = value.text())
                stored = *text;
            break;
        case FieldType::Currency:
            if (auto amount = value.currency())
                stored = *amount;
            break;
        case FieldType::Integer:
            if (auto number = value.integer())
                stored = *number;
            break;
        }
        if (stored.isNull())
            return Error{Error::Code::Constraint,
                         QStringLiteral("Il valore non è adatto al campo %1.").arg(def.name)};
    }
    m_pending[std::size_t(index)] = std::move(stored);
    return {};
}

Status Table::checkWritable() const {
    if (!m_db || !m_db->m_db)
        return noDatabase();
    if (Status s = m_db->checked(); !s)
        return s;
    // After a failure that made sqlite roll the whole transaction back, further writes would
    // each commit on their own and break the all-or-nothing promise.
    if (m_db->inTransaction() && sqlite3_get_autocommit(m_db->m_db))
        return Error{Error::Code::Generic,
                     QStringLiteral("La transazione è stata annullata dal database.")};
    return {};
}

Status Table::update() {
    if (m_edit == EditMode::None)
        return Error{Error::Code::Generic,
                     QStringLiteral("Nessuna modifica in corso sulla tabella %1.").arg(m_def.name)};
    if (Status s = checkWritable(); !s)
        return s;
    // Values are checked in storePending, inside the transaction, so a refused value writes
    // nothing.
    return m_db->transaction([this] { return storePending(); });
}

Status Table::storePending() {
    for (std::size_t i = 0; i < m_def.fields.size(); ++i) {
        // Every field is checked before any bind.
        if (Status s = checkValue(m_def.fields[i], m_pending[i]); !s)
            return s;
    }
    const bool adding = m_edit == EditMode::Adding;
    auto prepared = statement(adding ? Insert : Change);
    if (!prepared)
        return prepared.error();
    sqlite3_stmt* stmt = *prepared;
    ResetOnExit reset(stmt);
    const int n = int(m_def.fields.size());
    for (int i = 0; i < n; ++i) {
        const FieldDef& field = m_def.fields[std::size_t(i)];
        const int bound = detail::bind(stmt, i + 1, m_pending[std::size_t(i)], field.type);
        if (bound != SQLITE_OK)
            return detail::bindError(m_db->m_db, bound, field.name);
    }
    // Change's WHERE parameter comes after the fields, at n + 1.
    if (!adding)
        sqlite3_bind_int64(stmt, n + 1, m_rowId);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        return detail::sqliteError(m_db->m_db, rc,
                                   QStringLiteral("Scrittura nella tabella %1").arg(m_def.name));
    if (adding) {
        // The new row becomes current by its new rowid, and the database is told one row was
        // added.
        m_rowId = sqlite3_last_insert_rowid(m_db->m_db);
        m_db->rowsAdded(m_def.name, 1);
    } else if (sqlite3_changes(m_db->m_db) == 0) {
        cancelUpdate();
        m_state = State::Deleted;
        m_row.clear();
        return Error{Error::Code::NotFound, QStringLiteral("Il record non esiste più.")};
    }
    m_state = State::OnRow;
    // The pending values become the row without rereading it from the file.
    m_row = std::move(m_pending);
    cancelUpdate();
    return {};
}

void Table::cancelUpdate() {
    m_edit = EditMode::None;
    m_pending.clear();
}

Status Table::deleteCurrent() {
    // A pending edit is dropped even when the delete is then refused.
    cancelUpdate();
    if (Status s = checkWritable(); !s)
        return s;
    if (m_state != State::OnRow)
        return noCurrentRow();
    return m_db->transaction([this] { return removeCurrent(); });
}

Status Table::removeCurrent() {
    auto prepared = statement(Remove);
    if (!prepared)
        return prepared.error();
    ResetOnExit reset(*prepared);
    sqlite3_bind_int64(*prepared, 1, m_rowId);
    const int rc = sqlite3_step(*prepared);
    if (rc != SQLITE_DONE)
        return detail::sqliteError(m_db->m_db, rc,
                                   QStringLiteral("Eliminazione dalla tabella %1").arg(m_def.name));
    // Deleted is set even when no row went, so moves continue from its rowid.
    m_state = State::Deleted;
    m_row.clear();
    if (sqlite3_changes(m_db->m_db) == 0)
        return Error{Error::Code::NotFound, QStringLiteral("Il record non esiste più.")};
    m_db->rowsAdded(m_def.name, -1);
    return {};
}

void Table::refresh() {
    if (!m_db)
        return;
    (void)countRows();
    if (m_state != State::OnRow && m_state != State::Deleted)
        return;
    auto found = fetch(ById, m_rowId);
    // A row gone since the last read turns the cursor Deleted; a Deleted row that is found again
    // becomes current through fetch.
    if (found && !*found) {
        m_state = State::Deleted;
        m_row.clear();
    }
}

} // namespace kit::db
