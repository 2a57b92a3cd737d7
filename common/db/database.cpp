/*
 * Wraps one SQLite connection: it creates and opens tables, scans rows in rowid order, and runs
 * writes through transaction(). transaction() nests by depth, rewrites page one before each
 * commit, and runs queued afterCommit work only after a successful commit. Open Table objects
 * register through attach, and the connection keeps them in step: rowsAdded moves their cached
 * counts, a rollback refreshes them, and close or destruction finalizes their statements and
 * clears their pointer back. A file check started with startCheck runs on its own thread;
 * checked() waits for its verdict, and a failure stops transactions and table creation.
 */
#include "db/database.h"
#include "db/sqlhelpers.h"

#include <algorithm>
#include <new>

namespace kit::db {

using detail::quoted;
using detail::Statement;

namespace {

Error closedError() {
    return {Error::Code::Generic, QStringLiteral("Il database è chiuso.")};
}

bool validName(const QString& name) {
    // A name of blanks only, or one holding a NUL character, is refused.
    return !name.trimmed().isEmpty() && !name.contains(QChar(0));
}

Status checkDefinition(const TableDef& def) {
    if (!validName(def.name) || detail::isReservedTable(def.name))
        return Error{Error::Code::Generic,
                     QStringLiteral("Nome di tabella non valido: \"%1\".").arg(def.name)};
    if (def.fields.empty())
        return Error{Error::Code::Generic,
                     QStringLiteral("La tabella %1 non ha campi.").arg(def.name)};
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        const QString& name = def.fields[i].name;
        bool clash = false;
        // Every table has an implicit rowid, which scan selects, so a field named like rowid or
        // one of its aliases is refused.
        for (const char* rowidName : {"rowid", "oid", "_rowid_"})
            clash = clash || name.compare(QLatin1String(rowidName), Qt::CaseInsensitive) == 0;
        // Field names are compared ignoring case, so "Nome" after "nome" clashes.
        for (std::size_t j = 0; j < i; ++j)
            clash = clash || name.compare(def.fields[j].name, Qt::CaseInsensitive) == 0;
        if (!validName(name) || clash)
            return Error{Error::Code::Generic,
                         QStringLiteral("Nome di campo non valido nella tabella %1: \"%2\".")
                             .arg(def.name, name)};
    }
    return {};
}

} // namespace

Database::Database(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}

Database::~Database() {
    (void)checked(); // the check reads the file on a thread of its own
    // The database's own statements are finalized first. Each registered Table then loses its
    // statements and its pointer to this database.
    finalizeStatements();
    for (Table* t : m_tables) {
        t->closeStatements();
        t->m_db = nullptr;
    }
    m_tables.clear();
    // sqlite3_close_v2 lets the connection finish closing once any statement still open is
    // finalized.
    sqlite3_close_v2(m_db);
}

void Database::startCheck(std::function<Status()> check) {
    // A new check forgets the old verdict. checked() reads the future once and keeps the result.
    m_checkVerdict.reset();
    m_pendingCheck = std::async(std::launch::async, std::move(check));
}

Status Database::checked() const {
    // future::get may be called only once, so the verdict is cached. With no check started, the
    // answer is success.
    if (!m_checkVerdict && m_pendingCheck.valid())
        m_checkVerdict = m_pendingCheck.get();
    return m_checkVerdict.value_or(Status());
}

Status Database::close() {
    (void)checked();
    if (!m_db)
        return {};
    // A close during a transaction or while a query is being read is refused before anything is
    // finalized.
    if (m_txDepth > 0)
        return Error{Error::Code::Generic,
                     QStringLiteral("Il database non si può chiudere durante una transazione.")};
    if (m_queriesInUse > 0)
        return Error{Error::Code::Generic,
                     QStringLiteral("Il database non si può chiudere durante una lettura.")};
    // sqlite3_close fails while statements are unfinalized, so the database's statements and every
    // table's are finalized first.
    finalizeStatements();
    for (Table* t : m_tables)
        t->closeStatements();
    const int rc = sqlite3_close(m_db);
    // On failure the tables stay registered and m_db keeps the connection.
    if (rc != SQLITE_OK)
        return detail::sqliteError(m_db, rc, QStringLiteral("Chiusura del database"));
    for (Table* t : m_tables)
        t->m_db = nullptr;
    m_tables.clear();
    m_db = nullptr;
    return {};
}

Result<sqlite3_stmt*> Database::prepare(const QString& sql) const {
    if (!m_db)
        return closedError();
    return detail::prepare(m_db, sql.toUtf8(), false);
}

Error Database::lastError(Error::Code code) const {
    return {code, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : closedError().message};
}

void Database::attach(Table* t) {
    m_tables.push_back(t);
}

