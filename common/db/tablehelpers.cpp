/*
 * Small database helpers built on Database and Table: an existence test and a column read done
 * with a query or a scan, and row writes done through a cursor. writeRow sets the fields in order
 * and stops at the first one the table refuses, then calls update. addRow and addKeyIfMissing both
 * go through writeRow, so a failed add is cancelled rather than left pending on the cursor.
 */
#include "db/tablehelpers.h"

#include <QFile>

namespace kit::db {

void removeCreatedFile(const QString& path) {
    // The empty suffix removes the file itself and the others remove its side files; a suffix with
    // no file on disk just makes remove return false.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

Result<bool> tableHas(const Database& db, const QString& table, const QString& field,
                      const QString& value) {
    auto query = db.query(
        QStringLiteral("SELECT 1 FROM \"%1\" WHERE \"%2\" = ?1 LIMIT 1").arg(table, field));
    if (!query)
        return query.error();
    return query.value().bind(1, value).exists();
}

Result<QStringList> columnTexts(const Database& db, const QString& table, const QString& field) {
    QStringList texts;
    const Status s = db.scan(table, {field}, [&](const RowView& row) {
        if (!row.isNull(0))
            texts << row.text(0);
        return true;
    });
    if (!s)
        return s.error();
    return texts;
}

Status writeRow(Table& table, const FieldWrites& fields) {
    Status s;
    for (const auto& [name, value] : fields) {
        // The first field the table refuses ends the loop, and s carries that error past the
        // update call.
        if (s = table.setField(name, value); !s)
            break;
    }
    if (s)
        s = table.update();
    // A refused field and a refused update both end here, so the cursor is never left holding a
    // half-written row.
    if (!s)
        table.cancelUpdate();
    return s;
}

Status addRow(Table& table, const FieldWrites& fields) {
    table.addNew();
    return writeRow(table, fields);
}

Status addKeyIfMissing(const Database& db, Table& cursor, const QString& field,
                       const QString& value) {
    // An empty value returns success without querying the table or adding a row.
    if (value.isEmpty())
        return {};
    Result<bool> present = tableHas(db, cursor.name(), field, value);
    if (!present)
        return present.error();
    if (*present)
        return {};
    return addRow(cursor, {{field, value}});
}

} // namespace kit::db
