/*
 * Reads the calendar-day entries of Calendario, whose Data is usually dd/mm/yyyy but may be
 * written in other forms. The two indexes from ensureCalendarIndexes let dayEntries fetch one
 * day's rows, and calendarEntries lists every entry by date. EntryListModel shows that list,
 * reading each entry's text through its source only when first asked and caching it by row.
 */
#include "records/entries.h"

#include "records/schema.h"

#include "core/dates.h"

#include <algorithm>

namespace scadella {

namespace {

const QString kDataIndex = QStringLiteral("Calendario_Data");
const QString kFormIndex = QStringLiteral("Calendario_FormaData");
// Whether Data has the stored form dd/mm/yyyy: 0 for the entries written in another form. A
// query that repeats this expression word for word finds them through its index.
const QString kStoredForm =
    QStringLiteral("(Data GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]')");

int digit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// dd/mm/yyyy as a date, without the text a general reading needs.
std::optional<QDate> readStoredForm(QByteArrayView t) {
    // Only exactly ten bytes with slashes at places 2 and 5 qualify, and the eight other places
    // must all be digits.
    if (t.size() != 10 || t[2] != '/' || t[5] != '/')
        return std::nullopt;
    int n[8];
    const int at[8] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (int i = 0; i < 8; ++i) {
        if ((n[i] = digit(t[at[i]])) < 0)
            return std::nullopt;
    }
    // For "03/12/2005" the digits are 0,3,1,2,2,0,0,5, giving year 2005, month 12 and day 3; a day
    // that does not exist, such as 31/02, makes the date invalid and yields nullopt.
    const QDate date(n[4] * 1000 + n[5] * 100 + n[6] * 10 + n[7], n[2] * 10 + n[3],
                     n[0] * 10 + n[1]);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

kit::Result<bool> hasIndex(const kit::db::Database& db, const QString& name) {
    auto query =
        db.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?1"));
    if (!query)
        return query.error();
    return query.value().bind(1, name).exists();
}

} // namespace

kit::Status ensureCalendarIndexes(kit::db::Database& db) {
    // Both indexes are looked up before anything is written, so a file that has them is left
    // untouched.
    bool missing = false;
    for (const QString& name : {kDataIndex, kFormIndex}) {
        const kit::Result<bool> there = hasIndex(db, name);
        if (!there)
            return there.error();
        missing = missing || !*there;
    }
    if (!missing)
        return {};
    // IF NOT EXISTS lets an index already present stand while the other one is made.
    return db.transaction([&]() -> kit::Status {
        kit::Status s = db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (Data)")
                                       .arg(kDataIndex, tables::Calendario));
        if (s)
            s = db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 %3")
                               .arg(kFormIndex, tables::Calendario, kStoredForm));
        return s;
    });
}

std::optional<QDate> readStoredDate(QByteArrayView utf8) {
    if (std::optional<QDate> date = readStoredForm(utf8))
        return date;
    return kit::parseDate(QString::fromUtf8(utf8));
}

kit::Result<std::vector<DayEntry>> dayEntries(const kit::db::Database& db, const QDate& day) {
    std::vector<DayEntry> entries;
    if (!day.isValid())
        return entries;
    // The day in its stored form, and the few entries written in another form, each through its
    // index.
    auto query =
        db.query(QStringLiteral("SELECT rowid, Data, Appunti FROM %1 WHERE Data = ?1 "
                                "UNION ALL SELECT rowid, Data, Appunti FROM %1 WHERE %2 = 0 "
                                "ORDER BY 1")
                     .arg(tables::Calendario, kStoredForm));
    if (!query)
        return query.error();
    kit::db::Query& q = query.value();
    // ORDER BY 1 sorts both branches together by rowid, which gives table order.
    q.bind(1, kit::formatDate(day));
    kit::Result<bool> row = q.next();
    for (; row.ok() && *row; row = q.next()) {
        // The second branch brings every entry not in the stored form, whatever its day, so each
        // row is read back and kept only when it reads as the requested day.
        if (readStoredDate(q.utf8(1)) == day)
            entries.push_back({q.integer(0), q.text(2)});
    }
    // The loop stops on the last row or on an error; an error is returned in place of the entries
    // gathered so far.
    if (!row)
        return row.error();
    return entries;
}

