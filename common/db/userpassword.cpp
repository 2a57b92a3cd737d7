#include "db/userpassword.h"

#include "db/database.h"

#include <sodium.h>

namespace kit::db {

namespace {

const QString loginField = QString::fromLatin1(loginFieldName);

Error noMemory() {
    return Error{Error::Code::Generic,
                 QStringLiteral("Memoria insufficiente per proteggere la password.")};
}

bool sodiumReady() {
    return sodium_init() >= 0;
}

// The first row current, or false when the table has none. The move reads the file, so a
// table that cannot be read fails here instead of counting as empty.
Result<bool> moveToFirstRow(Table& table) {
    if (Status s = table.moveFirst(); !s)
        return s.error();
    return table.currentRowId() != 0;
}

// Moves to the first row and tells whether it holds a password. A row whose Login is Null holds
// none: nothing typed could ever match it, and whoever can write the file can delete the row.
Result<bool> moveToPassword(Table& table) {
    Result<bool> found = moveToFirstRow(table);
    if (!found || !*found)
        return found;
    return !table.field(loginField).isNull();
}

} // namespace

bool isPasswordHash(QByteArrayView text) {
    return text.startsWith(QByteArrayView(crypto_pwhash_argon2id_STRPREFIX));
}

Result<QString> hashPassword(const QString& password) {
    if (!sodiumReady())
        return noMemory();
    char hash[crypto_pwhash_STRBYTES];
    const QByteArray utf8 = password.toUtf8();
    if (crypto_pwhash_str(hash, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return noMemory();
    return QString::fromLatin1(hash);
}

Result<bool> passwordMatches(const QString& stored, const QString& typed) {
    const QByteArray hash = stored.toUtf8();
    if (!isPasswordHash(hash))
        return stored == typed;
    if (!sodiumReady())
        return noMemory();
    // Only a hash made with our own parameters is computed, so a file cannot make the check
    // slow or take all memory; any other hash string matches nothing.
    if (hash.size() >= qsizetype(crypto_pwhash_STRBYTES) ||
        crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                       crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return false;
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

Result<bool> hasPassword(Table& loginTable) {
    return moveToPassword(loginTable);
}

Result<bool> checkPassword(Table& loginTable, const QString& typed) {
    Result<bool> found = moveToPassword(loginTable);
    if (!found)
        return found;
    if (!*found)
        return true; // no password to give
    const std::optional<QString> stored = loginTable.field(loginField).text();
    if (!stored)
        return false;
    Result<bool> matches = passwordMatches(*stored, typed);
    if (!matches || !*matches || isPasswordHash(stored->toUtf8()))
        return matches;
    // An older file kept the password as typed: from now on it keeps its hash.
    if (Status s = changePassword(loginTable, typed); !s)
        return s.error();
    return true;
}

Status addPassword(Table& loginTable, const QString& password) {
    Result<bool> found = moveToPassword(loginTable);
    if (!found)
        return found.error();
    if (*found)
        return Error{Error::Code::Exists, QStringLiteral("Il database ha già una password.")};
    if (loginTable.currentRowId() != 0) // a row without a password takes it
        return changePassword(loginTable, password);
    Result<QString> hash = hashPassword(password);
    if (!hash)
        return hash.error();
    loginTable.addNew();
    if (Status s = loginTable.setField(loginField, *hash); !s) {
        loginTable.cancelUpdate();
        return s;
    }
    if (Status s = loginTable.update(); !s) {
        loginTable.cancelUpdate();
        return s;
    }
    return {};
}

Status changePassword(Table& loginTable, const QString& password) {
    Result<bool> found = moveToFirstRow(loginTable);
    if (!found)
        return found.error();
    if (!*found)
        return addPassword(loginTable, password);
    Result<QString> hash = hashPassword(password);
    if (!hash)
        return hash.error();
    if (Status s = loginTable.edit(); !s)
        return s;
    Status written = loginTable.setField(loginField, *hash);
    if (written)
        written = loginTable.update();
    if (!written)
        loginTable.cancelUpdate();
    return written;
}

Status removePassword(Table& loginTable) {
    Result<bool> found = moveToFirstRow(loginTable);
    if (!found)
        return found.error();
    if (!*found)
        return {};
    return loginTable.deleteCurrent();
}

Result<Table*> openedLoginTable(const Database& db, Table* login) {
    if (login)
        return login;
    if (db.hasTable(QString::fromLatin1(loginTableName)))
        return Error{Error::Code::NotADatabase,
                     QStringLiteral("La tabella delle password non si può leggere.")};
    return static_cast<Table*>(nullptr);
}

} // namespace kit::db
