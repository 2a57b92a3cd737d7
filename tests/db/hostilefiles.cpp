/*
 * Builds database files for the hostile-file tests: a populated database, raw byte patches, a
 * plain SQLite read of a closed file, and a file left with a hot journal by failing a write in the
 * middle of a commit.
 */
#include "db/hostilefiles.h"

#include "support/faultvfs.h"

#include <QDir>

#include <sqlite3.h>

namespace dbtest {

void patch(const QString& path, qint64 offset, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(offset));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// All rows go in one transaction, and the cursor is dropped before close.
void makeDatabase(const QString& path, int rows, const EngineKey& key) {
    auto db = createDatabase(path, key);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->createTable(itemsDef()).ok());
    auto items = openTable(*db, QStringLiteral("Voci"));
    ASSERT_TRUE(items);
    ASSERT_TRUE(db->transaction([&]() -> kit::Status {
                      for (int i = 0; i < rows; ++i) {
                          if (kit::Status s = addItem(*items, QString(40, QChar('a' + i % 26)),
                                                      Currency::fromInt(i));
                              !s)
                              return s;
                      }
                      return {};
                  }).ok());
    items.reset();
    ASSERT_TRUE(db->close().ok());
}

// Opens read-only so the query cannot change the file. Returns an empty string when the open fails
// or no row comes back.
QString rawQuery(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    QString result;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            result = QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
        else if (sqlite3_step(stmt) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

void leaveHotJournal(const QString& path, const EngineKey& key, int committedBefore) {
    const QByteArray pristine = readBytes(path);
    QByteArray original;
    const QString journal = path + QStringLiteral("-journal");
    // Arms the fault at the 1st, 2nd and later writes until one leaves the wanted state, restoring
    // the file between tries.
    for (int n = 1; n < 200; ++n) {
        {
            kit::test::FaultVfs vfs;
            auto db = Database::open(path, key);
            ASSERT_TRUE(db.ok()) << db.error().message.toStdString();
            auto items = (*db)->openTable(QStringLiteral("Voci"));
            ASSERT_TRUE(items.ok());
            for (int i = 0; i < committedBefore; ++i)
                ASSERT_TRUE(addItem(**items, "confermata", Currency::fromInt(2)).ok());
            // The file as it stands with the committed rows; after the failed add it must still
            // match this.
            original = readBytes(path);
            vfs.arm(kit::test::FaultKind::Write, n, true);
            const bool added = addItem(**items, "in sospeso", Currency::fromInt(1)).ok();
            vfs.disarm();
            items.value().reset();
            db.value().reset();
            ASSERT_FALSE(added) << "the write went through";
        }
        // Accepted only when a journal exists with a non-zero first byte and the main file is
        // unchanged since the committed rows.
        const QByteArray head = readBytes(journal).left(1);
        if (!head.isEmpty() && head[0] != 0 && readBytes(path) == original)
            return;
        // Otherwise the fault came too early or too late, so the starting file is put back, the
        // journal removed, and the next write tried.
        writeBytes(path, pristine);
        QFile::remove(journal);
    }
    FAIL() << "no hot journal";
}

} // namespace dbtest
