/*
 * Gives the first column of the first row as text, empty when no row comes back, or "error: " and
 * the message.
 */
#include "db/dbtest.h"

namespace dbtest {

QString queryText(Database& db, const char* sql) {
    auto query = db.query(QString::fromUtf8(sql));
    if (!query)
        return QStringLiteral("error: ") + query.error().message;
    const kit::Result<bool> row = query.value().next();
    if (!row)
        return QStringLiteral("error: ") + row.error().message;
    return *row ? query.value().text(0) : QString();
}

} // namespace dbtest