void Database::detach(Table* t) {
    std::erase(m_tables, t);
}

// Table names match ignoring case, so every open Table of that name, however it is spelled, has
// its cached row count moved by delta.
void Database::rowsAdded(const QString& table, std::int64_t delta) {
    for (Table* t : m_tables) {
        if (t->name().compare(table, Qt::CaseInsensitive) == 0)
            t->m_count += delta;
    }
}

void Database::refreshTables() {
    for (Table* t : m_tables)
        t->refresh();
}

bool Database::hasTable(const QString& name) const {
    // Reserved tables are reported absent, as openTable and scan refuse them.
    if (!m_db || detail::isReservedTable(name))
        return false;
    auto stmt = prepare(QStringLiteral(
        "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    if (!stmt)
        return false;
    Statement query(*stmt);
    const QByteArray utf8 = name.toUtf8();
    sqlite3_bind_text(query.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    return sqlite3_step(query.get()) == SQLITE_ROW;
}

Status Database::createTable(const TableDef& def) {
    if (!m_db)
        return closedError();
    if (Status s = checked(); !s)
        return s;
    if (Status s = checkDefinition(def); !s)
        return s;
    if (hasTable(def.name))
        return Error{Error::Code::Exists,
                     QStringLiteral("La tabella %1 esiste già.").arg(def.name)};
    QByteArray sql = "CREATE TABLE " + quoted(def.name) + " (";
    for (std::size_t i = 0; i < def.fields.size(); ++i)
        sql += (i ? ", " : "") + detail::columnDefinition(def.fields[i]);
    // STRICT makes SQLite enforce each column's declared type.
    sql += ") STRICT";
    // The creation runs as a transaction, so it commits with page one stamped like every other
    // write.
    return transaction([&] {
        return detail::exec(m_db, sql.constData(),
                            QStringLiteral("Creazione della tabella %1").arg(def.name));
    });
}

Result<std::unique_ptr<Table>> Database::openTable(const QString& name) {
    if (!m_db)
        return closedError();
    const Error missing{Error::Code::NotFound,
                        QStringLiteral("La tabella %1 non esiste.").arg(name)};
    if (detail::isReservedTable(name))
        return missing;
    // COLLATE NOCASE finds the table whatever the case of the name asked for.
    auto found = prepare(QStringLiteral(
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    if (!found)
        return found.error();
    Statement lookup(*found);
    const QByteArray utf8 = name.toUtf8();
    sqlite3_bind_text(lookup.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    int rc = sqlite3_step(lookup.get());
    if (rc == SQLITE_DONE)
        return missing;
    if (rc != SQLITE_ROW)
        return detail::sqliteError(m_db, rc, QStringLiteral("Apertura della tabella %1").arg(name));

    TableDef def;
    // The name is kept as the schema stores it, so a table asked for in another case opens under
    // its stored spelling.
    def.name =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lookup.get(), 0)));
    auto info =
        prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid"));
    if (!info)
        return info.error();
    Statement columns(*info);
    const QByteArray stored = def.name.toUtf8();
    sqlite3_bind_text(columns.get(), 1, stored.constData(), int(stored.size()), SQLITE_STATIC);
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const auto text = [&](int col) {
            return QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), col)));
        };
        // A column type that fieldTypeOf cannot map makes the whole open fail with NotADatabase.
        const auto type = detail::fieldTypeOf(text(1));
        if (!type)
            return Error{Error::Code::NotADatabase,
                         QStringLiteral("Il campo %1 della tabella %2 ha un tipo sconosciuto (%3).")
                             .arg(text(0), def.name, text(1))};
        def.fields.push_back({text(0), *type});
    }
    if (rc != SQLITE_DONE)
        return detail::sqliteError(m_db, rc, QStringLiteral("Apertura della tabella %1").arg(name));

    std::unique_ptr<Table> table(new Table(this, std::move(def)));
    // The row count is read once here. rowsAdded and refreshTables keep it current afterwards.
    if (Status s = table->countRows(); !s)
        return s.error();
    return table;
}

