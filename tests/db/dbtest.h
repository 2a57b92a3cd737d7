/*
 * Shared fixtures for database tests: a fixed engine key, the three-field Voci table, and helpers
 * that open or create. The helpers report failure through gtest yet return null, so the caller can
 * stop. A Snapshot of a file and its folder is compared before and after. ItemsTest builds a fresh
 * database with Voci in a temporary folder for each test.
 */
#pragma once

#include "db/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace dbtest {

using kit::Currency;
using kit::Error;
using kit::db::Database;
using kit::db::EngineKey;
using kit::db::FieldType;
using kit::db::FieldValue;
using kit::db::Table;
using kit::db::TableDef;

// The key text can be changed to make a key that differs only in that text.
inline EngineKey testKey(const QString& key = QStringLiteral("chiave di prova")) {
    return {0x50524f56, QStringLiteral("prova"), key};
}

// Built once on the first call and shared by every test.
inline const TableDef& itemsDef() {
    static const TableDef def{QStringLiteral("Voci"),
                              {{QStringLiteral("Nome"), FieldType::Text},
                               {QStringLiteral("Importo"), FieldType::Currency},
                               {QStringLiteral("Quante"), FieldType::Integer}}};
    return def;
}

// Uses EXPECT rather than ASSERT, so the failure is recorded and nullptr is returned; the caller
// must check it.
inline std::unique_ptr<Database> createDatabase(const QString& path,
                                                const EngineKey& key = testKey()) {
    auto db = Database::create(path, key);
    EXPECT_TRUE(db.ok()) << (db.ok() ? QString() : db.error().message).toStdString();
    return db.ok() ? std::move(db).value() : nullptr;
}

inline std::unique_ptr<Database> openDatabase(const QString& path,
                                              const EngineKey& key = testKey()) {
    auto db = Database::open(path, key);
    EXPECT_TRUE(db.ok()) << (db.ok() ? QString() : db.error().message).toStdString();
    return db.ok() ? std::move(db).value() : nullptr;
}

inline std::unique_ptr<Table> openTable(Database& db, const QString& name) {
    auto table = db.openTable(name);
    EXPECT_TRUE(table.ok()) << (table.ok() ? QString() : table.error().message).toStdString();
    return table.ok() ? std::move(table).value() : nullptr;
}

// Fields left out stay an empty FieldValue. The first setField failure is returned without calling
// update.
inline kit::Status addItem(Table& t, const FieldValue& nome, const FieldValue& importo = {},
                           const FieldValue& quante = {}) {
    t.addNew();
    for (auto [field, value] :
         {std::pair{"Nome", &nome}, {"Importo", &importo}, {"Quante", &quante}}) {
        if (kit::Status s = t.setField(QString::fromLatin1(field), *value); !s)
            return s;
    }
    return t.update();
}

// What a failed open must leave as it was: the file's bytes and the names in its folder.
struct Snapshot {
    QByteArray bytes;
    QStringList folder;
    bool operator==(const Snapshot&) const = default;
};

// A missing file, or a folder at the path, leaves bytes empty. The listing includes hidden and
// system entries, so any journal or lock file left behind shows up.
inline Snapshot snapshot(const QString& path) {
    Snapshot s;
    QFile file(path);
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly))
        s.bytes = file.readAll();
    s.folder = QFileInfo(path).absoluteDir().entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::NoDotAndDotDot | QDir::System);
    return s;
}

// One value of a query on the raw handle, as text ("" for none).
QString queryText(Database& db, const char* sql);

// A new database in a temporary folder with the table Voci, and a cursor on it.
class ItemsTest : public ::testing::Test {
protected:
    // An ASSERT here ends the test before its body runs.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db = createDatabase(dir.filePath(QStringLiteral("voci.db")));
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->createTable(itemsDef()).ok());
        items = openTable(*db, QStringLiteral("Voci"));
        ASSERT_TRUE(items);
    }

    // Declared first so it is destroyed last: items and db go before the folder and its files are
    // removed.
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    std::unique_ptr<Table> items;
};

} // namespace dbtest
