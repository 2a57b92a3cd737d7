/*
 * Drives the window of due deadlines that the main form opens at start when deadlines fall on or
 * before the fixture's day, which is 21 April 2025 by the window title the start tests expect.
 * DueWindow seeds the database, starts the program and stops unless the window exists. Its helpers
 * then trigger the window's menu actions by object name, test whether they are enabled and find
 * the forward button. Each test reads the window's labels and the main status bar, where panel 2
 * gives the current record's position in table order and panel 4 the count of records.
 */
#include "form1fixture.h"

#include <QPushButton>

namespace scadella::test {
namespace {

class DueWindow : public ScadellaTest {
protected:
    void startWith(const std::vector<Deadline>& deadlines) {
        seed(deadlines);
        ASSERT_TRUE(start());
        ASSERT_NE(due(), nullptr);
    }
    // Looks the action up by object name in the due window and triggers it, as choosing that menu
    // entry would.
    void dueItem(const char* name) { due()->item(QString::fromLatin1(name))->trigger(); }
    bool dueOn(const char* name) const {
        return due()->item(QString::fromLatin1(name))->isEnabled();
    }
    // In the due window the forward button carries the object name Label2.
    QPushButton* avanti() const { return due()->findChild<QPushButton*>(QStringLiteral("Label2")); }
};

TEST_F(DueWindow, SteppingThroughThreeDueDeadlines) {
    // Only Futuro, in 2031, is after the day, so three are due. Label5 counts those still to show,
    // the one on screen included, and Label3 counts those the check found; both read 3 while Primo
    // is shown.
    startWith({{"01/01/2025", "Primo", "a"},
               {"01/01/2031", "Futuro", "x"},
               {"02/02/2025", "Secondo", "b"},
               {"21/04/2025", "Terzo", "c"}});
    EXPECT_EQ(dueText("Label5"), "3");
    EXPECT_EQ(dueText("Label3"), "3");
    // While a deadline is shown it can be changed or deleted, but it cannot be checked again from
    // either the menu or the toolbar.
    EXPECT_TRUE(dueOn("mnuRecordModifica") && dueOn("mnuRecordElimina"));
    EXPECT_FALSE(dueOn("mnuVerificaScadenze"));
    EXPECT_FALSE(due()->button("verifica")->isEnabled());

    // One step on, Label5 drops to 2 while Label3 keeps 3. Panel 2 reads 3 because Secondo is the
    // third record and Futuro is passed over.
    avanti()->click();
    EXPECT_EQ(dueText("Label5"), "2");
    EXPECT_EQ(dueText("Label3"), "3");
    EXPECT_EQ(dueText("Text1"), QStringLiteral("domenica 2 febbraio 2025"));
    EXPECT_EQ(dueText("Text2"), "Secondo");
    EXPECT_EQ(panel1(2), "3");

    avanti()->click();
    EXPECT_EQ(dueText("Label5"), "1");
    EXPECT_EQ(dueText("Text2"), "Terzo");
    EXPECT_EQ(panel1(2), "4");

    // A step past the last due deadline empties the fields but keeps the window open. It also
    // leaves due mode, stops the blinking and returns the main cursor to record 1.
    avanti()->click();
    EXPECT_TRUE(due()->isVisible()) << "the window stays, empty";
    EXPECT_EQ(dueText("Text1"), "");
    EXPECT_EQ(dueText("Text2"), "");
    EXPECT_EQ(dueText("Label5"), "");
    EXPECT_EQ(dueText("Label1"), QStringLiteral("scadenze in corso..."));
    EXPECT_FALSE(avanti()->isEnabled());
    EXPECT_FALSE(dueOn("mnuRecordModifica") || dueOn("mnuRecordElimina"));
    EXPECT_TRUE(dueOn("mnuVerificaScadenze"));
    EXPECT_FALSE(state().dueBlinking);
    EXPECT_EQ(state().deadlineMode, deadline::Idle);
    EXPECT_EQ(panel1(2), "1");
    // Switching views, which is refused while a deadline is held, is accepted again.
    act("mnuScadellaAppunti")->trigger();
    EXPECT_EQ(form->view(), Form1::View::Notes) << "the views work again";
    act("mnuScadellaScadenze")->trigger();

    // Looking again finds the same three, with the date of the first check.
    ws.setNow(QDateTime(today.addYears(10), QTime(9, 0)));
    // Ten years on, Futuro of 2031 would also be due, yet Label5 reads 3, so the new look keeps
    // the day of the first check. The date comes back in the long form.
    dueItem("mnuVerificaScadenze");
    EXPECT_EQ(dueText("Label5"), "3");
    EXPECT_EQ(dueText("Text2"), "Primo");
    EXPECT_EQ(dueText("Text1"), QStringLiteral("mercoledì 1 gennaio 2025"));
    EXPECT_EQ(state().deadlineMode, deadline::Due);
    EXPECT_TRUE(avanti()->isEnabled());
    EXPECT_TRUE(ws.messages().empty());
}

TEST_F(DueWindow, TheWindowAndTheMainIconBlinkInTurnsStartingLit) {
    startWith({{"21/04/2025", "Oggi", "c"}});
    // The icon's cache key identifies the normal icon: a different key means the blinking icon is
    // shown, and an equal key after closing means it was restored.
    const qint64 normal = form->windowIcon().cacheKey();
    // The first tick is the lit phase, the next one the dark phase.
    QTRY_COMPARE_WITH_TIMEOUT(dueText("Label1"), QStringLiteral("scadenze in corso..."), 2000);
    // The dark phase blanks Label5, Text2 and Label1 together, and each phase is awaited for up to
    // 2000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(dueText("Label5"), QString(), 2000);
    EXPECT_EQ(dueText("Text2"), "");
    EXPECT_EQ(dueText("Label1"), "");
    EXPECT_NE(form->windowIcon().cacheKey(), normal);
    QTRY_COMPARE_WITH_TIMEOUT(dueText("Text2"), QStringLiteral("Oggi"), 2000);
    EXPECT_EQ(dueText("Label5"), "1");

    // Closing lets the deadline go and stops the blinking.
    due()->close();
    // Closing destroys the window, so due() turns null, and frees the main form: record 1 is
    // current and the check button is enabled again.
    EXPECT_FALSE(state().dueBlinking);
    EXPECT_EQ(state().deadlineMode, deadline::Idle);
    EXPECT_EQ(due(), nullptr);
    EXPECT_EQ(form->windowIcon().cacheKey(), normal);
    EXPECT_EQ(panel1(2), "1");
    EXPECT_TRUE(key("verifica")->isEnabled());
}

TEST_F(DueWindow, DeletingTheOnlyDueDeadlineLeavesTheWindowEmpty) {
    startWith({{"01/01/2031", "Futuro", "x"},
               {"20/04/2025", "Ieri", "b"},
               {"01/01/2032", "Ancora", "y"}});
    // The first confirmation is answered No, so all three records stay and Ieri is still shown.
    ws.queueAnswer(kit::ui::Answer::No);
    dueItem("mnuRecordElimina");
    EXPECT_EQ(deadlinesStored().size(), 3u);
    EXPECT_EQ(dueText("Text2"), "Ieri");

    ws.queueAnswer(kit::ui::Answer::Yes);
    dueItem("mnuRecordElimina");
    // Both confirmations are recorded, and the second one carries the deletion question.
    ASSERT_EQ(ws.messages().size(), 2u);
    EXPECT_EQ(ws.messages()[1].text, QStringLiteral("Eliminare il record?"));
    EXPECT_EQ(deadlinesStored().size(), 2u);
    // With its only due deadline gone, the window empties as after the last step and the check is
    // offered again. Panel 4 and the list both count the two records left.
    EXPECT_EQ(dueText("Text2"), "");
    EXPECT_EQ(dueText("Label5"), "");
    EXPECT_FALSE(state().dueBlinking);
    EXPECT_TRUE(dueOn("mnuVerificaScadenze"));
    EXPECT_FALSE(dueOn("mnuRecordElimina"));
    EXPECT_EQ(panel1(4), "2");
    EXPECT_EQ(listed(form->listView1()).size(), 2);
}

TEST_F(DueWindow, DeletingGoesOnToTheNextDueDeadline) {
    startWith({{"19/04/2025", "Primo", "a"},
               {"01/01/2031", "Futuro", "x"},
               {"20/04/2025", "Secondo", "b"}});
    // Deleting Primo shows Secondo with its date in the stored form, and both counts are
    // recomputed to 1. Secondo is now the second of two records, hence panel 2 reads 2.
    ws.queueAnswer(kit::ui::Answer::Yes);
    dueItem("mnuRecordElimina");
    EXPECT_EQ(dueText("Text2"), "Secondo");
    EXPECT_EQ(dueText("Text1"), "20/04/2025");
    EXPECT_EQ(dueText("Label5"), "1");
    EXPECT_EQ(dueText("Label3"), "1");
    EXPECT_EQ(panel1(2), "2");
    EXPECT_EQ(panel1(4), "2");
}

TEST_F(DueWindow, DeletingTheLastRecordLeavesOnlyTheWayOut) {
    // With no record left only the exit entry stays enabled, the position reads 0 and the main
    // check button is off.
    startWith({{"20/04/2025", "Ieri", "b"}});
    ws.queueAnswer(kit::ui::Answer::Yes);
    dueItem("mnuRecordElimina");
    EXPECT_TRUE(deadlinesStored().empty());
    EXPECT_FALSE(dueOn("mnuRecordModifica") || dueOn("mnuRecordElimina") ||
                 dueOn("mnuVerificaScadenze") || avanti()->isEnabled());
    EXPECT_TRUE(dueOn("mnuFileEsci"));
    EXPECT_EQ(panel1(2), "0");
    EXPECT_FALSE(key("verifica")->isEnabled());
}

TEST_F(DueWindow, ChangingTheDueDeadlineGoesThroughTheEditorAndBack) {
    startWith({{"20/04/2025", "Ieri", "b"}, {"01/01/2031", "Futuro", "x"}});
    // Changing hides the due window and opens the editor in Changing mode. The main state stays in
    // due mode, with the blinking paused.
    dueItem("mnuRecordModifica");
    EXPECT_FALSE(due()->isVisible());
    Edita* editor = form->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->mode(), Edita::Mode::Changing);
    EXPECT_EQ(state().deadlineMode, deadline::Due);
    EXPECT_FALSE(state().dueBlinking);
    // Held on the due deadline: no browsing, no new record.
    EXPECT_FALSE(editor->item("mNuovo")->isEnabled());
    auto* subject = editor->findChild<QLineEdit*>(QStringLiteral("Text2"));
    EXPECT_EQ(subject->text(), "Ieri");
    subject->setText(QStringLiteral("rinviato"));
    // The short date 1/5/25 is stored as 01/05/2025, the subject gets a capital first letter, and
    // the third field b is stored as B.
    editor->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("1/5/25"));
    editor->item("mAggiorna")->trigger();