std::int64_t firstWithText(const std::vector<DayEntry>& entries, int index) {
    if (index < 0 || std::size_t(index) >= entries.size())
        return 0;
    const QString& text = entries[std::size_t(index)].text;
    // Texts are compared in full: with entries A, B, A, a click on index 2 gives the row of the
    // first A.
    for (const DayEntry& e : entries) {
        if (e.text == text)
            return e.rowId;
    }
    return 0;
}

kit::Result<std::vector<ListedEntry>> calendarEntries(const kit::db::Database& db) {
    // Each entry's day and place in the table in one number: no date sorts first, then by the
    // day, then by the place.
    std::vector<std::uint64_t> order;
    std::vector<std::int64_t> rowIds;
    std::vector<QString> notDates; // Data of the entries that are not dates, in table order
    const kit::Status s =
        db.scan(tables::Calendario, {QStringLiteral("Data")}, [&](const kit::db::RowView& row) {
            const QByteArrayView data = row.utf8(0);
            std::uint64_t day = 0;
            if (std::optional<QDate> date = readStoredDate(data))
                day = std::uint64_t(date->toJulianDay());
            else
                notDates.push_back(QString::fromUtf8(data));
            // The day goes in the upper 32 bits and the scan index in the lower, so one sort
            // orders by day and then by table order, and non-dates with day 0 sort first. Rows
            // "05/01/2005", "xx", "04/01/2005" end up as xx, 04/01, 05/01.
            order.push_back(day << 32 | std::uint64_t(rowIds.size()));
            rowIds.push_back(row.rowId());
            return true;
        });
    if (!s)
        return s.error();
    std::sort(order.begin(), order.end());
    std::vector<ListedEntry> entries(order.size());
    std::size_t nextNotDate = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        ListedEntry& e = entries[i];
        // The lower half indexes rowIds. Non-dates come first in scan order, the same order in
        // which notDates was filled, so nextNotDate hands each entry its own text.
        e.rowId = rowIds[std::size_t(order[i] & 0xFFFFFFFFu)];
        if (const std::int64_t day = std::int64_t(order[i] >> 32); day != 0)
            e.day = QDate::fromJulianDay(day);
        else
            e.storedDate = std::move(notDates[nextNotDate++]);
    }
    return entries;
}

kit::Result<QString> entryText(const kit::db::Database& db, std::int64_t rowId) {
    auto query =
        db.query(QStringLiteral("SELECT Appunti FROM %1 WHERE rowid = ?1").arg(tables::Calendario));
    if (!query)
        return query.error();
    kit::db::Query& q = query.value();
    q.bind(1, rowId);
    const kit::Result<bool> row = q.next();
    if (!row)
        return row.error();
    return *row ? q.text(0) : QString();
}

EntryListModel::EntryListModel(TextSource text, QObject* parent)
    : kit::TextTableModel(parent), m_text(std::move(text)) {}

void EntryListModel::setEntries(std::vector<ListedEntry> entries) {
    beginResetModel();
    m_entries = std::move(entries);
    // The cached texts are dropped with the old list, so a row id listed again is read afresh.
    m_texts.clear();
    endResetModel();
}

const ListedEntry* EntryListModel::entry(int row) const {
    return row >= 0 && std::size_t(row) < m_entries.size() ? &m_entries[std::size_t(row)] : nullptr;
}

int EntryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

int EntryListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QString EntryListModel::cellText(int row, int column) const {
    const ListedEntry* e = entry(row);
    if (!e)
        return {};
    if (column == 0)
        return e->day.isValid() ? kit::formatLongDate(e->day) : e->storedDate;
    auto known = m_texts.constFind(e->rowId);
    if (known == m_texts.cend())
        known = m_texts.insert(e->rowId, m_text ? m_text(e->rowId) : QString());
    return *known;
}

QString EntryListModel::title(int column) const {
    return column == 0 ? QStringLiteral("Giorno") : QStringLiteral("Appunti");
}

} // namespace scadella
