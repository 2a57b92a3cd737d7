/*
 * Tests the calendar's entry queries and its list model against a reminder file built on disk. It
 * covers finding a day's entries with and without the indexes, mapping a clicked row to an entry,
 * reading stored dates, and ordering the list. CalendarEntries makes the file in a temporary
 * folder with makeReminderFile and opens it with openReminderDb and the test key. fileBytes lets a
 * test check whether reopening wrote to the file.
 */
#include "reminderfiles.h"

#include "records/entries.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace scadella {
namespace {

using testing::makeReminderFile;
using testing::testKey;

class CalendarEntries : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path() const { return dir.filePath(QStringLiteral("Scadella.mdb")); }
    // A failed open is recorded and yields null, so callers stop at their ASSERT_TRUE(db).
    std::unique_ptr<ReminderDb> open() {
        auto opened = openReminderDb(path(), testKey());
        EXPECT_TRUE(opened.ok());
        return opened ? std::move(opened).value() : nullptr;
    }
    QByteArray fileBytes() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

// Pairs each text with its row id as text#id, so one comparison checks texts, ids and order.
QStringList textsOf(const std::vector<DayEntry>& entries) {
    QStringList out;
    for (const DayEntry& e : entries)
        out << e.text + QLatin1Char('#') + QString::number(e.rowId);
    return out;
}

// A day's entries are those whose Data reads as the day in any form, in table order, the same
// with the indexes as without them; the indexes are made once.
TEST_F(CalendarEntries, ADayFindsItsEntriesInEveryFormThroughTheIndexes) {
    // Rows get ids 1 to 9 in the order given. Ids 1, 2, 4, 6 and 9 read as 3 March 2005 in some
    // form, including surrounding spaces and two-digit years. The 1905 row is another day, and 31
    // February is no day at all.
    makeReminderFile(path(), {}, {}, true,
                     {{"03/03/2005", "Dentista"},
                      {"3/3/05", "Palestra"},
                      {"04/03/2005", "Altro giorno"},
                      {" 03/03/2005 ", "Con spazi"},
                      {QString(), "Senza data"},
                      {"03/03/2005", "Cena"},
                      {"03/03/1905", "Un secolo prima"},
                      {"31/02/2005", "Impossibile"},
                      {"03/03/05", "Anno corto"}});
    const QStringList day{"Dentista#1", "Palestra#2", "Con spazi#4", "Cena#6", "Anno corto#9"};
    auto db = open();
    ASSERT_TRUE(db);
    EXPECT_EQ(textsOf(dayEntries(*db->db, QDate(2005, 3, 3)).valueOr({})), day);

    ASSERT_TRUE(ensureCalendarIndexes(*db->db).ok());
    EXPECT_EQ(textsOf(dayEntries(*db->db, QDate(2005, 3, 3)).valueOr({})), day);
    EXPECT_EQ(textsOf(dayEntries(*db->db, QDate(1905, 3, 3)).valueOr({})),
              QStringList{"Un secolo prima#7"});
    // The fallback is not empty, so an error would fail the test instead of passing as no entries.
    // An invalid date finds nothing.
    EXPECT_TRUE(dayEntries(*db->db, QDate(2005, 3, 5)).valueOr({{0, "?"}}).empty());
    EXPECT_TRUE(dayEntries(*db->db, QDate()).valueOr({{0, "?"}}).empty());
    // An entry added afterwards is found through the indexes as well.
    testing::addRow(*db->calendarSet, {"3/03/2005", "Ultima"});
    EXPECT_EQ(textsOf(dayEntries(*db->db, QDate(2005, 3, 3)).valueOr({})),
              day + QStringList{"Ultima#10"});
    db.reset();

    // Reopening a file that already has the indexes and asking for them again leaves its bytes
    // unchanged.
    const QByteArray before = fileBytes();
    db = open();
    ASSERT_TRUE(db);
    ASSERT_TRUE(ensureCalendarIndexes(*db->db).ok());
    db.reset();
    EXPECT_EQ(fileBytes(), before) << "a file with the indexes is not written";
}

TEST(DayEntryRows, AClickStandsForTheFirstEntryWithItsText) {
    const std::vector<DayEntry> entries{{4, "Cena"}, {7, "Palestra"}, {9, "Cena"}};
    // Each index gives the row id of the first entry with the same text. Index 2, a second Cena,
    // gives 4, while indexes 3 and -1 are out of range and give 0.
    EXPECT_EQ(firstWithText(entries, 0), 4);
    EXPECT_EQ(firstWithText(entries, 1), 7);
    EXPECT_EQ(firstWithText(entries, 2), 4);
    EXPECT_EQ(firstWithText(entries, 3), 0);
    EXPECT_EQ(firstWithText(entries, -1), 0);
}

TEST(StoredDates, TheStoredFormAndEveryOtherReadTheSame) {
    // A two-digit year of 05 maps to 2005 but 35 maps to 1935, and a leading space is accepted. 29
    // February 2005, day 00, dashes and trailing text are all refused.
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"03/03/2005", {2005, 3, 3}},
        {"3/3/05", {2005, 3, 3}},
        {"29/02/2004", {2004, 2, 29}},
        {"01/01/2035", {2035, 1, 1}},
        {"01/01/35", {1935, 1, 1}},
        {" 03/03/2005", {2005, 3, 3}},
        {"29/02/2005", {}},
        {"00/01/2005", {}},
        {"03-03-2005", {}},
        {"", {}},
        {"03/03/2005x", {}},
        {"ab/cd/efgh", {}},
    };
    for (const auto& c : cases) {
        const std::optional<QDate> read = readStoredDate(QByteArrayView(c.text));
        EXPECT_EQ(read.value_or(QDate()), c.date) << c.text;
    }
}

