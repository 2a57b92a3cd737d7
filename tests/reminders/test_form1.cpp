/*
 * Tests the program's start and its main window, Form1. It covers the first use of a new home
 * folder, a database that is gone or unusable, the due window at start, the check, dates given to
 * notes, the three views, row selection, kept column widths, the autostart entry and the start
 * password. Start is the shared fixture: start() builds the main form into form and reports
 * whether the program went on. makeForm1 is called directly where the start must fail. The
 * fixture's day is 21 April 2025, as the window title shows.
 */
#include "form1fixture.h"

#include "autostart.h"
#include "calendarview.h"
#include "startup.h"

#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>

namespace scadella::test {
namespace {

using Start = ScadellaTest;

TEST_F(Start, AFreshHomeGetsTheSuppliedDatabaseWithTheAddedTables) {
    // On a fresh home the supplied database is copied to databasePath, its path is kept in
    // settings and the calendar and login tables are added, all without a message.
    ASSERT_TRUE(start());
    EXPECT_TRUE(ws.messages().empty());
    EXPECT_TRUE(QFile::exists(databasePath()));
    EXPECT_EQ(settings->value(QStringLiteral("Settings"), QStringLiteral("Database")),
              databasePath());
    EXPECT_TRUE(state().reminders->calendarSet && state().reminders->loginSet);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Scadella  -  ( lunedì 21 aprile 2025 )"));
    // With an empty database, position and count read 0, printing and the check are off, adding is
    // on, and only the add-password entry is shown.
    EXPECT_EQ(panel1(2), "0");
    EXPECT_EQ(panel1(4), "0");
    EXPECT_FALSE(act("mnuFileStampa")->isEnabled());
    EXPECT_FALSE(key("verifica")->isEnabled());
    EXPECT_TRUE(key("aggiungi")->isEnabled());
    EXPECT_TRUE(act("mnuFileAggiungiPassword")->isVisible());
    EXPECT_FALSE(act("mnuFileCambiaPassword")->isVisible());
    EXPECT_EQ(due(), nullptr);
    EXPECT_EQ(state().editorDefaultDate, today);

    // The next start finds it and copies nothing.
    form->close();
    form.reset();
    // The template path now points at nothing, so a clean second start proves that the copied file
    // is reused.
    places.templatePath = dir.filePath(QStringLiteral("nessun-modello.mdb"));
    ASSERT_TRUE(start());
    EXPECT_TRUE(ws.messages().empty());
}

TEST_F(Start, AMissingDatabaseIsToldAndTheProgramEnds) {
    settings->setValue(QStringLiteral("Settings"), QStringLiteral("Database"),
                       dir.filePath(QStringLiteral("spostato.mdb")));
    // A configured path with no file makes makeForm1 return null after one exclamation naming the
    // path, and no file is created there.
    EXPECT_EQ(makeForm1(ws, *settings, places), nullptr);
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text,
              QStringLiteral("Il database ") + dir.filePath(QStringLiteral("spostato.mdb")) +
                  QStringLiteral(" è stato spostato o eliminato, oppure sono stati rimossi i "
                                 "driver database. Impossibile continuare."));
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Exclamation);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("spostato.mdb"))));

    // A file that is there but not usable gets the same message and its cause.
    ws.clearMessages();
    const QString text = dir.filePath(QStringLiteral("testo.mdb"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("appunti");
    f.close();
    settings->setValue(QStringLiteral("Settings"), QStringLiteral("Database"), text);
    // A plain text file under a database name fails the same way. The message starts alike and has
    // a second line for the cause.
    EXPECT_EQ(makeForm1(ws, *settings, places), nullptr);
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_TRUE(ws.messages()[0].text.startsWith(QStringLiteral("Il database ") + text));
    EXPECT_TRUE(ws.messages()[0].text.contains(QLatin1Char('\n')));
}

TEST_F(Start, TheDeadlinesDueTodayAndBeforeOpenTheDueWindow) {
    // Against 21 April 2025 only Ieri and Oggi are due, so both counts read 2. Ieri is shown
    // first, with the long date form and its third field. It is the second record, hence position
    // 2, while panel 4 counts all four.
    seed({{"22/04/2025", "Domani", "a"},
          {"20/04/2025", "Ieri", "b"},
          {"21/04/2025", "Oggi", "c"},
          {"30/04/2031", "Lontano", "d"}});
    ASSERT_TRUE(start());
    ASSERT_NE(due(), nullptr);
    EXPECT_TRUE(due()->isVisible());
    EXPECT_EQ(due()->windowTitle(), QStringLiteral("Scadenze in corso..."));
    EXPECT_EQ(dueText("Label5"), "2");
    EXPECT_EQ(dueText("Label3"), "2");
    EXPECT_EQ(dueText("Text1"), QStringLiteral("domenica 20 aprile 2025"));
    EXPECT_EQ(dueText("Text2"), "Ieri");
    EXPECT_EQ(dueText("Text3"), "b");
    EXPECT_EQ(panel1(2), "2");
    EXPECT_EQ(panel1(4), "4");
    EXPECT_EQ(state().deadlineMode, deadline::Due);
    EXPECT_TRUE(state().dueBlinking);
    EXPECT_TRUE(ws.messages().empty());

    // While the window holds a deadline the views and the check stay as they are.
    act("mnuScadellaAppunti")->trigger();
    EXPECT_EQ(form->view(), Form1::View::Deadlines);
    EXPECT_TRUE(key("scadenze")->isChecked());
    EXPECT_FALSE(key("appunti")->isChecked());
    act("mnuScadenzeVerifica")->trigger();
    EXPECT_EQ(dueText("Text2"), "Ieri");
    act("mnuRecordAggiungiModifica")->trigger();
    EXPECT_EQ(form->editor(), nullptr);
}

TEST_F(Start, WithNothingDueTheFirstDeadlineIsCurrentAndVerificaSaysSo) {
    seed({{"22/04/2025", "Domani", "a"}, {"01/05/2025", "Maggio", "b"}});
    ASSERT_TRUE(start());
    EXPECT_EQ(due(), nullptr);
    // With nothing due no window opens, and the first record is current.
    EXPECT_EQ(panel1(2), "1");
    EXPECT_EQ(panel1(4), "2");
    EXPECT_TRUE(key("verifica")->isEnabled());
    EXPECT_TRUE(ws.messages().empty());

    // Checking with nothing due gives one information message and leaves the cursor on record 1.
    act("mnuScadenzeVerifica")->trigger();
    ASSERT_EQ(ws.messages().size(), 1u);
    EXPECT_EQ(ws.messages()[0].text, QStringLiteral("Nessuna scadenza in corso."));
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Information);
    EXPECT_EQ(panel1(2), "1");

    // A day later the first one has come due; Verifica shows its date as stored.
    ws.setNow(QDateTime(today.addDays(1), QTime(9, 0)));
    // The clock moves to 22 April, so Domani becomes due. A check from the main form shows its
    // date as stored, not spelled out.
    act("mnuScadenzeVerifica")->trigger();
    ASSERT_NE(due(), nullptr);
    EXPECT_EQ(dueText("Text1"), "22/04/2025");
    EXPECT_EQ(dueText("Label5"), "1");
}

