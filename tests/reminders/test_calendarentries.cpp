/*
 * Drives the main window's calendar and the entries window opened from it, using the real reminder
 * file the fixture seeds. The tests cover four areas. The first is on which day new entries land
 * and how their text is shortened and capitalised. The second is that every way of leaving the
 * window asks about unsaved text and clears the entry mode. The third is how clicks and double
 * clicks in the day's list and in the list of all entries pick records and move the calendar. The
 * fourth is that the day's list and the full list are refilled after each write or deletion.
 */
#include "form1fixture.h"

#include "calendarview.h"
#include "dialelenco.h"
#include "rowsmodel.h"

#include "records/entries.h"
#include "widgets/dialappunti.h"

#include <QToolButton>

namespace scadella::test {
namespace {

using kit::ui::Answer;
using kit::widgets::DialAppunti;

class CalendarEntriesTest : public ScadellaTest {
protected:
    // Seeds the file before start, so the calendar view reads the given entries when it is first
    // shown.
    void openCalendar(const Pairs& entries = {}, const std::vector<Deadline>& deadlines = {}) {
        seed(deadlines, {}, entries);
        ASSERT_TRUE(start());
        act("mnuScadellaCalendario")->trigger();
        calendar = form->calendar();
        ASSERT_TRUE(calendar->isVisible());
    }
    // The day as a user picks it: its month drawn, then a click on its name.
    void pickDay(const QDate& day) {
        // Drawing the month first matters, because the day's name label only exists for the month
        // on show.
        calendar->showDay(day);
        QTest::mouseClick(calendar->nameLabel(day.day()), Qt::LeftButton);
        ASSERT_EQ(state().calendarDate, day);
    }
    DialAppunti* openWindow() {
        key("aggiungi")->trigger();
        DialAppunti* w = form->calendarEntriesWindow();
        EXPECT_NE(w, nullptr);
        return w;
    }
    QString shown(const char* label) const {
        return calendar->findChild<QLabel*>(QString::fromLatin1(label))->text();
    }
    // The month name and the year are separate labels, so joining them gives texts like "aprile
    // 2005" to compare.
    QString month() const { return shown("Label5") + QLatin1Char(' ') + shown("Label6"); }
    QStringList dayList() const { return listed(calendar->entryList()); }
    std::vector<QStringList> stored() const {
        return testing::rowsOf(*state().reminders->db, tables::Calendario);
    }
    bool framed(int day) const { return calendar->numberLabel(day)->frameShape() == QFrame::Box; }
    void clickRow(QTreeView* view, int row) {
        const QRect at = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
    }
    // The test's double click is the second click only, as a user's follows a first one.
    void doubleClickRow(QTreeView* view, int row) {
        const QRect at = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at.center());
    }