// The list orders by the full four-digit date: December 2005 before January 2006, and 2035 after
// both and shown as 2035; entries that are not dates first; one day's entries in table order.
TEST_F(CalendarEntries, TheListOrdersByTheFullDate) {
    // Entries that are not dates come first, in table order, with the null one shown blank. The
    // rest go by full date, so 30 December 2005 precedes 2 January 2006, and the three 2 January
    // entries keep table order, 2/1/06 included. 1 January 2035 comes last and is not read as
    // 1935.
    makeReminderFile(path(), {}, {}, true,
                     {{"02/01/2006", "Gennaio"},
                      {"01/01/2035", "Lontano"},
                      {"30/12/2005", "Dicembre"},
                      {"prima o poi", "Senza data"},
                      {"2/1/06", "Gennaio bis"},
                      {QString(), "Nulla"},
                      {"02/01/2006", "Gennaio ter"}});
    auto db = open();
    ASSERT_TRUE(db);
    auto entries = calendarEntries(*db->db);
    ASSERT_TRUE(entries.ok());
    int read = 0;
    // The model reads a text through this callback only when a cell needs it, and read counts the
    // calls.
    EntryListModel model([&](std::int64_t rowId) {
        ++read;
        return entryText(*db->db, rowId).valueOr(QStringLiteral("?"));
    });
    model.setEntries(std::move(entries).value());
    EXPECT_EQ(read, 0) << "texts are read when shown";
    QStringList listed;
    for (int r = 0; r < model.rowCount(); ++r)
        listed << model.cellText(r, 0) + QLatin1Char('|') + model.cellText(r, 1);
    EXPECT_EQ(listed, (QStringList{"prima o poi|Senza data", "|Nulla", "30 dicembre 2005|Dicembre",
                                   "2 gennaio 2006|Gennaio", "2 gennaio 2006|Gennaio bis",
                                   "2 gennaio 2006|Gennaio ter", "1 gennaio 2035|Lontano"}));
    // Listing seven rows reads seven texts, and asking for one of them again reads no more.
    EXPECT_EQ(read, 7);
    EXPECT_EQ(model.cellText(6, 1), "Lontano");
    EXPECT_EQ(read, 7) << "and once";
    // Entry 6 is Lontano, which has row id 2 as the second row. Entry 0 has no day, and entry 7,
    // past the end, is null.
    EXPECT_EQ(model.entry(6)->day, QDate(2035, 1, 1));
    EXPECT_EQ(model.entry(6)->rowId, 2);
    EXPECT_FALSE(model.entry(0)->day.isValid());
    EXPECT_EQ(model.entry(7), nullptr);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Giorno");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Appunti");
    EXPECT_EQ(model.columnCount(), 2);
    // A row id that no longer exists gives an empty text rather than an error.
    EXPECT_EQ(entryText(*db->db, 99).valueOr("?"), "") << "a row that has gone";
}

} // namespace
} // namespace scadella
