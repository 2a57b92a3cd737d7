#pragma once

#include "core/result.h"
#include "core/texttablemodel.h"
#include "db/database.h"

#include <QByteArrayView>
#include <QDate>
#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace scadella {

// The indexes that find a day's calendar entries without reading the others: one on Data, and
// one that holds only the entries whose Data is not in the stored form dd/mm/yyyy. Made when
// missing; a file that has both is not written.
kit::Status ensureCalendarIndexes(kit::db::Database& db);

// A stored date text as a date: the stored form is read at once, any other form as parseDate
// reads it; nullopt when it is not a date.
std::optional<QDate> readStoredDate(QByteArrayView utf8);

// A calendar-day entry of a day's list, with the row that holds it.
struct DayEntry {
    std::int64_t rowId = 0;
    QString text;
};

// The entries of a day, in table order: those whose Data reads as that day, whatever its form.
kit::Result<std::vector<DayEntry>> dayEntries(const kit::db::Database& db, const QDate& day);

// The row among a day's entries that a click on row `index` stands for: the first one in table
// order with the same text. 0 when there is none.
std::int64_t firstWithText(const std::vector<DayEntry>& entries, int index);

// An entry of the list of all calendar-day entries. Its text is read when the list shows it.
struct ListedEntry {
    std::int64_t rowId = 0;
    QDate day;          // invalid when Data is not a date
    QString storedDate; // Data as stored, kept only when it is not a date
};

// Every calendar-day entry, ordered by its full date, entries of one day in table order; those
// whose Data is not a date come first, in table order.
kit::Result<std::vector<ListedEntry>> calendarEntries(const kit::db::Database& db);

// The text of the entry in row rowId; empty when the row has gone.
kit::Result<QString> entryText(const kit::db::Database& db, std::int64_t rowId);

// The entries under "Giorno" ("3 marzo 2005", or Data as stored when it is not a date) and
// "Appunti". A row's texts are made when a view first asks for them, so that a long list is
// filled at once; the entries' texts come from `text`.
class EntryListModel : public kit::TextTableModel {
    Q_OBJECT
public:
    using TextSource = std::function<QString(std::int64_t rowId)>;

    explicit EntryListModel(TextSource text, QObject* parent = nullptr);

    void setEntries(std::vector<ListedEntry> entries);
    const ListedEntry* entry(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QString cellText(int row, int column) const override;

protected:
    QString title(int column) const override;
    bool rightAligned(int) const override { return false; }

private:
    TextSource m_text;
    std::vector<ListedEntry> m_entries;
    mutable QHash<std::int64_t, QString> m_texts; // the texts read so far, by row
};

} // namespace scadella
