#pragma once

#include "core/currency.h"
#include "core/result.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>

struct sqlite3_stmt;

namespace kit::db {

class Database;
class FieldValue;

// A prepared statement of SQL written in code, run with values bound by position (from 1).
// Statements are prepared once per database and cached, so a query run again and again costs
// only its binds and steps. A Query is meant to live in one scope: it gives its statement back,
// reset, when it goes, and it must go before its database closes.
//
// Binds never fail on their own: the first bind that the database refuses (a value too large,
// a position the SQL lacks) is returned by the next step instead, so nothing runs with a value
// missing.
class Query {
public:
    Query(Query&& other) noexcept;
    Query& operator=(Query&& other) noexcept;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    ~Query();

    Query& bind(int index, const QString& text); // never binds Null: a null QString binds ''
    Query& bind(int index, QByteArrayView utf8);
    Query& bind(int index, std::int64_t number);
    Query& bind(int index, int number) { return bind(index, std::int64_t(number)); }
    Query& bind(int index, Currency amount); // as its raw value, the way amounts are stored
    Query& bind(int index, const FieldValue& value);
    Query& bindNull(int index);

    // Steps to the next row: true while one is available, false at the end.
    Result<bool> next();
    // Steps to the end, discarding rows; then the query can be bound and run again.
    Status run();
    // Whether the query gives at least one row; the query is reset afterwards.
    Result<bool> exists();
    // Starts over with the same binds.
    void reset();

    // Reads of the current row, by column from 0. Null reads as the empty text or 0.
    bool isNull(int column) const;
    QByteArrayView utf8(int column) const; // valid until the next step
    QString text(int column) const;
    std::int64_t integer(int column) const;
    Currency currency(int column) const;
    FieldValue value(int column) const; // Null, a text or an integer, as stored
    int columnCount() const;

    // Rows changed by the last statement that finished.
    int changes() const;

private:
    friend class Database;
    Query(const Database* db, sqlite3_stmt* stmt, bool cached);
    Query& checkBind(int rc, int index);
    void release();

    const Database* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_cached = false;
    int m_bindError = 0;
    int m_bindIndex = 0;
};

} // namespace kit::db