    // Set by openCalendar; every helper that uses it must run after it.
    CalendarView* calendar = nullptr;
};

// A new entry goes to the day Label1 showed at "Nuovo", though the user draws the next month
// before saving.
TEST_F(CalendarEntriesTest, ANewEntryStaysOnTheDayShownWhenItWasBegun) {
    openCalendar({{"02/03/2005", "Dentista"}});
    pickDay(QDate(2005, 3, 3));
    DialAppunti* w = openWindow();
    ASSERT_NE(w, nullptr);
    // The window opens on the table's first record, the entry of 2 March, while its title names
    // the picked day, 3 March.
    EXPECT_EQ(w->objectName(), "DialCalendario");
    EXPECT_EQ(w->windowTitle(), " Calendario - giovedì 3 marzo 2005");
    EXPECT_EQ(w->text()->toPlainText(), "Dentista");
    EXPECT_EQ(w->dateLabel()->text(), "mercoledì 2 marzo 2005");
    EXPECT_EQ(w->item(QStringLiteral("mnuRecordModifica"))->text(), "M&odifica");

    // Nuovo takes its date from the selected day at this moment and sets the entry mode to 1. The
    // month drawn later does not change that date.
    w->item(QStringLiteral("mnuRecordNuovo"))->trigger();
    EXPECT_EQ(state().calendarEntryMode, 1);
    EXPECT_EQ(w->dateLabel()->text(), "giovedì 3 marzo 2005");
    calendar->findChild<QToolButton*>(QStringLiteral("PMeseSuccessivo"))->click();
    EXPECT_EQ(month(), "aprile 2005");
    // The typed text has two leading blanks and a lower-case first letter; it is stored trimmed
    // and capitalised as "Visita medica".
    w->text()->setPlainText(QStringLiteral("  visita medica"));
    // While it is typed the views and printing stay put.
    act("mnuScadellaScadenze")->trigger();
    EXPECT_EQ(form->view(), Form1::View::Calendar);
    w->item(QStringLiteral("mnuRecordAggiorna"))->trigger();
    EXPECT_EQ(state().calendarEntryMode, 0);
    EXPECT_EQ(stored(), (std::vector<QStringList>{{"02/03/2005", "Dentista"},
                                                  {"03/03/2005", "Visita medica"}}));
    EXPECT_EQ(w->dateLabel()->text(), "giovedì 3 marzo 2005");
    // Status bar panel 2 shows the record's position and panel 4 the record count; the new row is
    // 2 of 2.
    EXPECT_EQ(w->statusBar()->text(2), "2");
    EXPECT_EQ(w->statusBar()->text(4), "2");

    // Closed with the day selected again, the day's list shows the entry.
    pickDay(QDate(2005, 3, 3));
    w->close();
    EXPECT_EQ(form->calendarEntriesWindow(), nullptr);
    // Closing refills the day's list for the day selected at that time.
    EXPECT_EQ(dayList(), QStringList{"Visita medica"});
    EXPECT_TRUE(ws.messages().empty());
}

TEST_F(CalendarEntriesTest, LongAndEmptyEntriesGetTheirMessages) {
    openCalendar();
    pickDay(QDate(2005, 3, 3));
    DialAppunti* w = openWindow();
    ASSERT_NE(w, nullptr);
    // The text below is 254 'a', then a four-byte character that is two UTF-16 units, then 44 'b',
    // which is 300 units in all.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    w->nuovo();
    w->text()->setPlainText(QString(254, u'a') + emoji + QString(44, u'b'));
    w->aggiorna();
    w->nuovo();
    w->text()->setPlainText(QString(300, u'c'));
    w->aggiorna();
    EXPECT_EQ(messageTexts(), QStringList(2, QStringLiteral("Attenzione. Massimo 250 caratteri.")));
    auto rows = stored();
    ASSERT_EQ(rows.size(), 2u);
    // The stored text is 254 units. Keeping 255 would end on the first half of the two-unit
    // character, so the cut falls before it.
    EXPECT_EQ(rows[0][1], "A" + QString(253, u'a')) << "no half of the character is stored";
    // 300 'c' keep 255 units, with the first letter capitalised. Both over-long texts get the same
    // 250-character message.
    EXPECT_EQ(rows[1][1], "C" + QString(254, u'c'));

    ws.clearMessages();
    w->nuovo();
    // Blank text is refused for a new record and for a change alike. Each refusal has its own
    // message, nothing is written, and the mode returns to 0.
    w->text()->setPlainText(QStringLiteral(" \n "));
    w->aggiorna();
    w->modifica();
    w->text()->clear();
    w->aggiorna();
    EXPECT_EQ(messageTexts(), (QStringList{"Record non valido. Non è stato inserito correttamente.",
                                           "Record non valido. Non è stato modificato "
                                           "correttamente."}));
    EXPECT_EQ(stored(), rows);
    EXPECT_EQ(state().calendarEntryMode, 0);
    // Switching to the notes view works again, so the refused entries did not leave the main
    // window held, and the entries window is closed.
    act("mnuScadellaAppunti")->trigger();
    EXPECT_EQ(form->view(), Form1::View::Notes) << "the main window is free again";
    EXPECT_EQ(form->calendarEntriesWindow(), nullptr) << "the notes view closes it";
}

// Every way out asks about a typed entry; "No" drops it and frees the main window, "Yes" keeps
// it, and a failed question never leaves the mode set.
TEST_F(CalendarEntriesTest, EveryWayOutAsksAndFreesTheMainWindow) {
    openCalendar();
    pickDay(QDate(2025, 4, 22));
    const std::pair<const char*, std::function<void(DialAppunti*)>> ways[] = {
        {"the title bar", [](DialAppunti* w) { w->close(); }},
        {"Escape", [](DialAppunti* w) { QTest::keyClick(w->text(), Qt::Key_Escape); }},
        {"the menu", [](DialAppunti* w) { w->item(QStringLiteral("mnuFileEsci"))->trigger(); }},
        {"the button", [](DialAppunti* w) { w->button(QStringLiteral("esci"))->trigger(); }},
    };
    // Each way of leaving opens a fresh window, types an unsaved entry and answers No. The window
    // must be gone, the question asked exactly once, the mode back to 0 and the table still empty.
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        DialAppunti* w = openWindow();
        ASSERT_NE(w, nullptr);
        w->nuovo();
        w->text()->setPlainText(QStringLiteral("da decidere"));
        ws.clearMessages();
        ws.queueAnswer(Answer::No);
        leave(w);
        EXPECT_EQ(form->calendarEntriesWindow(), nullptr);
        EXPECT_EQ(messageTexts(), QStringList{"L'ultimo record non è stato aggiornato! Aggiornare "
                                              "il record?"});
        EXPECT_EQ(state().calendarEntryMode, 0);
        EXPECT_TRUE(stored().empty());
    }
    // After all four exits the button can open the window again.
    key("aggiungi")->trigger();
    ASSERT_NE(form->calendarEntriesWindow(), nullptr) << "the main window opens it again";

