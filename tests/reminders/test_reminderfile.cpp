/*
 * Exercises the reminder database layer without a window. It covers creating the supplied
 * template, opening a file with an engine key, and adding the calendar and login tables. It also
 * covers repairing unreadable note dates, ordering listed rows, finding the record behind a listed
 * row, reading a day's entries, and placing the database on first start. Each test works in its
 * own temporary directory. The open helper records a failure and returns null, so callers assert
 * the pointer before use. Files with wrong keys or table layouts are built straight through the
 * database engine to show that opening refuses them.
 */
#include "reminderfiles.h"

#include "records/entries.h"
#include "records/lists.h"
#include "records/location.h"

#include "settings/settingsstore.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace scadella {
namespace {

using testing::makeReminderFile;
using testing::Pairs;
using testing::rowsOf;
using testing::rowsOfFile;
using testing::testKey;

class ReminderFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name = "Scadella.mdb") const {
        return dir.filePath(QString::fromLatin1(name));
    }
    std::unique_ptr<ReminderDb> open(const QString& file) {
        auto opened = openReminderDb(file, testKey());
        // The error is read only on failure. A failed open returns null, which ASSERT_TRUE(db)
        // then stops on.
        EXPECT_TRUE(opened.ok()) << (opened ? "" : opened.error().message.toStdString());
        return opened ? std::move(opened).value() : nullptr;
    }
    QTemporaryDir dir;
};

TEST_F(ReminderFile, TheSuppliedFileGainsTheAddedTablesOnceAndOnlyOnce) {
    ASSERT_TRUE(createTemplate(path(), testKey()).ok());
    // Creating over an existing file fails with Exists instead of overwriting it.
    EXPECT_EQ(createTemplate(path(), testKey()).error().code, kit::Error::Code::Exists);
    {
        auto db = open(path());
        ASSERT_TRUE(db);
        // The template holds the deadline and notes tables only. CreaTabella adds the calendar and
        // login tables, empty.
        EXPECT_TRUE(db->deadlineSet && db->noteSet);
        EXPECT_FALSE(db->calendarSet || db->loginSet);
        EXPECT_TRUE(needsTables(*db));
        ASSERT_TRUE(CreaTabella(*db).ok());
        EXPECT_FALSE(needsTables(*db));
        EXPECT_EQ(db->calendarSet->recordCount(), 0);
        EXPECT_EQ(db->loginSet->recordCount(), 0);
        // Texts of the 255 characters the entry window stores fit.
        testing::addRow(*db->calendarSet, {"05/03/2005", QString(255, u'a')});
    }
    // The file's bytes are taken once the first session has closed, to compare after the second
    // open and CreaTabella.
    const QByteArray before = [&] {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    {
        auto db = open(path());
        ASSERT_TRUE(db);
        EXPECT_FALSE(needsTables(*db));
        ASSERT_TRUE(CreaTabella(*db).ok());
        // With both tables present, CreaTabella succeeds, keeps the row and leaves the file byte
        // for byte the same.
        EXPECT_EQ(db->calendarSet->recordCount(), 1);
    }
    QFile after(path());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before) << "a database with both tables is left untouched";
}

TEST_F(ReminderFile, FilesThatAreNotTheProgramsAreRefusedAndLeftAlone) {
    // Another program's file, a wrong key, a missing table, a table of other fields.
    const kit::db::EngineKey other{0x53504553, QStringLiteral("spesario"),
                                   QStringLiteral("QVRELDUK")};
    ASSERT_TRUE(kit::db::Database::create(path("altro.mdb"), other).ok());
    // A file made with another program's engine key does not open.
    EXPECT_FALSE(openReminderDb(path("altro.mdb"), testKey()).ok());

    makeReminderFile(path("chiave.mdb"));
    EXPECT_EQ(
        openReminderDb(path("chiave.mdb"), reminderEngineKey(QStringLiteral("ALTRA"))).error().code,
        kit::Error::Code::WrongKey);

    {
        // A database with only the Generale table is refused, and the message names the missing
        // Appunti table.
        auto made = kit::db::Database::create(path("senza.mdb"), testKey(), [](auto& db) {
            return db.createTable(*reminderTable(tables::Generale));
        });
        ASSERT_TRUE(made.ok());
    }
    const auto missing = openReminderDb(path("senza.mdb"), testKey());
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().message.contains(QStringLiteral("Appunti")));

    {
        // Appunti exists here but with this Data and Testo layout, which opening refuses.
        auto made = kit::db::Database::create(path("campi.mdb"), testKey(), [](auto& db) {
            kit::Status s = db.createTable(*reminderTable(tables::Generale));
            if (s)
                s = db.createTable({tables::Appunti,
                                    {{QStringLiteral("Data"), kit::db::FieldType::Text},
                                     {QStringLiteral("Testo"), kit::db::FieldType::Text}}});
            return s;
        });
        ASSERT_TRUE(made.ok());
    }
    EXPECT_FALSE(openReminderDb(path("campi.mdb"), testKey()).ok());
    // A file that does not exist is refused as well.
    EXPECT_FALSE(openReminderDb(path("nessuno.mdb"), testKey()).ok());
}