TEST_F(Start, NotesWithoutADateAreGivenTodaysAndTheListsAreOrderedByDate) {
    seed({{"03/03/2026", "Marzo", "a"},
          {"01/01/2030", "Dopo il 2029", "b"},
          {"20/12/2025", "Dicembre", "c"}},
         {{"Una nota", "non è una data"}, {"Vecchia", "02/01/2006"}});
    // The second list seeds notes. The note whose date text is not a date is given the day, stored
    // as 21/04/2025.
    ASSERT_TRUE(start());
    // Deadlines are listed by date with day, subject and third field, and notes by date with day
    // and text, so the 2006 note comes first.
    EXPECT_EQ(listed(form->listView1()),
              (QStringList{"20 dicembre 2025|Dicembre|c", "3 marzo 2026|Marzo|a",
                           "1 gennaio 2030|Dopo il 2029|b"}));
    act("mnuScadellaAppunti")->trigger();
    EXPECT_EQ(form->view(), Form1::View::Notes);
    EXPECT_EQ(listed(form->listView2()),
              (QStringList{"2 gennaio 2006|Vecchia", "21 aprile 2025|Una nota"}));
    // In the notes view the first note in table order is current, at position 1 of 2.
    EXPECT_EQ(panel2(2), "1");
    EXPECT_EQ(panel2(4), "2");
    EXPECT_EQ(testing::rowsOf(*state().reminders->db, tables::Appunti)[0][1], "21/04/2025");
}

