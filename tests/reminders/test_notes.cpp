#include "form1fixture.h"

#include "widgets/dialappunti.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeView>

namespace scadella::test {
namespace {

using kit::widgets::DialAppunti;
using Notes = ScadellaTest;

// The notes view opens the notes window; while a note is typed the views stay put, and the
// list follows the window's writes: a save when the window closes, a deletion at once.
TEST_F(Notes, theNotesWindowWorksWithTheNotesView) {
    seed({}, {{"Prima", "02/01/2025"}, {"Seconda", "03/01/2025"}});
    ASSERT_TRUE(start());
    act("mnuScadellaAppunti")->trigger();
    key("aggiungi")->trigger();
    DialAppunti* notes = form->notesWindow();
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->text()->toPlainText(), "Prima");
    EXPECT_EQ(notes->dateLabel()->text(), "giovedì 2 gennaio 2025");

    notes->nuovo();
    EXPECT_EQ(state().noteMode, 1);
    act("mnuScadellaScadenze")->trigger();
    EXPECT_EQ(form->view(), Form1::View::Notes);
    notes->text()->setPlainText(QStringLiteral("terza "));
    notes->aggiorna();
    EXPECT_EQ(state().noteMode, 0);
    EXPECT_EQ(panel2(2), "3");
    EXPECT_EQ(panel2(4), "3");
    EXPECT_EQ(listed(form->listView2()).size(), 2); // refilled when the window closes
    const auto rows = testing::rowsOf(*state().reminders->db, tables::Appunti);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], (QStringList{"Terza ", "21/04/2025"}));

    notes->close();
    EXPECT_EQ(form->notesWindow(), nullptr);
    EXPECT_EQ(
        listed(form->listView2()),
        (QStringList{"2 gennaio 2025|Prima", "3 gennaio 2025|Seconda", "21 aprile 2025|Terza "}));

    // A double click opens the window on the note of the row; a deletion refills the list.
    const QModelIndex second = form->listView2()->model()->index(1, 0);
    emit form->listView2()->doubleClicked(second);
    notes = form->notesWindow();
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->text()->toPlainText(), "Seconda");
    EXPECT_EQ(panel2(2), "2");
    ws.queueAnswer(kit::ui::Answer::Yes);
    notes->elimina();
    EXPECT_EQ(listed(form->listView2()),
              (QStringList{"2 gennaio 2025|Prima", "21 aprile 2025|Terza "}));
    EXPECT_EQ(notes->text()->toPlainText(), "Prima");
    EXPECT_EQ(panel2(4), "2");
}

TEST_F(Notes, leavingTheProgramAsksAboutATypedNote) {
    seed({});
    ASSERT_TRUE(start());
    act("mnuScadellaAppunti")->trigger();
    key("aggiungi")->trigger();
    DialAppunti* notes = form->notesWindow();
    ASSERT_NE(notes, nullptr);
    notes->nuovo();
    notes->text()->setPlainText(QStringLiteral("da non perdere"));
    ws.queueAnswer(kit::ui::Answer::Yes);
    form->close();
    form.reset();
    ASSERT_TRUE(start());
    const auto rows = testing::rowsOf(*state().reminders->db, tables::Appunti);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "Da non perdere");
}

} // namespace
} // namespace scadella::test