    DialAppunti* w = form->calendarEntriesWindow();
    w->nuovo();
    w->text()->setPlainText(QStringLiteral("da tenere"));
    // With Yes, closing saves the entry, capitalised, on the picked day.
    ws.queueAnswer(Answer::Yes);
    w->close();
    EXPECT_EQ(stored(), (std::vector<QStringList>{{"22/04/2025", "Da tenere"}}));
    EXPECT_EQ(dayList(), QStringList{"Da tenere"}) << "the day's list is refilled on closing";

    // Leaving the program with an entry typed asks as well.
    w = openWindow();
    w->nuovo();
    w->text()->setPlainText(QStringLiteral("all'uscita"));
    ws.queueAnswer(Answer::Yes);
    // Closing the whole form with an entry typed asks too. Yes writes it before the file closes,
    // and a fresh start reads back both rows.
    form->close();
    form.reset();
    ASSERT_TRUE(start());
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_EQ(stored()[1], (QStringList{"22/04/2025", "All'uscita"}));
    // Every queued answer was used, so each exit asked exactly once.
    EXPECT_TRUE(ws.unanswered().isEmpty()) << ws.unanswered().join(u'\n').toStdString();
}

TEST_F(CalendarEntriesTest, DoubleClicksOpenTheWindowOnTheEntryAndOnTheDay) {
    openCalendar({{"21/04/2025", "Primo"},
                  {"23/04/2025", "Altro"},
                  {"21/04/2025", "Secondo"},
                  {"21/04/2025", "Primo"}});
    // The day's list holds the 21 April entries in table order, duplicates included; the 23 April
    // entry is left out.
    EXPECT_EQ(dayList(), (QStringList{"Primo", "Secondo", "Primo"}));
    // Double-clicking the second line opens the window on that exact record, "Secondo", the 3rd of
    // 4 in the table.
    doubleClickRow(calendar->entryList(), 1);
    DialAppunti* w = form->calendarEntriesWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), " Calendario - lunedì 21 aprile 2025");
    EXPECT_EQ(w->text()->toPlainText(), "Secondo");
    EXPECT_EQ(w->statusBar()->text(2), "3");
    EXPECT_EQ(w->statusBar()->text(4), "4");
    // A click on the twin of an entry selects the first of them in table order.
    clickRow(calendar->entryList(), 2);
    EXPECT_EQ(w->text()->toPlainText(), "Primo");
    // The second "Primo" line leads to record 1, because a line is matched to the first record
    // with the same text.
    EXPECT_EQ(w->statusBar()->text(2), "1");
    // The moves go over the whole table.
    w->successivo();
    EXPECT_EQ(w->text()->toPlainText(), "Altro");
    EXPECT_EQ(w->dateLabel()->text(), "mercoledì 23 aprile 2025");

    // A deletion refills the day's list at once.
    clickRow(calendar->entryList(), 1);
    ws.queueAnswer(Answer::Yes);
    // The Yes reply confirms deleting "Secondo". The list drops it at once and the count falls
    // from 4 to 3.
    w->elimina();
    EXPECT_EQ(dayList(), (QStringList{"Primo", "Primo"}));
    EXPECT_EQ(w->statusBar()->text(4), "3");
    w->close();

    // A double click on a day's number opens the window for that day, here the 23rd.
    QTest::mouseDClick(calendar->numberLabel(23), Qt::LeftButton);
    w = form->calendarEntriesWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), " Calendario - mercoledì 23 aprile 2025");
    EXPECT_EQ(dayList(), QStringList{"Altro"});

    // With no day selected the window does not open.
    calendar->findChild<QToolButton*>(QStringLiteral("PMeseSuccessivo"))->click();
    w->close();
    ws.clearMessages();
    key("aggiungi")->trigger();
    EXPECT_EQ(form->calendarEntriesWindow(), nullptr);
    EXPECT_EQ(messageTexts(), QStringList{"Selezionare il giorno desiderato per aggiungere o "
                                          "modificare un record."});
}

