#pragma once

// Makers of files that a careful user or a hostile file could put in the layer's way.

#include "db/dbtest.h"
#include "support/rawfile.h"

namespace dbtest {

using kit::test::folderBytes;
using kit::test::readBytes;
using kit::test::writeBytes;

// Overwrites bytes of a file at the offset.
void patch(const QString& path, qint64 offset, const QByteArray& bytes);

// A closed database of ours with the Voci table holding rows rows of 40 characters each.
void makeDatabase(const QString& path, int rows = 400, const EngineKey& key = testKey());

// Runs SQL on a closed file with a plain SQLite connection; "" or sqlite's message.
inline QString rawExec(const QString& path, const QString& sql) {
    return kit::test::rawExec(path, sql);
}
// The first value of a query on a closed file, as text.
QString rawQuery(const QString& path, const QString& sql);

// Adds a row through the layer and stops the commit after its journal is written, as a crash
// would: the file is left as it was with a hot journal beside it. Fails the test when it cannot.
// committedBefore rows are added and committed first in the same session.
void leaveHotJournal(const QString& path, const EngineKey& key = testKey(),
                     int committedBefore = 0);

} // namespace dbtest
