// The user password at the ledger's opening, and the instalments booked when a ledger opens.

#include "framefixture.h"

#include "dialrisultati.h"
#include "form1.h"

#include "calc/recordtablemodel.h"
#include "db/userpassword.h"
#include "widgets/login.h"

#include <QLineEdit>
#include <QPushButton>

namespace spesario::test {
namespace {

using kit::widgets::frmLoginCambia;
using kit::widgets::frmLoginNuova;
using kit::widgets::frmLoginVerifica;

// Finds the box by object name and sets its whole text at once from UTF-8, so only the final value
// matters.
void type(QDialog& d, const char* box, const char* text) {
    d.findChild<QLineEdit*>(QString::fromLatin1(box))->setText(QString::fromUtf8(text));
}
// click() emits clicked synchronously, so the dialog's handler has run by the time press returns.
void press(QDialog& d, const char* button) {
    d.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

class LedgerLogin : public FrameTest {
protected:
    // Exactly one of the two items is visible: "add" when the open ledger has no password and
    // "change" when it has one.
    void expectPasswordItems(bool hasPassword) {
        EXPECT_EQ(act("mnuFileAggiungiPassword")->isVisible(), !hasPassword);
        EXPECT_EQ(act("mnuFileCambiaPassword")->isVisible(), hasPassword);
    }
};

TEST_F(LedgerLogin, APasswordIsAskedAtEveryOpeningUntilItIsRemoved) {
    const QString file = makeLedger("conti.mdb");
    start();
    openThroughMenu(file);
    expectPasswordItems(false);
    // Registered before the menu action that shows the dialog; both boxes get the same text before
    // OK.
    onModal<frmLoginNuova>([](frmLoginNuova& d) {
        type(d, "txtPassword1", "Segreto");
        type(d, "txtPassword2", "Segreto");
        press(d, "cmdOK");
    });
    act("mnuFileAggiungiPassword")->trigger();
    expectPasswordItems(true);
    EXPECT_TRUE(frame->state().loginPassed);
    // Closing the ledger in the frame first, then opening the file directly, lets the test read
    // the stored login row.
    act("mnuFileChiudi")->trigger();
    {
        auto ledger = openLedger(file, testing::testKey());
        ASSERT_TRUE(ledger.ok());
        const QStringList stored = testing::column(**ledger, tables::TabellaLogin, "Login");
        ASSERT_EQ(stored.size(), 1);
        // The single stored value is in password-hash form and does not contain the plain text.
        EXPECT_TRUE(kit::db::isPasswordHash(stored[0].toUtf8()));
        EXPECT_FALSE(stored[0].contains("Segreto"));
    }

    // "Annulla" leaves the file closed and exactly as it was.
    const QByteArray before = bytesOf(file);
    onModal<frmLoginVerifica>([](frmLoginVerifica& d) { press(d, "cmdCancel"); });
    openThroughMenu(file);
    EXPECT_FALSE(frame->state().databaseOpen);
    EXPECT_FALSE(frame->state().loginPassed);
    EXPECT_EQ(panel2(1), "Nessun database aperto");
    EXPECT_EQ(bytesOf(file), before);

    // Another case is refused like any wrong password; the right one opens.
    onModal<frmLoginVerifica>([this](frmLoginVerifica& d) {
        // Lower case is refused with a message and the dialog stays open, so the same callback can
        // retry with the right text.
        type(d, "txtPassword", "segreto");
        press(d, "cmdOK");
        EXPECT_EQ(ws.messages().back().text, "Password non valida. Riprovare.");
        EXPECT_TRUE(d.isVisible());
        type(d, "txtPassword", "Segreto");
        press(d, "cmdOK");
    });
    openThroughMenu(file);
    ASSERT_TRUE(frame->state().databaseOpen);
    expectPasswordItems(true);

    // The queued Yes is consumed by a question raised while the change dialog handles Command1;
    // afterwards the add item shows again, so the password is gone.
    ws.queueAnswer(kit::ui::Answer::Yes);
    onModal<frmLoginCambia>([](frmLoginCambia& d) { press(d, "Command1"); });
    act("mnuFileCambiaPassword")->trigger();
    expectPasswordItems(false);
    act("mnuFileChiudi")->trigger();
    // The modal count taken before reopening; an equal count afterwards proves no login dialog was
    // shown.
    const int asked = ws.modalCount();
    openThroughMenu(file);
    EXPECT_TRUE(frame->state().databaseOpen);
    EXPECT_EQ(ws.modalCount(), asked);
    // unanswered lists questions asked without a queued answer; they are printed on failure.
    EXPECT_TRUE(ws.unanswered().isEmpty()) << ws.unanswered().join(u'\n').toStdString();
}

// An older file without TabellaLogin has no password: it opens, gains the table, asks nothing.
TEST_F(LedgerLogin, AnOlderFileWithoutThePasswordTableOpensAndGainsIt) {
    const QString file = path("vecchio.mdb");
    testing::writeOlderLedger(file, {});
    start();
    openThroughMenu(file);
    ASSERT_TRUE(frame->state().databaseOpen);
    // A count of zero covers both the login dialog and any other modal window.
    EXPECT_EQ(ws.modalCount(), 0);
    expectPasswordItems(false);
    ASSERT_NE(frame->state().ledger->login, nullptr);
}

// prossima is the date given to the instalment record and resto the count written into rata.resto;
// message and dates are the expected message and the Data column after opening.
struct BookingCase {
    const char* prossima;
    int resto;
    const char* message;
    QStringList dates;
};

class LedgerInstalments : public FrameTest, public ::testing::WithParamInterface<BookingCase> {};

TEST_P(LedgerInstalments, AreBookedAtOpeningWithTheirMessage) {
    const BookingCase& c = GetParam();
    const QString file = makeLedger("rate.mdb");
    {
        auto ledger = openLedger(file, testing::testKey());
        ASSERT_TRUE(ledger.ok());
        // The instalment is written through a directly opened ledger before the frame starts, so
        // booking happens only at the frame's opening.
        NormalisedRecord rata = testing::record(QString::fromLatin1(c.prossima), "Mutuo");
        rata.uscite = testing::amount(450);
        rata.resto = std::int16_t(c.resto);
        ASSERT_TRUE(addInstalment(**ledger, rata).ok());
    }
    // Fixing the clock at 31/03/2005 makes the number booked deterministic: from 31/01/2005 with
    // resto 3 the month-ends 31/01, 28/02 and 31/03 are booked; from 31/03/2005 with resto 2 only
    // 31/03 is booked by that day.
    ws.setNow(QDateTime(QDate(2005, 3, 31), QTime(9, 0)));
    start();
    // The results window shown after the opening is accepted so the test can go on.
    onModal<DialRisultati>([](DialRisultati& d) { d.accept(); });
    openThroughMenu(file);
    ASSERT_TRUE(frame->state().databaseOpen);
    ASSERT_EQ(messageTexts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(ws.messages().back().icon, kit::ui::Icon::Information);
    EXPECT_EQ(testing::column(*frame->state().ledger, tables::TabellaGenerale, "Data"), c.dates);
    // Records in memory, panel 7 and the table rows all equal the number of booked dates.
    EXPECT_EQ(frame->state().ledger->records.size(), std::size_t(c.dates.size()));
    EXPECT_EQ(panel2(7), QString::number(c.dates.size()));
    // The general view replaced the list of the new instalments.
    EXPECT_EQ(frame->recordTable()->model()->rowCount(), c.dates.size());
    EXPECT_EQ(panel2(1), frame->state().calc.calcDescription);
    EXPECT_TRUE(act("mnuVisualizzaGenerale")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Opening, LedgerInstalments,
                         ::testing::Values(BookingCase{"31/01/2005",
                                                       3,
                                                       "Sono state aggiunte 3 nuove rate.",
                                                       {"31/01/2005", "28/02/2005", "31/03/2005"}},
                                           BookingCase{"31/03/2005",
                                                       2,
                                                       "E' stata aggiunta 1 nuova rata.",
                                                       {"31/03/2005"}}));

// An instalment dated 15/06/2005 is not yet due on 31/03/2005: nothing is booked, no message is
// shown, and the instalment table keeps its one row.
TEST_F(FrameTest, InstalmentsNotDueLeaveAnEmptyLedgerEmpty) {
    const QString file = makeLedger("vuoto.mdb");
    {
        auto ledger = openLedger(file, testing::testKey());
        ASSERT_TRUE(ledger.ok());
        NormalisedRecord rata = testing::record("15/06/2005", "Mutuo");
        rata.resto = 2;
        ASSERT_TRUE(addInstalment(**ledger, rata).ok());
    }
    ws.setNow(QDateTime(QDate(2005, 3, 31), QTime(9, 0)));
    start();
    openThroughMenu(file);
    ASSERT_TRUE(frame->state().databaseOpen);
    EXPECT_TRUE(ws.messages().empty());
    EXPECT_EQ(panel2(1), "Nessun record");
    EXPECT_EQ(frame->state().ledger->rate->recordCount(), 1);
}

} // namespace
} // namespace spesario::test
