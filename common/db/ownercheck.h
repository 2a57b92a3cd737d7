#pragma once

// The layer's own table kit_meta: which program a file belongs to, its format and the hash of
// its engine key. A file is accepted only when the table is exactly as the layer writes it.

#include "db/database.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

namespace kit::db::detail {

constexpr int formatVersion = 1;

inline constexpr char metaSchema[] =
    "CREATE TABLE kit_meta (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) STRICT";

struct MetaValues {
    QString program;
    QString format;
    QByteArray keyHash;
    bool operator==(const MetaValues&) const = default;
};

// Reads kit_meta after checking that it is a plain table with the layer's schema.
Result<MetaValues> readMeta(sqlite3* db, const QString& path);

// Checks owner, format and the key hash's parameters, then the key itself. The hash is only
// computed with the program's own parameters, so a file cannot make the check slow.
Status checkMeta(const MetaValues& meta, const QString& path, const EngineKey& key);

// A new salted hash of the key, with the program's parameters.
Result<QByteArray> hashKey(const QString& key);

} // namespace kit::db::detail
