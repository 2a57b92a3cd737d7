/*
 * Converts stored field values between text, integer and Currency, both for FieldValue variants
 * and for the columns of a RowView's current row. RowView reads straight from the statement it
 * wraps, so its results hold only while that row is current, and field i is result column i+1.
 */
#include "db/database.h"
#include "db/sqlhelpers.h"

#include <limits>

namespace kit::db {

std::optional<QString> FieldValue::text() const {
    if (const auto* t = std::get_if<QString>(&m_v))
        return *t;
    return std::nullopt;
}

std::optional<Currency> FieldValue::currency() const {
    if (const auto* c = std::get_if<Currency>(&m_v))
        return *c;
    if (const auto* n = std::get_if<std::int64_t>(&m_v)) {
        // The bound is the largest magnitude n for which n times Scale still fits in int64;
        // anything beyond it gives nullopt instead of a Currency.
        constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / Currency::Scale;
        if (*n > limit || *n < -limit)
            return std::nullopt;
        return Currency::fromInt(*n);
    }
    return std::nullopt;
}

std::optional<std::int64_t> FieldValue::integer() const {
    if (const auto* n = std::get_if<std::int64_t>(&m_v))
        return *n;
    if (const auto* c = std::get_if<Currency>(&m_v)) {
        const std::int64_t raw = c->raw();
        std::int64_t units = raw / Currency::Scale;
        const std::int64_t rest = raw % Currency::Scale; // same sign as raw
        const std::int64_t half = Currency::Scale / 2;
        // Rounds the scaled amount to whole units, with halves going to the even neighbour. At 2.5
        // × Scale, units is 2 and stays 2. At 3.5 × Scale it becomes 4. At -3.5 × Scale,
        // truncation gives -3 and the odd unit moves it to -4.
        if (rest > half || (rest == half && units % 2 != 0))
            ++units;
        else if (rest < -half || (rest == -half && units % 2 != 0))
            --units;
        return units;
    }
    return std::nullopt;
}

bool RowView::isNull(int field) const {
    return sqlite3_column_type(m_stmt, field + 1) == SQLITE_NULL;
}

// One call into the connection instead of two: a bulk scan reads millions of texts, and each
// call takes the connection's lock. The value is used at once, on the scanning thread.
QByteArrayView RowView::utf8(int field) const {
    sqlite3_value* value = sqlite3_column_value(m_stmt, field + 1);
    const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(value));
    // A NULL column has no text, so it comes back as a null view, which text() turns into an empty
    // string.
    if (!data)
        return {};
    return QByteArrayView(data, sqlite3_value_bytes(value));
}

QString RowView::text(int field) const {
    const QByteArrayView bytes = utf8(field);
    return QString::fromUtf8(bytes.data(), bytes.size());
}

Currency RowView::currency(int field) const {
    return Currency::fromRaw(sqlite3_column_int64(m_stmt, field + 1));
}

std::int64_t RowView::integer(int field) const {
    return sqlite3_column_int64(m_stmt, field + 1);
}

FieldValue RowView::value(int field) const {
    const int col = field + 1;
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const char* declared = sqlite3_column_decltype(m_stmt, col);
        // The declared type of an integer column decides the kind, so a Currency column comes back
        // as Currency; an undeclared or unknown type falls back to Integer.
        const auto type = detail::fieldTypeOf(QString::fromUtf8(declared ? declared : ""));
        return detail::column(m_stmt, col, type.value_or(FieldType::Integer));
    }
    // Any other storage class, real and blob included, is read as text.
    default:
        return text(field);
    }
}

} // namespace kit::db
