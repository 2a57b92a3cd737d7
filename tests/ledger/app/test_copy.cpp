/*
 * Tests the copy commands of the frame: copying the listed records into an existing ledger or into
 * a new one, and saving a whole copy of the open file under a new name. openYear opens a
 * four-record ledger and lists the current year, so three records take part; makeTarget builds the
 * other ledger and copiedRecords reads its 2005 rows back. A target's password goes through the
 * login dialog, or a replacement check, while the frame's loginTargetIsCopy flag is set. A refused
 * target or an existing name leaves that file unchanged.
 */
#include "framefixture.h"

#include "form1.h"

#include "calc/recordtablemodel.h"
#include "db/tablehelpers.h"
#include "db/userpassword.h"
#include "widgets/login.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace spesario::test {
namespace {

using kit::widgets::frmLoginVerifica;
using testing::contents;

// Finds the line edit by object name and sets its text from UTF-8.
void type(QDialog& d, const char* box, const char* text) {
    d.findChild<QLineEdit*>(QString::fromLatin1(box))->setText(QString::fromUtf8(text));
}
// Clicks the push button found by object name, which runs its handler at once.
void press(QDialog& d, const char* button) {
    d.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

// Today is 15 August 2005 in the scripted window layer: the year lists three of the four records.
class CopyTest : public FrameTest {
protected:
    void openYear() {
        settings->setValue("Settings", "Finestra", "False");
        start();
        // The 1999 record falls outside the year, so three records are listed.
        openThroughMenu(
            makeLedger("conti.mdb", {{"20/07/2005", "Casa", "Affitto", "x", "0", "500,1234"},
                                     {"15/08/2005", "Lavoro", "Stipendio", "x", "1000", "0"},
                                     {"31/08/2005", "Casa", "Luce", "x", "0", "50"},
                                     {"10/12/1999", "Auto", "Olio", "x", "0", "10"}}));
        ASSERT_TRUE(frame->state().databaseOpen);
        // The year period is set before the general table is shown, so the copy works on the
        // listed rows.
        act("mnuCalcolaPeriodoCalcoloAnno")->trigger();
        act("mnuVisualizzaGenerale")->trigger();
        ASSERT_TRUE(act("mnuCopia")->isEnabled());
    }
    // Another ledger with one record, and a user password when one is given.
    QString makeTarget(const QString& name, const QString& password = {}) {
        const QString p = path(name);
        // The target holds its own 2004 record, so copiedRecords, which keeps only 2005 dates,
        // sees just what the copy added.
        auto made = createLedger(p, testing::testKey());
        EXPECT_TRUE(made.ok());
        testing::addTyped(*made.value(), {"01/01/2004", "Casa", "Pane", "x", "", "1"});
        if (!password.isEmpty()) {
            // A row in the login table is the user password the copy must ask for.
            EXPECT_TRUE(kit::db::addRow(*made.value()->login, {{"Login", password}}).ok());
        }
        return p;
    }
    QStringList copiedRecords(const QString& file) {
        auto opened = openLedger(file, testing::testKey());
        EXPECT_TRUE(opened.ok());
        return opened ? testing::query(*opened.value(),
                                       "SELECT Data, Categoria, Uscite FROM TabellaGenerale "
                                       "WHERE Data LIKE '%2005' ORDER BY rowid")
                      : QStringList();
    }
    // Uscite comes back as a raw integer with four decimals: "500,1234" is stored as 5001234 and
    // "50" as 500000.
    const QStringList yearRecords{"20/07/2005 Casa 5001234", "15/08/2005 Lavoro 0",
                                  "31/08/2005 Casa 500000"};
};

TEST_F(CopyTest, ATargetWithAPasswordIsWrittenOnlyWhenTheUserGivesIt) {
    openYear();
    const QString target = makeTarget("protetto.mdb", "Segreto");
    // Snapshot of the target, so a cancelled copy can be shown to write nothing.
    const QStringList before = contents(target);

    // "Annulla" in the target's password window gives the copy up and writes nothing.
    onModal<frmLoginVerifica>([this](frmLoginVerifica& d) {
        // The flag tells the login dialog it is checking the copy target, not the open file.
        EXPECT_TRUE(frame->state().loginTargetIsCopy);
        press(d, "cmdCancel");
    });
    ws.queueFile(target);
    act("mnuCopia")->trigger();
    // The flag is cleared again after the cancelled copy.
    EXPECT_FALSE(frame->state().loginTargetIsCopy);
    EXPECT_EQ(contents(target), before);
    EXPECT_TRUE(ws.messages().empty());

    // Another case is refused like any wrong password; the right one lets the copy go on.
    onModal<frmLoginVerifica>([this](frmLoginVerifica& d) {
        type(d, "txtPassword", "segreto");
        press(d, "cmdOK");
        // The password is case sensitive: the lower-case attempt gets the retry message and the
        // dialog stays open for the next try.
        EXPECT_EQ(ws.messages().back().text, "Password non valida. Riprovare.");
        type(d, "txtPassword", "Segreto");
        press(d, "cmdOK");
    });
    ws.queueFile(target);
    act("mnuCopia")->trigger();
    EXPECT_FALSE(frame->state().loginTargetIsCopy);
    EXPECT_EQ(copiedRecords(target), yearRecords);
    // Two messages: the retry warning and the report of the finished copy.
    ASSERT_EQ(ws.messages().size(), 2u);
    EXPECT_EQ(ws.messages()[1].text,
              "I record sono stati copiati nel database:\n" + target + "\nRecord copiati: 3");
    EXPECT_EQ(ws.messages()[1].icon, kit::ui::Icon::Information);
    // lastDialogPath now holds the target that was chosen.
    EXPECT_EQ(frame->state().lastDialogPath, target);

    // A replacement check sees the flag set and is asked instead of the window.
    int asked = 0;
    // Returning false refuses the password, so nothing is written; the counter shows the
    // replacement ran once in place of the dialog.
    frame->setTargetPasswordCheck([&](kit::db::Table&) {
        ++asked;
        EXPECT_TRUE(frame->state().loginTargetIsCopy);
        return false;
    });
    const QStringList copied = contents(target);
    ws.queueFile(target);
    act("mnuCopia")->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(contents(target), copied);
}

TEST_F(CopyTest, ATargetWithoutPasswordAndTheOpenFileItself) {
    openYear();
    const QString target = makeTarget("libero.mdb");
    ws.queueFile(target);
    act("mnuCopia")->trigger();
    EXPECT_EQ(copiedRecords(target), yearRecords);
    auto opened = openLedger(target, testing::testKey());
    ASSERT_TRUE(opened.ok());
    // The target's own Casa is not added twice.
    EXPECT_EQ(categoryNames(*opened.value()).value(), QStringList({"Casa", "Lavoro"}));
    opened.value().reset();

    ws.clearMessages();
    // Choosing the open file itself as target ends the copy without any message.
    ws.queueFile(frame->state().currentDatabasePath);
    act("mnuCopia")->trigger();
    EXPECT_TRUE(ws.messages().empty());

    // A file that is not a ledger is refused and left as it was.
    const QString foreign = path("testo.mdb");
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("non un database");
    f.close();
    ws.queueFile(foreign);
    act("mnuCopia")->trigger();
    ASSERT_EQ(ws.messages().size(), 1u);
    // Only the start is compared, because a second line with the cause follows.
    EXPECT_TRUE(
        ws.messages()[0].text.startsWith("Impossibile utilizzare " + foreign + " con Spesario."));
    EXPECT_EQ(bytesOf(foreign), QByteArray("non un database"));
}

TEST_F(CopyTest, ANewLedgerGetsTheRecordsWithTheirListsAndKeys) {
    openYear();
    const QString target = path("nuovo.mdb");
    // Given without extension, the name gets ".mdb" added, as the message shows.
    ws.queueFile(path("nuovo"));
    act("mnuCopiaNuovo")->trigger();
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text,
              "I record sono stati copiati nel nuovo database:\n" + target + "\nRecord copiati: 3");
    auto opened = openLedger(target, testing::testKey());
    ASSERT_TRUE(opened.ok());
    const Ledger& l = *opened.value();
    // The new ledger is at the current schema and has no password, and its lists come from the
    // copied records: each category and article once, months 07/05 and 08/05, year 05; month 7
    // gives quarter (7-1)/3+1 = 3 and semester (7-1)/6+1 = 2.
    EXPECT_FALSE(needsUpgrade(l));
    EXPECT_EQ(l.login->recordCount(), 0);
    EXPECT_EQ(categoryNames(l).value(), QStringList({"Casa", "Lavoro"}));
    EXPECT_EQ(articleNames(l).value(), QStringList({"Affitto", "Stipendio", "Luce"}));
    EXPECT_EQ(testing::column(l, tables::TabellaDate, "LDate"), QStringList({"07/05", "08/05"}));
    EXPECT_EQ(testing::column(l, tables::TabellaAnni, "LAnni"), QStringList{"05"});
    EXPECT_EQ(testing::column(l, tables::TabellaTrimestre, "Trimestre"), QStringList{"3 tri 05"});
    EXPECT_EQ(testing::column(l, tables::TabellaSemestre, "Semestre"), QStringList{"2 sem 05"});
    opened.value().reset();
    EXPECT_EQ(copiedRecords(target), yearRecords);

    // A name that exists is refused and the file is left alone.
    ws.clearMessages();
    const QStringList before = contents(target);
    // The refusal names the file only by its file name.
    ws.queueFile(target);
    act("mnuCopiaNuovo")->trigger();
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text,
              "Un database con il nome 'nuovo.mdb' esiste gia. Utilizzare un'altro nome.");
    EXPECT_EQ(contents(target), before);
    // The open ledger goes on working.
    act("mnuVisualizzaGenerale")->trigger();
    EXPECT_EQ(frame->recordTable()->model()->rowCount(), 3);
}

