/*
 * Decides whether an SQLite file belongs to this program and whether a key opens it, using its
 * kit_meta table. readMeta first checks that sqlite_schema holds exactly one object of that name,
 * a table with the exact expected CREATE text. It then collects program, format and key_hash, each
 * at most once. checkMeta compares them in a fixed order: owner, format number, hash shape, and
 * only then the costly key verification. hashKey produces the hash that a new file stores.
 */
#include "db/ownercheck.h"

#include "db/fileerrors.h"
#include "db/sqlhelpers.h"

#include <sodium.h>

namespace kit::db::detail {

namespace {

constexpr int maxMetaRows = 16;

// What crypto_pwhash_str writes before the salt with the parameters hashKey() uses.
QByteArray hashPrefix() {
    // The hash string gives memory in KiB, while the libsodium limit is in bytes, hence the
    // division by 1024.
    return "$argon2id$v=" + QByteArray::number(0x13) +
           "$m=" + QByteArray::number(qulonglong(crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024)) +
           ",t=" + QByteArray::number(qulonglong(crypto_pwhash_OPSLIMIT_INTERACTIVE)) + ",p=1$";
}

bool isBase64(QByteArrayView text) {
    // Accepts only the standard base64 alphabet, without '=' padding; empty text passes.
    for (char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '+' || c == '/'))
            return false;
    }
    return true;
}

// Salt and hash are 16 and 32 bytes, written in unpadded base64.
bool isOwnHash(const QByteArray& hash) {
    const QByteArray prefix = hashPrefix();
    // 16 bytes take 22 unpadded base64 characters and 32 bytes take 43, so a string of any other
    // length is refused before libsodium parses it.
    constexpr qsizetype saltLength = 22;
    constexpr qsizetype hashLength = 43;
    if (hash.size() != prefix.size() + saltLength + 1 + hashLength || !hash.startsWith(prefix))
        return false;
    const QByteArrayView rest = QByteArrayView(hash).sliced(prefix.size());
    return isBase64(rest.first(saltLength)) && rest[saltLength] == '$' &&
           isBase64(rest.last(hashLength)) &&
           crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0;
}

bool isWholeNumber(const QString& text) {
    // Accepts one to nine digits with no leading zero, so "0" and "01" are refused. toInt cannot
    // overflow, since 999999999 is below 2147483647.
    if (text.isEmpty() || text.size() > 9 || text.front() == QLatin1Char('0'))
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

Error readFailure(sqlite3* db, int rc, const QString& path) {
    if (codeOf(rc) == Error::Code::Locked)
        return locked(path);
    // rc & 0xff is the primary code of an extended result; read-only I/O errors fall through to
    // damaged.
    if (codeOf(rc) == Error::Code::Io && (rc & 0xff) != SQLITE_READONLY)
        return sqliteError(db, rc, QStringLiteral("Lettura di \"%1\"").arg(path));
    // Corruption, an interrupted check that ran too long, a schema that does not parse.
    return damaged(path);
}

QString columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
}

} // namespace

Result<MetaValues> readMeta(sqlite3* db, const QString& path) {
    Result<sqlite3_stmt*> schema = prepare(
        db, "SELECT type, sql FROM sqlite_schema WHERE name = 'kit_meta' COLLATE NOCASE", false);
    if (!schema)
        return readFailure(db, sqlite3_errcode(db), path);
    Statement lookup(*schema);
    int rc = sqlite3_step(lookup.get());
    // No kit_meta at all means a plain SQLite file rather than a damaged one.
    if (rc == SQLITE_DONE)
        return notADatabase(path);
    if (rc != SQLITE_ROW)
        return readFailure(db, rc, path);
    if (columnText(lookup.get(), 0) != QLatin1String("table") ||
        columnText(lookup.get(), 1) != QLatin1String(metaSchema))
        return damaged(path);
    // A second object with that name also makes the file damaged.
    if ((rc = sqlite3_step(lookup.get())) != SQLITE_DONE)
        return rc == SQLITE_ROW ? damaged(path) : readFailure(db, rc, path);

    Result<sqlite3_stmt*> rows =
        prepare(db, "SELECT name, value FROM kit_meta NOT INDEXED ORDER BY rowid", false);
    if (!rows)
        return readFailure(db, sqlite3_errcode(db), path);
    Statement read(*rows);
    MetaValues meta;
    int count = 0;
    bool program = false, format = false, hash = false;
    while ((rc = sqlite3_step(read.get())) == SQLITE_ROW) {
        // Any row beyond 16, unknown names included, makes the file damaged.
        if (++count > maxMetaRows)
            return damaged(path);
        const QString name = columnText(read.get(), 0);
        const QString value = columnText(read.get(), 1);
        // Records a value the first time its name appears and reports false on a repeat, which
        // makes the file damaged.
        auto take = [&](bool& seen, auto& into, auto converted) {
            if (seen)
                return false;
            seen = true;
            into = converted;
            return true;
        };
        bool fine = true;
        if (name == QLatin1String("program"))
            fine = take(program, meta.program, value);
        else if (name == QLatin1String("format"))
            fine = take(format, meta.format, value);
        else if (name == QLatin1String("key_hash"))
            fine = take(hash, meta.keyHash, value.toLatin1());
        if (!fine)
            return damaged(path);
    }
    if (rc != SQLITE_DONE)
        return readFailure(db, rc, path);
    // Without a program row the file is not one of the layer's. With one, a missing format or hash
    // means damage.
    if (!program)
        return notADatabase(path);
    if (!format || !hash)
        return damaged(path);
    return meta;
}

Status checkMeta(const MetaValues& meta, const QString& path, const EngineKey& key) {
    // Owner comes first, so another program's file is reported as such even if its format is
    // newer.
    if (meta.program != key.program)
        return otherProgram(path, key.program);
    if (!isWholeNumber(meta.format))
        return damaged(path);
    if (meta.format.toInt() > formatVersion)
        return newerVersion(path);
    if (!isOwnHash(meta.keyHash))
        return damaged(path);
    const QByteArray keyText = key.key.toUtf8();
    // A nonzero result from verify means the key does not match the stored hash.
    if (crypto_pwhash_str_verify(meta.keyHash.constData(), keyText.constData(),
                                 (unsigned long long)keyText.size()) != 0)
        return wrongKey(path);
    return {};
}

Result<QByteArray> hashKey(const QString& key) {
    char hash[crypto_pwhash_STRBYTES];
    const QByteArray keyText = key.toUtf8();
    if (crypto_pwhash_str(hash, keyText.constData(), (unsigned long long)keyText.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return Error{Error::Code::Generic,
                     QStringLiteral("Memoria insufficiente per proteggere la chiave.")};
    // crypto_pwhash_str writes a NUL-terminated string, and the QByteArray takes the bytes up to
    // that NUL.
    return QByteArray(hash);
}

} // namespace kit::db::detail