Status Database::scan(const QString& table, const std::vector<QString>& fields,
                      const std::function<bool(const RowView&)>& onRow) const {
    if (!m_db)
        return closedError();
    if (detail::isReservedTable(table))
        return Error{Error::Code::NotFound, QStringLiteral("La tabella %1 non esiste.").arg(table)};
    // rowid is column 0 of each row; the requested fields follow in the order given.
    QByteArray sql = "SELECT rowid";
    for (const QString& field : fields)
        sql += ", " + quoted(field);
    sql += " FROM " + quoted(table) + " ORDER BY rowid";
    auto prepared = detail::prepare(m_db, sql, false);
    if (!prepared)
        return prepared.error();
    Statement stmt(*prepared);
    int rc;
    std::int64_t lastRowId = 0;
    bool first = true;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        // Rows come in rising rowid order: one that does not is a damaged b-tree going round.
        const std::int64_t rowId = sqlite3_column_int64(stmt.get(), 0);
        // For rowids 3, 7, 5, the 5 ends the scan with damagedTable.
        if (!first && rowId <= lastRowId)
            return detail::damagedTable(table);
        first = false;
        lastRowId = rowId;
        try {
            // A false return from onRow stops the scan, and the scan reports success.
            if (!onRow(RowView(stmt.get(), rowId)))
                return {};
        } catch (const std::bad_alloc&) {
            return detail::outOfMemory(table);
        }
    }
    if (rc != SQLITE_DONE)
        return detail::sqliteError(m_db, rc, QStringLiteral("Lettura della tabella %1").arg(table));
    return {};
}

Status Database::transaction(const std::function<Status()>& work) {
    if (Status s = checked(); !s)
        return s;
    if (!m_db)
        return closedError();
    // A nested call only counts depth: Depth's destructor lowers it even if work throws. Only the
    // outermost call begins, commits or rolls back.
    if (m_txDepth > 0) {
        struct Depth {
            int& depth;
            ~Depth() { --depth; }
        } nested{++m_txDepth};
        return work();
    }
    // BEGIN IMMEDIATE takes the write lock at the start, so a busy file fails here before any work
    // runs.
    if (Status s = detail::exec(m_db, "BEGIN IMMEDIATE", QStringLiteral("Inizio transazione")); !s)
        return s;
    // SQLite may have ended the transaction itself, so ROLLBACK is sent only while one is still
    // open. Queued afterCommit work is dropped, and the tables reread their state.
    auto rollBack = [this] {
        m_txDepth = 0;
        m_afterCommit.clear();
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        refreshTables();
    };
    m_txDepth = 1;
    Status result;
    try {
        result = work();
    } catch (...) {
        rollBack();
        // An exception from work is rethrown after the rollback.
        throw;
    }
    m_txDepth = 0;
    // If SQLite is back in autocommit although work succeeded, the transaction already ended
    // inside it. That case is reported as cancelled instead of committed.
    if (result && sqlite3_get_autocommit(m_db))
        result = Error{Error::Code::Generic,
                       QStringLiteral("La transazione è stata annullata dal database.")};
    // Stamping runs inside the transaction, just before COMMIT, and a failure there rolls
    // everything back.
    if (result)
        result = stampPageOne();
    if (result)
        result = detail::exec(m_db, "COMMIT", QStringLiteral("Conferma della transazione"));
    if (!result) {
        rollBack();
        return result;
    }
    // The queue is swapped out before running, with depth already 0, so work a callback queues
    // runs at once.
    std::vector<std::function<void()>> committed;
    committed.swap(m_afterCommit);
    for (const std::function<void()>& then : committed)
        then();
    return result;
}

// Holding the file for the whole session, sqlite counts a change in the file's header only at
// the session's first commit, so a later commit may leave page 1 out of its journal. The check at
// open tells the file's own journal from a stray one by that copy of page 1: every transaction
// therefore writes page 1 before its commit, setting the file's stamp to the value it has.
Status Database::stampPageOne() {
    const QString context = QStringLiteral("Conferma della transazione");
    int stamp = 0;
    {
        sqlite3_stmt* raw = nullptr;
        const int prepared = sqlite3_prepare_v2(m_db, "PRAGMA user_version", -1, &raw, nullptr);
        Statement read(raw);
        // A failed prepare is reported with its own code, just as a failed step is.
        const int rc = prepared == SQLITE_OK ? sqlite3_step(raw) : prepared;
        if (rc != SQLITE_ROW)
            return detail::sqliteError(m_db, rc, context);
        stamp = sqlite3_column_int(raw, 0);
    }
    const QByteArray sql = "PRAGMA user_version = " + QByteArray::number(stamp);
    return detail::exec(m_db, sql.constData(), context);
}

// A statement that writes outside a transaction gets one of its own, begun as every other.
bool Database::needsOwnTransaction(sqlite3_stmt* stmt) const {
    // A write needs no transaction of its own when the program already runs one or SQLite is
    // inside one. A statement that returns columns is also left out.
    return m_txDepth == 0 && sqlite3_get_autocommit(m_db) && !sqlite3_stmt_readonly(stmt) &&
           sqlite3_column_count(stmt) == 0;
}

void Database::afterCommit(std::function<void()> work) {
    // Outside any transaction the work runs at once. Inside one, it waits for the outermost commit
    // and is dropped on rollback.
    if (m_txDepth == 0)
        work();
    else
        m_afterCommit.push_back(std::move(work));
}

} // namespace kit::db
