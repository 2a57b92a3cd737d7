/*
 * Tests bookInstalments, which books due instalments. Each test writes a row straight into
 * TabellaRate with a Prossima text and a Resto count, then books up to a given day. It then checks
 * the records booked in TabellaGenerale and in memory, the row left in TabellaRate and the period
 * keys added. It also checks that a failed write undoes the booking it was making and stops the
 * run, and how instalment dates are read, written back and moved to a month's last day.
 */
#include "support/ledgerbuilder.h"

#include "records/instalments.h"

namespace spesario::testing {
namespace {

// Prossima exactly as an older file may hold it, with a two- or four-digit year; Resto is the
// count of instalments still to book.
struct Stored {
    const char* prossima;
    int resto;
};

// Instalments written as older versions and the editor left them: Prossima as given.
void addRate(Ledger& ledger, const Stored& s, const char* categoria = "Mutuo") {
    // Raw SQL bypasses the editor, so Prossima keeps whatever text the case gives, even an
    // unreadable one.
    exec(ledger, QStringLiteral("INSERT INTO TabellaRate (Categoria, Articolo, Descrizione, "
                                "Entrate, Uscite, Prossima, Resto) VALUES ('%1', 'Banca', 'x', "
                                "0, 4500000, '%2', %3)")
                     .arg(QString::fromLatin1(categoria), QString::fromLatin1(s.prossima))
                     .arg(s.resto));
    // The cursor is refreshed so that it sees the row inserted behind its back; without this,
    // booking would work from a stale view of the table.
    ledger.rate->refresh();
}

QStringList bookedDates(const Ledger& ledger) {
    return column(ledger, tables::TabellaGenerale, "Data");
}

QStringList rateRows(const Ledger& ledger) {
    // Each row comes back as its fields joined by a space, as in "15/03/2005 1".
    return query(ledger, "SELECT Prossima, Resto FROM TabellaRate ORDER BY rowid");
}

struct DateCase {
    const char* name;
    Stored stored;
    QDate today;
    QStringList booked;
    // An empty list means the instalment row was removed.
    QStringList left; // TabellaRate afterwards
};

class BookingDates : public LedgerTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(BookingDates, BooksEachMonthUpToTodayAndAdvances) {
    const DateCase& c = GetParam();
    addRate(*ledger, c.stored);
    const InstalmentRun run = bookInstalments(*ledger, c.today);
    ASSERT_FALSE(run.failure) << run.failure->message.toStdString();
    EXPECT_EQ(bookedDates(*ledger), c.booked);
    EXPECT_EQ(int(run.booked.size()), c.booked.size());
    EXPECT_EQ(rateRows(*ledger), c.left);
    // The bookings reached the records in memory as the editor's records do.
    EXPECT_EQ(ledger->records.size(), std::size_t(c.booked.size()));
    for (std::int64_t id : run.booked) {
        const std::optional<Slot> s = ledger->records.liveSlot(id);
        ASSERT_TRUE(s);
        EXPECT_EQ(ledger->records.uscite(*s), amount(450));
        EXPECT_EQ(ledger->records.fields(*s).categoria, QString("Mutuo"));
    }
}

// Example, TwoDueOneLeft: 15/01 and 15/02 fall on or before 10/03 and are booked; 15/03 is not yet
// due. Prossima is rewritten with a four-digit year as "15/03/2005" and Resto drops from 3 to 1.
// In FebruaryCommon, 30/01 and 28/02 are booked, Resto reaches 0 and the row is deleted. Rows that
// have nothing due, an unreadable date or a Resto of 0 or less are not rewritten.
INSTANTIATE_TEST_SUITE_P(
    Instalments, BookingDates,
    ::testing::Values(
        DateCase{"ThreeDueAllBooked",
                 {"15/01/05", 3},
                 QDate(2005, 3, 20),
                 {"15/01/2005", "15/02/2005", "15/03/2005"},
                 {}},
        DateCase{"TwoDueOneLeft",
                 {"15/01/05", 3},
                 QDate(2005, 3, 10),
                 {"15/01/2005", "15/02/2005"},
                 {"15/03/2005 1"}},
        DateCase{"ThirtyFirstInApril",
                 {"31/03/05", 2},
                 QDate(2005, 4, 30),
                 {"31/03/2005", "30/04/2005"},
                 {}},
        // A day April lacks is due from April's last day, and kept as written.
        DateCase{"ThirtyFirstNotYetDue",
                 {"31/03/05", 3},
                 QDate(2005, 4, 29),
                 {"31/03/2005"},
                 {"31/04/2005 2"}},
        DateCase{"DecemberToJanuary",
                 {"10/12/05", 2},
                 QDate(2006, 1, 10),
                 {"10/12/2005", "10/01/2006"},
                 {}},
        DateCase{"FebruaryLeap",
                 {"31/01/04", 3},
                 QDate(2004, 3, 31),
                 {"31/01/2004", "29/02/2004", "31/03/2004"},
                 {}},
        DateCase{"FebruaryCommon",
                 {"30/01/2005", 2},
                 QDate(2005, 3, 1),
                 {"30/01/2005", "28/02/2005"},
                 {}},
        DateCase{"NothingDue", {"15/06/05", 3}, QDate(2005, 3, 20), {}, {"15/06/05 3"}},
        DateCase{"NotADate", {"xx/06/05", 3}, QDate(2005, 3, 20), {}, {"xx/06/05 3"}},
        DateCase{"NoneLeftIsDeleted", {"15/01/05", 0}, QDate(2005, 3, 20), {}, {}},
        DateCase{"NegativeIsKept", {"15/01/05", -1}, QDate(2005, 3, 20), {}, {"15/01/05 -1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Affitto books 15/02 and 15/03 and Luce books 01/01, so both finish. Months and years get one key
// each, in the order they are first booked. The three months of 2005 all fall in one quarter and
// add only "1 tri 05". The 2004 keys come from the record added first.
TEST_F(LedgerTest, BookingsAddTheirPeriodKeysAndFollowTableOrder) {
    add("20/12/2004");
    addRate(*ledger, {"15/02/05", 2}, "Affitto");
    addRate(*ledger, {"01/01/05", 1}, "Luce");
    const InstalmentRun run = bookInstalments(*ledger, QDate(2005, 3, 20));
    ASSERT_FALSE(run.failure);
    EXPECT_EQ(bookedDates(*ledger),
              QStringList({"20/12/2004", "15/02/2005", "15/03/2005", "01/01/2005"}));
    EXPECT_EQ(run.finished, 2);
    EXPECT_EQ(column(*ledger, tables::TabellaDate, "LDate"),
              QStringList({"12/04", "02/05", "03/05", "01/05"}));
    EXPECT_EQ(column(*ledger, tables::TabellaAnni, "LAnni"), QStringList({"04", "05"}));
    EXPECT_EQ(column(*ledger, tables::TabellaTrimestre, "Trimestre"),
              QStringList({"4 tri 04", "1 tri 05"}));
    EXPECT_EQ(ledger->records.size(), 4u);
}

// A booking whose write fails is undone whole: no record, no key, no advance; the run stops.
TEST_F(LedgerTest, AFailedBookingStopsTheRunWithNothingHalfBooked) {
    addRate(*ledger, {"15/01/05", 3});
    addRate(*ledger, {"10/01/05", 1}, "Luce");
    // The first booking lowers Resto from 3 to 2 and succeeds. The second would set it to 1, so
    // the trigger aborts it. That booking's record and its key are gone, the row stays at
    // "15/02/2005 2", and Luce is never reached.
    exec(*ledger, "CREATE TRIGGER guasto BEFORE UPDATE ON TabellaRate WHEN NEW.Resto = 1 "
                  "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    const InstalmentRun run = bookInstalments(*ledger, QDate(2005, 3, 20));
    ASSERT_TRUE(run.failure);
    EXPECT_EQ(run.booked.size(), 1u);
    EXPECT_EQ(bookedDates(*ledger), QStringList{"15/01/2005"});
    EXPECT_EQ(column(*ledger, tables::TabellaDate, "LDate"), QStringList{"01/05"});
    EXPECT_EQ(rateRows(*ledger), QStringList({"15/02/2005 2", "10/01/05 1"}));
    EXPECT_EQ(ledger->records.size(), 1u);
    // Both rate rows are still seen by the cursor after the rollback.
    EXPECT_EQ(ledger->rate->recordCount(), 2);
}

// A two-digit year maps to 2005 for "05" but to 1935 for "35". Day and month must each have two
// digits and be in range, separated by slashes, and the year must be all digits.
TEST(InstalmentDates, ReadsBothYearFormsAndRefusesOtherTexts) {
    EXPECT_EQ(parseInstalmentDate("31/01/05"), (InstalmentDate{31, 1, 2005}));
    EXPECT_EQ(parseInstalmentDate("31/01/35"), (InstalmentDate{31, 1, 1935}));
    EXPECT_EQ(parseInstalmentDate("05/11/2030"), (InstalmentDate{5, 11, 2030}));
    for (const char* bad :
         {"", "1/1/2005", "32/01/05", "10/13/05", "00/01/05", "10-01-05", "10/01/2O05"})
        EXPECT_FALSE(parseInstalmentDate(bad)) << bad;
    // text() writes an impossible day back unchanged, while bookingDate() moves it to the month's
    // last day. 2100 is not a leap year, so that day is 28.
    EXPECT_EQ((InstalmentDate{31, 2, 2005}).text(), "31/02/2005");
    EXPECT_EQ((InstalmentDate{31, 2, 2100}).bookingDate(), QDate(2100, 2, 28));
}

} // namespace
} // namespace spesario::testing