TEST_F(ReminderFile, NotesWhoseDateDoesNotReadGetTodaysDate) {
    makeReminderFile(path(), {},
                     {{"Buona", "05/03/2005"},
                      {"Senza data", "ieri"},
                      {"Vecchia", "5/3/05"},
                      {"Nulla", QString()},
                      {"Impossibile", "30/02/2005"}});
    auto db = open(path());
    ASSERT_TRUE(db);
    // Three notes are repaired: "ieri", a null date and 30 February take the given day. "5/3/05"
    // is kept as it stands.
    EXPECT_EQ(ControlloErrori(*db, QDate(2025, 4, 21)).valueOr(-1), 3);
    const std::vector<QStringList> notes = rowsOf(*db->db, tables::Appunti);
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(notes[0], (QStringList{"Buona", "05/03/2005"}));
    EXPECT_EQ(notes[1], (QStringList{"Senza data", "21/04/2025"}));
    EXPECT_EQ(notes[2], (QStringList{"Vecchia", "5/3/05"}));
    EXPECT_EQ(notes[3], (QStringList{"Nulla", "21/04/2025"}));
    EXPECT_EQ(notes[4], (QStringList{"Impossibile", "21/04/2025"}));
    // After the repair, the notes cursor is back on the first record.
    EXPECT_EQ(db->noteSet->currentRowId(), 1);
    // A second run finds nothing to repair and returns 0. valueOr(-1) keeps a failed call apart
    // from 0.
    EXPECT_EQ(ControlloErrori(*db, QDate(2025, 4, 22)).valueOr(-1), 0);
}

TEST_F(ReminderFile, ListsOrderByTheFullDateAndKeepTableOrderWithinADay) {
    makeReminderFile(path(),
                     {{"03/03/2005", "Marzo", "a"},
                      {"01/01/2031", "Dopo il 2029", "b"},
                      {"01/01/2006", "Gennaio", "c"},
                      {"20/12/2005", "Dicembre", "d"},
                      {"3/3/05", "Marzo bis", "e"},
                      {"prima o poi", "Senza data", "f"}},
                     {{"Nota", "02/01/2006"}, {"Altra", "30/12/2005"}});
    auto db = open(path());
    ASSERT_TRUE(db);
    // Rows sort by full date, so 2031 comes last. "3/3/05" reads as 3 March 2005 and, on the same
    // day, stays after 03/03/2005 in table order. The unreadable "prima o poi" comes first, shown
    // as written.
    const auto rows = deadlineRows(*db->db);
    ASSERT_TRUE(rows.ok());
    QStringList listed;
    for (const ListedRow& r : *rows)
        listed << r.cells.join(QLatin1Char('|'));
    EXPECT_EQ(listed, (QStringList{"prima o poi|Senza data|f", "3 marzo 2005|Marzo|a",
                                   "3 marzo 2005|Marzo bis|e", "20 dicembre 2005|Dicembre|d",
                                   "1 gennaio 2006|Gennaio|c", "1 gennaio 2031|Dopo il 2029|b"}));
    const auto notes = noteRows(*db->db);
    ASSERT_TRUE(notes.ok());
    ASSERT_EQ(notes->size(), 2u);
    // Notes are date ordered too: 30 December 2005 precedes 2 January 2006, though it was seeded
    // second.
    EXPECT_EQ(notes->at(0).cells, (QStringList{"30 dicembre 2005", "Altra"}));
}

TEST_F(ReminderFile, SelectingARowFindsTheFirstMatchingRecordInTableOrder) {
    makeReminderFile(path(), {{"05/03/2005", "Bollo", "x"},
                              {"06/03/2005", "Gas", "y"},
                              {"5/3/05", "Bollo", "x"},
                              {"07/03/2005", "Luce", "z"}});
    auto db = open(path());
    ASSERT_TRUE(db);
    const auto rows = deadlineRows(*db->db);
    ASSERT_TRUE(rows.ok());
    kit::db::Table& t = *db->deadlineSet;
    const QStringList others{QStringLiteral("Oggetto"), QStringLiteral("Note")};
    // Both rows of the twin deadlines select the first of them.
    for (int row : {0, 1}) {
        // Listed rows 0 and 1 are the two Bollo records, which match on date, Oggetto and Note.
        // Both therefore select record 1, the first in table order, and move the cursor there.
        EXPECT_EQ(SelezionaRiga(t, QStringLiteral("Scadenza"), others, rows->at(row)).valueOr(0),
                  1);
        EXPECT_EQ(t.currentRowId(), 1);
    }
    // By date, rows 0 and 1 are Bollo, 2 is Gas and 3 is Luce, which is the fourth record.
    EXPECT_EQ(SelezionaRiga(t, QStringLiteral("Scadenza"), others, rows->at(3)).valueOr(0), 4);
    EXPECT_EQ(currentDeadline(t).oggetto, QStringLiteral("Luce"));
    // A row that no longer matches anything goes back to the first record.
    const ListedRow gone{QStringLiteral("01/01/2000"), {"1 gennaio 2000", "Nulla", "x"}};
    // A row matching no record selects record 1 and moves the cursor there. valueOr(0) keeps a
    // failure apart from that 1.
    EXPECT_EQ(SelezionaRiga(t, QStringLiteral("Scadenza"), others, gone).valueOr(0), 1);
    EXPECT_EQ(t.currentRowId(), 1);
}