// The list of all entries: in the order of their full dates, 2035 as 2035; a row shows its month
// with the day framed.
TEST_F(CalendarEntriesTest, TheListShowsEveryEntryAndJumpsToItsDay) {
    openCalendar(
        {{"02/01/2006", "Gennaio"}, {"30/12/2005", "Dicembre"}, {"01/01/2035", "Lontano"}});
    EXPECT_TRUE(key("elenco")->isVisible());
    key("elenco")->trigger();
    DialElenco* list = form->entryListWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "Elenco appunti");
    EXPECT_EQ(list->entries()->headerData(0, Qt::Horizontal).toString(), "Giorno");
    EXPECT_EQ(list->entries()->headerData(1, Qt::Horizontal).toString(), "Appunti");
    // The rows are sorted by their full dates, not by table order. Each line is shown as its day
    // column and entry column joined by a bar.
    EXPECT_EQ(listed(list->listView1()),
              (QStringList{"30 dicembre 2005|Dicembre", "2 gennaio 2006|Gennaio",
                           "1 gennaio 2035|Lontano"}));

    // A click draws that entry's month, frames its day, selects it and lists its entries.
    clickRow(list->listView1(), 1);
    EXPECT_EQ(month(), "gennaio 2006");
    EXPECT_TRUE(framed(2));
    EXPECT_EQ(state().calendarDate, QDate(2006, 1, 2));
    EXPECT_EQ(dayList(), QStringList{"Gennaio"});
    clickRow(list->listView1(), 2);
    EXPECT_EQ(month(), "gennaio 2035");
    EXPECT_TRUE(framed(1));
    EXPECT_EQ(dayList(), QStringList{"Lontano"});

    // An entry written while the list is open joins it.
    DialAppunti* w = openWindow();
    // The last click selected 1 January 2035, so the new entry is written there and appears as the
    // last line of the open list.
    ASSERT_NE(w, nullptr);
    w->nuovo();
    w->text()->setPlainText(QStringLiteral("Capodanno"));
    w->aggiorna();
    EXPECT_EQ(listed(list->listView1()).last(), "1 gennaio 2035|Capodanno");
    w->close();

    // Clicking the OK label closes the list; the button opens it again.
    QTest::mouseClick(list->okLabel(), Qt::LeftButton);
    EXPECT_EQ(form->entryListWindow(), nullptr);
    key("elenco")->trigger();
    ASSERT_NE(form->entryListWindow(), nullptr);
    act("mnuScadellaScadenze")->trigger();
    // The deadlines view closes the list and hides its button.
    EXPECT_EQ(form->entryListWindow(), nullptr) << "the deadlines view closes the list";
    EXPECT_FALSE(key("elenco")->isVisible());
}

// The list neither moves the entry being changed nor, while it is typed, the calendar.
TEST_F(CalendarEntriesTest, TheListLeavesAnEntryBeingChangedAlone) {
    openCalendar({{"22/04/2025", "Oggi"}, {"30/12/2005", "Dicembre"}, {"02/01/2006", "Gennaio"}});
    DialAppunti* w = openWindow();
    ASSERT_NE(w, nullptr);
    // The cursor moves to the table's second record, "Dicembre", and editing starts there.
    w->successivo();
    w->modifica();
    key("elenco")->trigger();
    DialElenco* list = form->entryListWindow();
    ASSERT_NE(list, nullptr);
    // Row 1 of the date-sorted list is the January 2006 entry. While the change is being typed,
    // the click must not move the calendar.
    clickRow(list->listView1(), 1);
    EXPECT_EQ(month(), "aprile 2025") << "clicks wait for the entry";
    w->text()->setPlainText(QStringLiteral("dicembre cambiato"));
    w->aggiorna();
    EXPECT_EQ(stored(), (std::vector<QStringList>{{"22/04/2025", "Oggi"},
                                                  {"30/12/2005", "Dicembre cambiato"},
                                                  {"02/01/2006", "Gennaio"}}));
    // The change lands on the record being edited and the open list shows it at once; afterwards,
    // clicks move the calendar again.
    EXPECT_EQ(listed(list->listView1()).first(), "30 dicembre 2005|Dicembre cambiato");
    clickRow(list->listView1(), 1);
    EXPECT_EQ(month(), "gennaio 2006");
}

} // namespace
} // namespace scadella::test
