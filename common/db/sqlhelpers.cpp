/*
 * Holds the database layer's shared SQLite helpers: name quoting, turning result codes into Error
 * values, preparing statements, and converting FieldValue to and from columns by FieldType. The
 * declarations that columnDefinition writes are exactly the ones fieldTypeOf reads back, which is
 * how a reopened file's fields get their types again.
 */
#include "db/sqlhelpers.h"

namespace kit::db::detail {

QByteArray quoted(const QString& name) {
    QByteArray utf8 = name.toUtf8();
    // Doubling each quote keeps the whole name one identifier: a"b becomes "a""b".
    utf8.replace('"', "\"\"");
    return '"' + utf8 + '"';
}

Error::Code codeOf(int rc) {
    // Masks off the extended bits so each extended code maps as its primary code does.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error::Code::Locked;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Error::Code::NotADatabase;
    case SQLITE_CONSTRAINT:
        return Error::Code::Constraint;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return Error::Code::Io;
    default:
        return Error::Code::Generic;
    }
}

Error sqliteError(sqlite3* db, int rc, const QString& context) {
    // Without a connection there is no last message, so SQLite's generic text for the code is
    // used.
    const char* detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return Error{codeOf(rc), QStringLiteral("%1: %2").arg(context, QString::fromUtf8(detail))};
}

Status exec(sqlite3* db, const char* sql, const QString& context) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return sqliteError(db, rc, context);
    return {};
}

Result<sqlite3_stmt*> prepare(sqlite3* db, const QByteArray& sql, bool persistent) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.constData(), int(sql.size()),
                                      persistent ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        Error e = sqliteError(db, rc, QStringLiteral("Errore del database"));
        // Missing tables and columns are told apart only by SQLite's English message text, so they
        // become NotFound by matching it; other errors keep their code.
        if (e.code == Error::Code::Generic && (e.message.contains(QLatin1String("no such table")) ||
                                               e.message.contains(QLatin1String("no such column"))))
            e.code = Error::Code::NotFound;
        // Called on failure too; a statement left null is harmless to finalize.
        sqlite3_finalize(stmt);
        return e;
    }
    return stmt;
}

int bind(sqlite3_stmt* stmt, int index, const FieldValue& value, FieldType type) {
    switch (type) {
    case FieldType::Text:
        // A value that does not convert to the field's type falls through to Null instead of
        // binding another kind.
        if (auto text = value.text()) {
            const QByteArray utf8 = text->toUtf8();
            // SQLITE_TRANSIENT makes sqlite copy the bytes, which it must, since utf8 is destroyed
            // when this block ends.
            return sqlite3_bind_text64(stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        break;
    case FieldType::Currency:
        if (auto amount = value.currency())
            return sqlite3_bind_int64(stmt, index, amount->raw());
        break;
    case FieldType::Integer:
        if (auto number = value.integer())
            return sqlite3_bind_int64(stmt, index, *number);
        break;
    }
    return sqlite3_bind_null(stmt, index);
}

FieldValue column(sqlite3_stmt* stmt, int index, FieldType type) {
    // A Null column gives a null FieldValue whatever the field type.
    if (sqlite3_column_type(stmt, index) == SQLITE_NULL)
        return {};
    switch (type) {
    case FieldType::Text: {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
        return QString::fromUtf8(data, sqlite3_column_bytes(stmt, index));
    }
    case FieldType::Currency:
        return Currency::fromRaw(sqlite3_column_int64(stmt, index));
    case FieldType::Integer:
        return std::int64_t(sqlite3_column_int64(stmt, index));
    }
    return {};
}

QByteArray columnDefinition(const FieldDef& field) {
    const QByteArray name = quoted(field.name);
    switch (field.type) {
    case FieldType::Text:
        // The CHECK clauses repeat Table's own value checks, so empty text or an out-of-range INT
        // is refused by the database as well.
        return name + " TEXT CHECK (" + name + " <> '')";
    case FieldType::Currency:
        return name + " INTEGER";
    case FieldType::Integer:
        return name + " INT CHECK (" + name + " BETWEEN -32768 AND 32767)";
    }
    return name;
}

std::optional<FieldType> fieldTypeOf(const QString& declaredType) {
    // Trimmed and upper-cased before an exact match: ' int ' is Integer, 'BIGINT' is nullopt.
    const QString t = declaredType.trimmed().toUpper();
    if (t == QLatin1String("TEXT"))
        return FieldType::Text;
    if (t == QLatin1String("INTEGER"))
        return FieldType::Currency;
    if (t == QLatin1String("INT"))
        return FieldType::Integer;
    return std::nullopt;
}

bool isReservedTable(const QString& name) {
    // Reserved by prefix in any case: 'KIT_log' and 'SQLITE_x' both count.
    return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) ||
           name.startsWith(QLatin1String("kit_"), Qt::CaseInsensitive);
}

Error bindError(sqlite3* db, int rc, const QString& field) {
    // A value too large gets its own Constraint message naming the field instead of sqlite's text.
    if ((rc & 0xff) == SQLITE_TOOBIG)
        return {Error::Code::Constraint,
                QStringLiteral("Il valore del campo %1 è troppo grande per essere salvato.")
                    .arg(field)};
    return sqliteError(db, rc, QStringLiteral("Scrittura del campo %1").arg(field));
}

Error damagedTable(const QString& table) {
    return {Error::Code::NotADatabase,
            QStringLiteral("La tabella %1 del database è danneggiata.").arg(table)};
}

Error outOfMemory(const QString& table) {
    return {Error::Code::Generic,
            QStringLiteral("Memoria insufficiente per leggere la tabella %1.").arg(table)};
}

} // namespace kit::db::detail