TEST_F(Start, EachViewShowsItsListItsMenusAndItsButtons) {
    seed({{"01/05/2025", "Maggio", "b"}});
    ASSERT_TRUE(start());
    // Looks the name up first as a toolbar button and otherwise as an action, since the separator
    // is a named action rather than a button.
    const auto visible = [&](const char* k) {
        QAction* a = form->toolbarAction(QString::fromLatin1(k));
        return (a ? a : act(k))->isVisible(); // the separator is named, not a button
    };
    // The deadlines view shows its list, its status bar, the check button and the Scadenze menu.
    // It hides the calendar, the Oggi button and the Calendario menu.
    EXPECT_TRUE(form->listView1()->isVisible());
    EXPECT_TRUE(form->statusBar1()->isVisible());
    EXPECT_FALSE(form->calendar()->isVisible());
    EXPECT_TRUE(visible("verifica"));
    EXPECT_FALSE(visible("oggi"));
    const auto menuShown = [&](const char* name) {
        return form->findChild<QMenu*>(QString::fromLatin1(name))->menuAction()->isVisible();
    };
    EXPECT_TRUE(menuShown("mnuScadenze"));
    EXPECT_FALSE(menuShown("mnuCalendario"));

    // The calendar view swaps them: the calendar, Oggi, Elenco and the separator are shown, while
    // the list, status bar, check and Scadenze menu are hidden. Only its own button is pressed.
    key("calendario")->trigger();
    EXPECT_EQ(form->view(), Form1::View::Calendar);
    EXPECT_TRUE(form->calendar()->isVisible());
    EXPECT_FALSE(form->listView1()->isVisible());
    EXPECT_FALSE(form->statusBar1()->isVisible());
    EXPECT_TRUE(key("calendario")->isChecked());
    EXPECT_FALSE(key("scadenze")->isChecked());
    EXPECT_TRUE(visible("oggi") && visible("elenco") && visible("separatore"));
    EXPECT_FALSE(visible("verifica"));
    EXPECT_FALSE(menuShown("mnuScadenze"));
    EXPECT_TRUE(menuShown("mnuCalendario"));

    // The notes view shows its own list and status bar and none of the calendar or check buttons.
    key("appunti")->trigger();
    EXPECT_TRUE(form->listView2()->isVisible() && form->statusBar2()->isVisible());
    EXPECT_FALSE(visible("oggi") || visible("elenco") || visible("separatore") ||
                 visible("verifica"));
    // Pressing the shown view's button keeps it pressed.
    key("appunti")->trigger();
    EXPECT_TRUE(key("appunti")->isChecked());

    // Back in the deadlines view, the cursor is again on record 1.
    key("scadenze")->trigger();
    EXPECT_TRUE(form->listView1()->isVisible());
    EXPECT_EQ(panel1(2), "1");
}

TEST_F(Start, ClickingARowSelectsItsRecordAndADoubleClickEditsIt) {
    seed({{"01/06/2025", "Giugno", "a"}, {"01/05/2025", "Maggio", "b"}});
    ASSERT_TRUE(start());
    QTreeView* list = form->listView1();
    // The list is ordered by date, so row 1 is Giugno even though it is the first record. Its
    // position is therefore 1, while row 0, Maggio, is 2.
    const QModelIndex second = list->model()->index(1, 1); // Giugno, the first record
    form->SelezionaRigaScadenze(second);
    EXPECT_EQ(panel1(2), "1");
    form->SelezionaRigaScadenze(list->model()->index(0, 0));
    EXPECT_EQ(panel1(2), "2");
    // Selecting leaves no busy state pending.
    EXPECT_EQ(ws.busyDepth(), 0);

    // A double click opens the editor on the clicked record, at position 1.
    emit list->doubleClicked(second);
    ASSERT_NE(form->editor(), nullptr);
    EXPECT_EQ(form->editor()->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), "Giugno");
    EXPECT_EQ(form->editor()->statusBar()->text(2), "1");
}

