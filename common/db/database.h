#pragma once

#include "core/currency.h"
#include "core/result.h"
#include "db/query.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kit::db {

enum class FieldType { Text, Currency, Integer };

struct FieldDef {
    QString name;
    FieldType type;
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields; // in stored order
};

// A field's content: Null, a text, a Currency amount or a (16-bit) integer.
class FieldValue {
public:
    FieldValue() = default;
    FieldValue(QString text) : m_v(std::move(text)) {}
    FieldValue(const char* text) : m_v(QString::fromUtf8(text)) {}
    FieldValue(Currency amount) : m_v(amount) {}
    FieldValue(std::int64_t number) : m_v(number) {}
    FieldValue(int number) : m_v(std::int64_t(number)) {}
    FieldValue(long long number) : m_v(std::int64_t(number)) {}

    enum class Kind { Null, Text, Currency, Integer }; // in the order of the variant below
    Kind kind() const { return Kind(m_v.index()); }
    bool isNull() const { return m_v.index() == 0; }
    std::optional<QString> text() const;         // Null gives nullopt; numbers give nullopt
    std::optional<Currency> currency() const;    // Null or a text give nullopt; integers as units
    std::optional<std::int64_t> integer() const; // a Currency rounds to the nearest, ties to even
    QString textOr(const QString& fallback = {}) const { return text().value_or(fallback); }
    bool operator==(const FieldValue&) const = default;

private:
    std::variant<std::monostate, QString, Currency, std::int64_t> m_v;
};

// Which program a file belongs to, and the engine key it is opened with. The file keeps only a
// salted hash of the key.
struct EngineKey {
    std::uint32_t applicationId; // SQLite application_id of the program's files
    QString program;             // "spesario", "quotella", "scadella"
    QString key;
};

class Database;

// How much of a file open() checks for damage before accepting it.
struct OpenOptions {
    // Empty: the whole file. A table's name: the rest of the file; the caller reads that table in
    // full with scan() right after opening, and treats a failed scan as a damaged file.
    QString scannedTable;
    // The whole-file check runs beside the caller's first reads, on a connection of its own that
    // reads the file alone, so that a large file is read once in the time of one read. open()
    // returns before the check is done; nothing is written to the file, and no query or
    // transaction runs, until it has passed (see Database::checked()).
    bool checkWhileReading = false;
};

// A read-only view of one row during a bulk scan; valid only inside the callback.
// Field indexes count from 0 in the field list given to scan(): field 0 is the first listed
// field. The statement itself has the rowid in column 0, so field i is column i + 1.
class RowView {
public:
    // rowId: column 0 of the row, which the scan has read already.
    RowView(sqlite3_stmt* stmt, std::int64_t rowId) : m_stmt(stmt), m_rowId(rowId) {}
    std::int64_t rowId() const { return m_rowId; } // column 0 of the scan is always the rowid
    bool isNull(int field) const;                  // field index as in the scan's field list
    QByteArrayView utf8(int field) const;          // no allocation; empty for Null
    QString text(int field) const;
    Currency currency(int field) const; // Null reads as 0
    std::int64_t integer(int field) const;
    FieldValue value(int field) const;

private:
    sqlite3_stmt* m_stmt;
    std::int64_t m_rowId;
};

// A cursor that stays open on one table, in stored (rowid) order. Moves past either end leave
// it at EOF or BOF. After update() the written row is current. A move that meets a damaged
// table fails with Code::NotADatabase rather than go round in circles.
class Table {
public:
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const QString& name() const { return m_def.name; }
    const TableDef& def() const { return m_def; }
    std::int64_t recordCount() const { return m_count; }
    bool eof() const { return m_state == State::Eof || m_count == 0; }
    bool bof() const { return m_state == State::Bof || m_count == 0; }
    std::int64_t currentRowId() const { return m_state == State::OnRow ? m_rowId : 0; }

    Status moveFirst();
    Status moveLast();
    Status moveNext();
    Status movePrevious();
    Status moveToRowId(std::int64_t rowId); // NotFound leaves the position as it was
    // 1-based position of a row in stored order.
    Result<std::int64_t> positionOf(std::int64_t rowId) const;

    // The current row's field; Null when there is no current row or the name is unknown. While
    // an edit is pending the pending values are read, as set so far. Names ignore case.
    FieldValue field(const QString& name) const;
    FieldValue field(int index) const;
    int fieldIndex(const QString& name) const; // -1 when unknown

    // A move or deleteCurrent() drops a pending edit, as cancelUpdate() does.
    void addNew(); // starts a new row; fields not set stay Null
    Status edit(); // starts changing the current row
    // A Currency field also takes an integer (whole units), an Integer field a Currency (rounded
    // to the nearest, ties to even). Other mismatches fail with Code::Constraint.
    Status setField(const QString& name, const FieldValue& value);
    // Writes the pending row durably and makes it current. An empty text or an Integer outside
    // -32768..32767 fails with Code::Constraint and the edit stays pending. Inside
    // Database::transaction() the write joins the transaction.
    Status update();
    void cancelUpdate();
    bool editPending() const { return m_edit != EditMode::None; }
    Status deleteCurrent(); // current row gone; a move must follow