TEST_F(CopyTest, CopiaConNomeWritesAWholeCopyAndKeepsTheLedgerOpen) {
    start();
    // The source has a password, so opening it runs the login dialog handled here.
    const QString source = makeTarget("fonte.mdb", "Segreto");
    onModal<frmLoginVerifica>([](frmLoginVerifica& d) {
        type(d, "txtPassword", "Segreto");
        press(d, "cmdOK");
    });
    openThroughMenu(source);
    ASSERT_TRUE(frame->state().databaseOpen);
    const QString copy = path("copia.mdb");
    ws.queueFile(copy);
    // With an unused name the save writes a copy and leaves the source as the open ledger.
    act("mnuFileSalva")->trigger();
    EXPECT_TRUE(ws.messages().empty());
    EXPECT_TRUE(frame->state().databaseOpen);
    EXPECT_EQ(frame->state().currentDatabasePath, source);
    auto opened = openLedger(copy, testing::testKey());
    ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
    // The copy keeps the login row, so the same password checks out on it.
    EXPECT_TRUE(kit::db::checkPassword(*opened.value()->login, "Segreto").valueOr(false));
    opened.value().reset();
    EXPECT_EQ(testing::integrity(copy), "ok");

    // The open file still takes writes, and the copy does not follow them.
    Ledger& open = *frame->state().ledger;
    // After a new record the open file holds two, while the copy still holds its single record.
    ASSERT_TRUE(AggiungiDato(open, testing::record("01/02/2005")).ok());
    EXPECT_EQ(open.generale->recordCount(), 2);
    EXPECT_EQ(testing::query(*openLedger(copy, testing::testKey()).value(),
                             "SELECT count(*) FROM TabellaGenerale"),
              QStringList{"1"});

    // Never over an existing file.
    const QByteArray old = bytesOf(copy);
    // Saving again under the same name is refused with one message and the copy's bytes stay as
    // they were.
    ws.queueFile(copy);
    act("mnuFileSalva")->trigger();
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text,
              "Un database con il nome 'copia.mdb' esiste gia. Utilizzare un'altro nome.");
    EXPECT_EQ(bytesOf(copy), old);
}

} // namespace
} // namespace spesario::test