TEST_F(ReminderFile, TheEntriesOfADayAreItsOwnInTableOrder) {
    makeReminderFile(
        path(), {}, {}, true,
        {{"03/03/2005", "Dentista"}, {"04/03/2005", "Altro giorno"}, {"3/3/05", "Palestra"}});
    auto db = open(path());
    ASSERT_TRUE(db);
    const auto texts = [&](const QDate& day) {
        QStringList out;
        // A failed call yields a single "?" entry, which fails both checks below.
        for (const DayEntry& e : dayEntries(*db->db, day).valueOr({{0, "?"}}))
            out << e.text;
        return out;
    };
    // "3/3/05" falls on the same day as 03/03/2005, and the 4 March entry is left out.
    EXPECT_EQ(texts(QDate(2005, 3, 3)), (QStringList{"Dentista", "Palestra"}));
    EXPECT_TRUE(texts(QDate(2005, 3, 5)).isEmpty());
}

TEST_F(ReminderFile, TheFirstStartCopiesTheSuppliedDatabaseAndLaterStartsOnlyNameIt) {
    makeReminderFile(path("fornito.mdb"), {{"01/01/2025", "Dal modello", "x"}});
    kit::SettingsStore settings(QStringLiteral("Scadella"), path("scadella.ini"));
    const QString data = dir.filePath(QStringLiteral("dati/Scadella"));

    // With no Database setting, the supplied file is copied to the data folder as Scadella.mdb and
    // the path is saved. The supplied file stays where it was.
    const DatabaseLocation first = prepareDatabase(settings, data, path("fornito.mdb"));
    ASSERT_TRUE(first.status.ok()) << first.status.error().message.toStdString();
    EXPECT_EQ(first.path, data + QStringLiteral("/Scadella.mdb"));
    EXPECT_EQ(settings.value(QStringLiteral("Settings"), QStringLiteral("Database")), first.path);
    EXPECT_EQ(rowsOfFile(first.path, tables::Generale).size(), 1u);
    EXPECT_TRUE(QFile::exists(path("fornito.mdb")));

    // Afterwards a missing database is named, never copied again.
    ASSERT_TRUE(QFile::remove(first.path));
    // Once the setting exists, the saved path comes back with an ok status even though the file is
    // gone, and nothing is copied.
    const DatabaseLocation later = prepareDatabase(settings, data, path("fornito.mdb"));
    EXPECT_TRUE(later.status.ok());
    EXPECT_EQ(later.path, first.path);
    EXPECT_FALSE(QFile::exists(later.path));
}

TEST_F(ReminderFile, AFirstStartKeepsADatabaseAlreadyThereAndReportsAMissingSupply) {
    const QString data = dir.filePath(QStringLiteral("dati"));
    {
        kit::SettingsStore settings(QStringLiteral("Scadella"), path("a.ini"));
        // A missing supply fails but still reports the intended path, and no setting is written.
        const DatabaseLocation missing = prepareDatabase(settings, data, path("nessuno.mdb"));
        EXPECT_FALSE(missing.status.ok());
        EXPECT_EQ(missing.path, data + QStringLiteral("/Scadella.mdb"));
        EXPECT_TRUE(
            settings.value(QStringLiteral("Settings"), QStringLiteral("Database")).isEmpty());
    }
    makeReminderFile(data + QStringLiteral("/Scadella.mdb"), {{"01/01/2025", "Mio", "x"}});
    makeReminderFile(path("fornito.mdb"));
    kit::SettingsStore settings(QStringLiteral("Scadella"), path("b.ini"));
    // A database already in the data folder is kept over the empty supplied file, so its one row
    // remains.
    const DatabaseLocation kept = prepareDatabase(settings, data, path("fornito.mdb"));
    ASSERT_TRUE(kept.status.ok());
    EXPECT_EQ(rowsOfFile(kept.path, tables::Generale).size(), 1u);
}

} // namespace
} // namespace scadella
