#pragma once

// The user password of a file: one row of TabellaLogin, field Login, holding an Argon2id hash
// string. No row means no password. Files written by older versions may hold the password as
// typed; such a value is compared as text and replaced by its hash once it has matched.

#include "core/result.h"

#include <QByteArrayView>
#include <QString>

namespace kit::db {

class Database;
class Table;

inline constexpr char loginTableName[] = "TabellaLogin";
inline constexpr char loginFieldName[] = "Login";

// True when text is an Argon2id hash string as crypto_pwhash_str writes it.
bool isPasswordHash(QByteArrayView text);
// A new salted Argon2id hash string of password.
Result<QString> hashPassword(const QString& password);
// Whether typed is the password stored (a hash string, or an older plain text compared exactly).
Result<bool> passwordMatches(const QString& stored, const QString& typed);

// Whether the table holds a password. A table that cannot be read is an error, never "none".
Result<bool> hasPassword(Table& loginTable);
// Checks typed against the first row (true when there is none). After a match a plain-text
// row is replaced by its hash: the only write a check makes.
Result<bool> checkPassword(Table& loginTable, const QString& typed);
// Adds the first row; fails with Code::Exists when the table already holds one.
Status addPassword(Table& loginTable, const QString& password);
// Replaces the first row's password.
Status changePassword(Table& loginTable, const QString& password);
// Deletes the first row.
Status removePassword(Table& loginTable);

// The login table of an open file from its cursor, which is null when the table did not open:
// a file older than the table has no password (null); a table there that did not open is
// unreadable, and the login refuses the file.
Result<Table*> openedLoginTable(const Database& db, Table* login);

} // namespace kit::db