    // Re-reads the count and the current row (after a rolled back transaction or writes made
    // around the cursor). A pending edit is kept; a current row that is gone counts as deleted.
    void refresh();

private:
    friend class Database;
    enum Statement {
        First,
        Last,
        Next,
        Previous,
        ById,
        Insert,
        Change,
        Remove,
        CountAll,
        PositionOf,
        StatementCount
    };

    Table(Database* db, TableDef def);
    // Makes the row found by which (from: the rowid it starts from) current; false when there
    // is none, and then the position is left as it was.
    Result<bool> fetch(Statement which, std::int64_t from = 0);
    Result<sqlite3_stmt*> statement(Statement which) const;
    Status countRows();
    Status checkWritable() const;
    Status storePending();
    Status removeCurrent();
    Error noDatabase() const;
    void closeStatements();

    enum class State { Bof, OnRow, Eof, Deleted };
    Status settle(const Result<bool>& found, State pastEnd);
    enum class EditMode { None, Adding, Editing };

    Database* m_db;
    TableDef m_def;
    std::int64_t m_count = 0;
    State m_state = State::Bof;
    std::int64_t m_rowId = 0;
    std::vector<FieldValue> m_row;
    EditMode m_edit = EditMode::None;
    std::vector<FieldValue> m_pending;
    mutable sqlite3_stmt* m_statements[StatementCount] = {};
};

class Database {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Creates a new database file; never replaces a file that exists. The file is built under a
    // temporary name in the same folder, init (when given) adds what the program needs, and only
    // a complete file takes the name. The result is open exclusively, as by open().
    static Result<std::unique_ptr<Database>>
    create(const QString& path, const EngineKey& key,
           const std::function<Status(Database&)>& init = {});
    // Opens exclusively for reading and writing. A file that is not a database of this program,
    // has another key, is damaged, cannot be written, or has beside it a journal that is not its
    // own fails, and is left unchanged with everything beside it.
    static Result<std::unique_ptr<Database>> open(const QString& path, const EngineKey& key,
                                                  const OpenOptions& options = {});

    const QString& path() const { return m_path; }
    // The verdict of a damage check still running beside the first reads (OpenOptions); waits
    // for it. A damaged file fails here, and every later write or query fails the same way.
    Status checked() const;
    bool hasTable(const QString& name) const;
    Status createTable(const TableDef& def); // fails with Code::Exists when present
    // A cursor on an existing table; the field list is read from the file.
    Result<std::unique_ptr<Table>> openTable(const QString& name);

    // Reads the given fields of every row in stored order; the callback returns false to stop.
    // A damaged table fails with Code::NotADatabase, at the latest when a row comes out of
    // order, so no row is visited twice; std::bad_alloc in the callback becomes an error.
    Status scan(const QString& table, const std::vector<QString>& fields,
                const std::function<bool(const RowView&)>& onRow) const;

    // Runs the writes of work in one transaction: all of them or none. A failed Status from
    // work rolls everything back and refreshes the open cursors. A nested call joins the
    // outer transaction: its failure is returned to the outer work, which should pass it on.
    Status transaction(const std::function<Status()>& work);
    bool inTransaction() const { return m_txDepth > 0; }
    // Runs work at once outside a transaction; inside one, after the outermost commit. A
    // transaction that rolls back drops it. Copies of the file's contents kept in memory change
    // here, so that they never hold a write the file does not.
    void afterCommit(std::function<void()> work);

    // A prepared query of SQL written in code, never of outside text: values are always bound.
    // The statement is prepared at the first call and cached for the life of the database.
    Result<Query> query(const QString& sql) const;
    // Runs SQL written in code that takes no values (the program's own schema changes), in a
    // transaction of its own when called outside one.
    Status execute(const QString& sql);
    // Deletes the rows whose field equals value (Null matches nothing) and returns how many went;
    // open cursors on the table keep their count and position current.
    Result<int> deleteWhere(const QString& table, const QString& field, const FieldValue& value);

    // Writes a consistent copy of the whole file, as committed, to a new file; never replaces a
    // file (Code::Exists). The copy is built under a temporary name in the target folder and
    // takes its name only when complete; the open file stays open and untouched.
    Status copyTo(const QString& path) const;

    // Closes the file; open cursors stay valid objects but every call on them fails.
    Status close();

private:
    friend class Table;
    friend class Query;
    struct CachedStatement {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
    };

    Database(sqlite3* db, QString path);
    void startCheck(std::function<Status()> check);
    void releaseStatement(sqlite3_stmt* stmt, bool cached) const;
    void finalizeStatements();
    Result<sqlite3_stmt*> prepare(const QString& sql) const;
    Error lastError(Error::Code code = Error::Code::Generic) const;
    void attach(Table* t);
    void detach(Table* t);
    void rowsAdded(const QString& table, std::int64_t delta);
    void refreshTables();
    Status stampPageOne();
    bool needsOwnTransaction(sqlite3_stmt* stmt) const;

    sqlite3* m_db = nullptr;
    QString m_path;
    int m_txDepth = 0;
    std::vector<Table*> m_tables;
    // Prepared queries are a cache: a const database still prepares and lends them.
    mutable QHash<QString, CachedStatement> m_statements;
    mutable int m_queriesInUse = 0;
    std::vector<std::function<void()>> m_afterCommit;
    mutable std::future<Status> m_pendingCheck;
    mutable std::optional<Status> m_checkVerdict;
};

} // namespace kit::db
