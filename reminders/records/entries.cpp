#include "records/entries.h"

#include "records/schema.h"

#include "core/dates.h"

#include <algorithm>

namespace scadella {

namespace {

const QString kDataIndex = QStringLiteral("Calendario_Data");
const QString kOtherFormsIndex = QStringLiteral("Calendario_AltreDate");
// The stored form dd/mm/yyyy. A query that repeats this condition word for word finds the other
// forms through their index.
const QString kOtherForm =
    QStringLiteral("Data NOT GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]'");

int digit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// dd/mm/yyyy as a date, without the text a general reading needs.
std::optional<QDate> readStoredForm(QByteArrayView t) {
    if (t.size() != 10 || t[2] != '/' || t[5] != '/')
        return std::nullopt;
    int n[8];
    const int at[8] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (int i = 0; i < 8; ++i) {
        if ((n[i] = digit(t[at[i]])) < 0)
            return std::nullopt;
    }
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
    bool missing = false;
    for (const QString& name : {kDataIndex, kOtherFormsIndex}) {
        const kit::Result<bool> there = hasIndex(db, name);
        if (!there)
            return there.error();
        missing = missing || !*there;
    }
    if (!missing)
        return {};
    return db.transaction([&]() -> kit::Status {
        kit::Status s = db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (Data)")
                                       .arg(kDataIndex, tables::Calendario));
        if (s)
            s = db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (Data) WHERE %3")
                               .arg(kOtherFormsIndex, tables::Calendario, kOtherForm));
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
    auto query = db.query(QStringLiteral("SELECT rowid, Data, Appunti FROM %1 WHERE Data = ?1 "
                                         "UNION ALL SELECT rowid, Data, Appunti FROM %1 WHERE %2 "
                                         "ORDER BY 1")
                              .arg(tables::Calendario, kOtherForm));
    if (!query)
        return query.error();
    kit::db::Query& q = query.value();
    q.bind(1, kit::formatDate(day));
    kit::Result<bool> row = q.next();
    for (; row.ok() && *row; row = q.next()) {
        if (readStoredDate(q.utf8(1)) == day)
            entries.push_back({q.integer(0), q.text(2)});
    }
    if (!row)
        return row.error();
    return entries;
}

std::int64_t firstWithText(const std::vector<DayEntry>& entries, int index) {
    if (index < 0 || std::size_t(index) >= entries.size())
        return 0;
    const QString& text = entries[std::size_t(index)].text;
    for (const DayEntry& e : entries) {
        if (e.text == text)
            return e.rowId;
    }
    return 0;
}

kit::Result<std::vector<ListedEntry>> calendarEntries(const kit::db::Database& db) {
    std::vector<ListedEntry> read;
    // Date and table order in one number each: no date sorts first, then by the day, then by the
    // place in the table.
    std::vector<std::uint64_t> order;
    const kit::Status s =
        db.scan(tables::Calendario, {QStringLiteral("Data"), QStringLiteral("Appunti")},
                [&](const kit::db::RowView& row) {
                    ListedEntry e;
                    const QByteArrayView data = row.utf8(0);
                    if (std::optional<QDate> day = readStoredDate(data))
                        e.day = *day;
                    else
                        e.storedDate = QString::fromUtf8(data);
                    e.text = row.text(1);
                    const std::uint64_t key =
                        e.day.isValid() ? std::uint64_t(e.day.toJulianDay()) : 0;
                    order.push_back(key << 32 | std::uint64_t(read.size()));
                    read.push_back(std::move(e));
                    return true;
                });
    if (!s)
        return s.error();
    std::sort(order.begin(), order.end());
    std::vector<ListedEntry> sorted;
    sorted.reserve(read.size());
    for (std::uint64_t key : order)
        sorted.push_back(std::move(read[std::size_t(key & 0xFFFFFFFFu)]));
    return sorted;
}

void EntryListModel::setEntries(std::vector<ListedEntry> entries) {
    beginResetModel();
    m_entries = std::move(entries);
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
    if (column == 1)
        return e->text;
    return e->day.isValid() ? kit::formatLongDate(e->day) : e->storedDate;
}

QString EntryListModel::title(int column) const {
    return column == 0 ? QStringLiteral("Giorno") : QStringLiteral("Appunti");
}

} // namespace scadella