    // Saving brings back the window on the changed deadline, blinking again, even though its new
    // date falls after the day.
    EXPECT_TRUE(due()->isVisible());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(dueText("Text1"), "01/05/2025");
    EXPECT_EQ(dueText("Text2"), "Rinviato");
    EXPECT_EQ(state().deadlineMode, deadline::Due);
    EXPECT_TRUE(state().dueBlinking);
    EXPECT_EQ(deadlinesStored().at(0), (QStringList{"01/05/2025", "Rinviato", "B"}));

    // Cancelling a second change goes back to the window with nothing written.
    dueItem("mnuRecordModifica");
    editor = form->editor();
    ASSERT_NE(editor, nullptr);
    editor->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("altro"));
    editor->item("mAnnulla")->trigger();
    EXPECT_TRUE(due()->isVisible());
    EXPECT_EQ(deadlinesStored().at(0).at(1), "Rinviato");
    EXPECT_EQ(state().deadlineMode, deadline::Due);

    // An invalid change keeps the editor, with the stored deadline back in its boxes.
    dueItem("mnuRecordModifica");
    editor = form->editor();
    editor->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("mai"));
    editor->item("mAggiorna")->trigger();
    // The date mai is refused with one message. The editor stays open with the stored date
    // restored, and it is out of change mode: deletion is off and Modifica is on.
    EXPECT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), "01/05/2025");
    EXPECT_FALSE(editor->item("mTaglia")->isEnabled());
    EXPECT_TRUE(editor->item("mModifica")->isEnabled());
    // Closing the editor after the refusal returns to the due window, which is still blinking.
    editor->close();
    EXPECT_TRUE(due()->isVisible());
    EXPECT_TRUE(state().dueBlinking);
}

} // namespace
} // namespace scadella::test