TEST_F(Start, TheColumnWidthsAreKeptAndAddingNeedsADayInTheCalendar) {
    seed({});
    // Widths are kept in settings in twips, so Oggetto 3000 is converted to pixels and applied to
    // column 1.
    settings->setValue(QStringLiteral("Settings"), QStringLiteral("Oggetto"),
                       QStringLiteral("3000"));
    ASSERT_TRUE(start());
    EXPECT_EQ(form->listView1()->columnWidth(1), kit::ui::twipsToPixels(3000, form.get()));
    form->listView1()->setColumnWidth(0, kit::ui::twipsToPixels(1500, form.get()));

    key("calendario")->trigger();
    // After moving to the next month no day is selected, so adding gives an information message
    // asking for one.
    form->calendar()->nextMonth();
    act("mnuRecordAggiungiModifica")->trigger();
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Selezionare il giorno desiderato per aggiungere o "
                                         "modificare un record.")});
    EXPECT_EQ(ws.messages()[0].icon, kit::ui::Icon::Information);

    // Closing writes both widths back in twips: 1500 for the resized Scadenza column and the
    // unchanged 3000.
    form->close();
    EXPECT_EQ(settings->number(QStringLiteral("Settings"), QStringLiteral("Scadenza")), 1500.0);
    EXPECT_EQ(settings->number(QStringLiteral("Settings"), QStringLiteral("Oggetto")), 3000.0);
}

TEST_F(Start, TheAutostartItemWritesAndRemovesTheEntry) {
    ASSERT_TRUE(start());
    QAction* item = act("mnuFileAvvioAutomatico");
    EXPECT_FALSE(item->isChecked());
    // Checking the item writes an entry file whose Exec line is the program path.
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    const AutostartEntry entry(places.autostartFolder, places.programPath);
    ASSERT_TRUE(QFile::exists(entry.filePath()));
    QFile file(entry.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Exec=/opt/scadella/bin/scadella\n"));
    file.close();

    // The item follows the entry from one start to the next.
    form->close();
    form.reset();
    // At the next start the item is checked because the entry exists. Unchecking it removes the
    // file, and the whole test passes without messages.
    ASSERT_TRUE(start());
    EXPECT_TRUE(act("mnuFileAvvioAutomatico")->isChecked());
    act("mnuFileAvvioAutomatico")->trigger();
    EXPECT_FALSE(QFile::exists(entry.filePath()));
    EXPECT_TRUE(ws.messages().empty());
}

// The password comes before anything else at start; "Annulla" ends the program untouched.
TEST_F(Start, APasswordIsAskedAtTheNextStartAndCancelEndsIt) {
    ASSERT_TRUE(start());
    // Adding a password first asks a question, answered Yes, and then shows frmLoginNuova, where
    // the two boxes are filled alike and confirmed. Afterwards the menu offers changing the
    // password instead of adding one.
    ws.queueAnswer(kit::ui::Answer::Yes);
    ws.queueModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmLoginNuova");
        d.findChild<QLineEdit*>("txtPassword1")->setText("Scad");
        d.findChild<QLineEdit*>("txtPassword2")->setText("Scad");
        d.findChild<QPushButton*>("cmdOK")->click();
        return d.result();
    });
    act("mnuFileAggiungiPassword")->trigger();
    EXPECT_TRUE(act("mnuFileCambiaPassword")->isVisible());
    EXPECT_FALSE(act("mnuFileAggiungiPassword")->isVisible());
    form->close();
    form.reset();

    QFile file(databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // At the next start the check dialog comes first. Annulla makes start fail without login and
    // leaves the file byte for byte as it was.
    ws.queueModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frmLoginVerifica");
        d.findChild<QPushButton*>("cmdCancel")->click();
        return d.result();
    });
    EXPECT_FALSE(start());
    EXPECT_FALSE(state().loginPassed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    form.reset();

    // With the right password the start goes on, and every queued answer and dialog has been used.
    ws.queueModal([](QDialog& d) {
        d.findChild<QLineEdit*>("txtPassword")->setText("Scad");
        d.findChild<QPushButton*>("cmdOK")->click();
        return d.result();
    });
    ASSERT_TRUE(start());
    EXPECT_TRUE(state().loginPassed);
    EXPECT_TRUE(act("mnuFileCambiaPassword")->isVisible());
    EXPECT_TRUE(ws.unanswered().isEmpty()) << ws.unanswered().join(u'\n').toStdString();
}

} // namespace
} // namespace scadella::test
