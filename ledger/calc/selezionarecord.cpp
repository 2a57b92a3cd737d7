#include "calc/selezionarecord.h"

#include "records/ledgerfile.h"

#include "core/dates.h"
#include "core/numbers.h"

#include <sqlite3.h>

#include <algorithm>

namespace spesario {

using kit::Currency;

namespace {

// The same expressions as the period index over Data, so that SQLite answers from the index:
// only the records of the row's month are read. The index keeps equal keys in rowid order, so
// the first match is the first in table order.
const char* const lookupSql =
    "SELECT rowid, Categoria, Articolo, Descrizione, Entrate, Uscite, Data FROM TabellaGenerale "
    "WHERE substr(Data, -2) IS substr(?1, -2) AND substr(Data, 4, 2) IS substr(?1, 4, 2) "
    "ORDER BY rowid";

QString amountText(const std::optional<Currency>& amount) {
    return amount ? kit::formatAmount(*amount) : QString();
}

QString textColumn(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)) : QString();
}

std::optional<Currency> amountColumn(sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        return std::nullopt;
    return Currency::fromRaw(sqlite3_column_int64(stmt, column));
}

kit::Error lookupError(sqlite3* db) {
    return {kit::Error::Code::Io, QStringLiteral("Lettura dei record non riuscita: ") +
                                      QString::fromUtf8(sqlite3_errmsg(db))};
}

class Query {
public:
    explicit Query(sqlite3* db) : m_db(db) {
        m_rc = sqlite3_prepare_v2(db, lookupSql, -1, &m_stmt, nullptr);
    }
    ~Query() { sqlite3_finalize(m_stmt); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    bool ok() const { return m_rc == SQLITE_OK; }

    // The first record whose Data has the period parts of data (Null for a Null Data) and that
    // matches the row.
    kit::Result<std::optional<std::int64_t>> first(const std::optional<QString>& data,
                                                   const CalcRow& row) {
        sqlite3_reset(m_stmt);
        if (data) {
            const QByteArray utf8 = data->toUtf8();
            sqlite3_bind_text(m_stmt, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(m_stmt, 1);
        }
        int rc;
        while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
            if (recordMatchesRow(textColumn(m_stmt, 6), textColumn(m_stmt, 1),
                                 textColumn(m_stmt, 2), textColumn(m_stmt, 3),
                                 amountColumn(m_stmt, 4), amountColumn(m_stmt, 5), row)) {
                const std::int64_t rowId = sqlite3_column_int64(m_stmt, 0);
                sqlite3_reset(m_stmt);
                return std::optional<std::int64_t>(rowId);
            }
        }
        sqlite3_reset(m_stmt);
        if (rc != SQLITE_DONE)
            return lookupError(m_db);
        return std::optional<std::int64_t>();
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc;
};

} // namespace

bool recordMatchesRow(const QString& data, const QString& categoria, const QString& articolo,
                      const QString& descrizione, std::optional<Currency> entrate,
                      std::optional<Currency> uscite, const CalcRow& row) {
    if (categoria != row.categoria || articolo != row.articolo || descrizione != row.descrizione)
        return false;
    if (amountText(entrate) != amountText(row.entrate) ||
        amountText(uscite) != amountText(row.uscite))
        return false;
    const std::optional<QDate> date = kit::parseDate(data);
    if (row.date.isValid())
        return date && *date == row.date;
    return !date && data == row.dataText;
}

kit::Result<std::optional<std::int64_t>> findRecordForRow(const Ledger& ledger,
                                                          const CalcRow& row) {
    if (!ledger.db)
        return std::optional<std::int64_t>();
    sqlite3* db = ledger.db->handle();
    Query query(db);
    if (!query.ok())
        return lookupError(db);

    // The records that can match: those written as the row's date is written now, those
    // written as the row's own text (a two-digit year, a text that is no date), and, for an
    // empty text, those whose Data is Null.
    std::vector<std::optional<QString>> forms;
    const QString canonical = kit::formatDate(row.date);
    if (row.date.isValid())
        forms.emplace_back(canonical);
    if (!row.date.isValid() || row.dataText.right(2) != canonical.right(2) ||
        row.dataText.mid(3, 2) != canonical.mid(3, 2))
        forms.emplace_back(row.dataText);
    if (row.dataText.isEmpty())
        forms.emplace_back(std::nullopt);

    std::optional<std::int64_t> best;
    for (const std::optional<QString>& form : forms) {
        kit::Result<std::optional<std::int64_t>> found = query.first(form, row);
        if (!found)
            return found.error();
        if (*found && (!best || **found < *best))
            best = *found;
    }
    return best;
}

} // namespace spesario
