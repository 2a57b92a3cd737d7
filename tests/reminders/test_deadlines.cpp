/*
 * Checks the deadline rules in two layers. Pure functions decide whether a deadline text is due on
 * a given day and normalise typed deadlines. Other functions work on a real table: countDue counts
 * due records, moveToDue walks a cursor and a caller-kept position to the next due record, and
 * addDeadline and changeDeadline write rows. Each table test builds its own reminder file in a
 * temporary directory.
 */
#include "reminderfiles.h"

#include "records/deadlines.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace scadella {
namespace {

using testing::makeReminderFile;
using testing::rowsOf;
using testing::testKey;

TEST(Deadlines, DueOnTheDayAndAfterItAndWhenTheDateDoesNotRead) {
    const QDate check(2025, 4, 21);
    const struct {
        const char* text;
        bool due;
    } cases[] = {
        {"20/04/2025", true}, {"21/04/2025", true},  {"22/04/2025", false}, {"21/04/25", true},
        {"22/4/25", false},   {"01/01/2030", false}, {"31/12/1999", true},  {"non so", true},
        {"31/02/2025", true}, // no such day: not a date, so it shows
    };
    // A date on or before the check day is due. A two-digit year such as "25" reads as 2025, and
    // single-digit days and months are accepted. A text that is not a real date, like "non so" or
    // 31 February, counts as due so that it is never hidden.
    for (const auto& c : cases)
        EXPECT_EQ(isDue(QString::fromLatin1(c.text), check), c.due) << c.text;
    // A Null field is due as well.
    EXPECT_TRUE(isDue(kit::db::FieldValue(), check));
}

class DeadlineFile : public ::testing::Test {
protected:
    // Writes a fresh template file holding the given deadlines and keeps it open, so each test
    // starts from exactly these rows.
    void open(const std::vector<Deadline>& deadlines) {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Scadella.mdb"));
        makeReminderFile(path, deadlines);
        auto opened = openReminderDb(path, testKey());
        ASSERT_TRUE(opened.ok());
        db = std::move(opened).value();
    }
    QTemporaryDir dir;
    std::unique_ptr<ReminderDb> db;
};

TEST_F(DeadlineFile, TheTwoPassesCountTheDueAndStopOnTheFirst) {
    // yesterday, tomorrow, today, in table order; the check on 31 December carries over the
    // end of the year.
    open({{"30/12/2025", "Ieri", "x"},
          {"01/01/2026", "Domani", "x"},
          {"31/12/2025", "Oggi", "x"},
          {"02/01/26", "Dopodomani", "x"}});
    kit::db::Table& t = *db->deadlineSet;
    // On 31 December 2025 "Ieri" and "Oggi" are due. On 1 January 2026 "Domani" joins them, making
    // 3, and on 29 December none is due.
    EXPECT_EQ(countDue(*db->db, QDate(2025, 12, 31)).valueOr(-1), 2);
    EXPECT_EQ(countDue(*db->db, QDate(2026, 1, 1)).valueOr(-1), 3);
    EXPECT_EQ(countDue(*db->db, QDate(2025, 12, 29)).valueOr(-1), 0);

    ASSERT_TRUE(t.moveFirst().ok());
    int position = 1;
    // moveToDue starts at the current record. The first record is due, so the cursor stays and the
    // position stays at 1.
    EXPECT_TRUE(moveToDue(t, QDate(2025, 12, 31), position).valueOr(false));
    EXPECT_EQ(position, 1);
    EXPECT_EQ(t.field(QStringLiteral("Oggetto")).textOr(), QStringLiteral("Ieri"));

    // On from the next record: the third is due, the second is passed over.
    ASSERT_TRUE(t.moveNext().ok());
    ++position;
    // The walk starts from record 2, which is not due, moves on to record 3 and adds one to the
    // position for each step, giving 3.
    EXPECT_TRUE(moveToDue(t, QDate(2025, 12, 31), position).valueOr(false));
    EXPECT_EQ(position, 3);
    EXPECT_EQ(t.field(QStringLiteral("Oggetto")).textOr(), QStringLiteral("Oggi"));

    ASSERT_TRUE(t.moveNext().ok());
    ++position;
    // Record 4 is not due on 31 December, so the walk runs off the end. The position ends at 5,
    // one past the last record, and the cursor is at end of file.
    EXPECT_FALSE(moveToDue(t, QDate(2025, 12, 31), position).valueOr(true));
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(position, 5);

    // On 2 January 2026 the two-digit year of the last one still reads.
    EXPECT_EQ(countDue(*db->db, QDate(2026, 1, 2)).valueOr(-1), 4);
}

// With no rows, nothing is counted, the walk fails and the position is left as it was.
TEST_F(DeadlineFile, AnEmptyTableHasNothingDue) {
    open({});
    EXPECT_EQ(countDue(*db->db, QDate(2025, 1, 1)).valueOr(-1), 0);
    int position = 1;
    ASSERT_TRUE(db->deadlineSet->moveFirst().ok());
    EXPECT_FALSE(moveToDue(*db->deadlineSet, QDate(2025, 1, 1), position).valueOr(true));
    EXPECT_EQ(position, 1);
}

TEST(Deadlines, TypedDeadlinesAreNormalisedOrRefused) {
    const struct {
        Deadline typed;
        std::optional<Deadline> stored;
    } cases[] = {
        {{"5/3/05", "  bollo auto ", ""}, Deadline{"05/03/2005", "Bollo auto ", "Scadella"}},
        {{"05/03/2031", "èquo canone", "  da pagare"},
         Deadline{"05/03/2031", "Èquo canone", "Da pagare"}},
        {{"1/1/2026", "x", "   "}, Deadline{"01/01/2026", "X", "Scadella"}},
        {{"31/02/2025", "Bollo", "x"}, std::nullopt},
        {{"", "Bollo", "x"}, std::nullopt},
        {{"05/03/2005", "", "x"}, std::nullopt},
        {{"05/03/2005", "    ", "x"}, std::nullopt}, // blanks only would store an empty subject
    };
    for (const auto& c : cases) {
        // The date is padded and its two-digit year widened, so "5/3/05" becomes "05/03/2005". The
        // subject loses its leading blanks and gets a capital first letter, keeping trailing
        // blanks. A blank note becomes "Scadella". A bad or empty date, or a subject that is empty
        // or only blanks, gives no deadline.
        const std::optional<Deadline> got = normaliseDeadline(c.typed);
        ASSERT_EQ(got.has_value(), c.stored.has_value()) << c.typed.scadenza.toStdString();
        if (got) {
            EXPECT_EQ(got->scadenza, c.stored->scadenza);
            EXPECT_EQ(got->oggetto, c.stored->oggetto);
            EXPECT_EQ(got->note, c.stored->note);
        }
    }
}

// A change goes to the deadline it was begun on, even when the cursor has moved since.
TEST_F(DeadlineFile, AddingAndChangingWriteTheFieldsAndMakeTheRecordCurrent) {
    open({{"01/01/2025", "Primo", "x"}});
    kit::db::Table& t = *db->deadlineSet;
    // After adding, the new row is the current record and the table holds 2.
    ASSERT_TRUE(addDeadline(t, {"02/02/2025", "Secondo", "Scadella"}).ok());
    EXPECT_EQ(currentDeadline(t).oggetto, QStringLiteral("Secondo"));
    EXPECT_EQ(t.recordCount(), 2);
    ASSERT_TRUE(t.moveFirst().ok());
    const std::int64_t first = t.currentRowId();
    ASSERT_TRUE(t.moveLast().ok());
    // The cursor is on the last row, yet the change goes to the row with the saved id, and the
    // cursor ends on that row.
    ASSERT_TRUE(changeDeadline(t, first, {"03/03/2025", "Cambiato", "Nota"}).ok());
    EXPECT_EQ(t.currentRowId(), first);
    EXPECT_EQ(currentDeadline(t).scadenza, QStringLiteral("03/03/2025"));
    // The rows read back in table order, so the changed first row stays first.
    const std::vector<QStringList> rows = rowsOf(*db->db, tables::Generale);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{"03/03/2025", "Cambiato", "Nota"}));
    EXPECT_EQ(rows[1], (QStringList{"02/02/2025", "Secondo", "Scadella"}));

    // A write the file refuses leaves the cursor on its record with no edit pending.
    EXPECT_FALSE(changeDeadline(t, first, {"03/03/2025", "Cambiato", ""}).ok());
    EXPECT_FALSE(t.editPending());
    EXPECT_EQ(currentDeadline(t).note, QStringLiteral("Nota"));
}

} // namespace
} // namespace scadella
