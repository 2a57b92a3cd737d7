/*
 * Tests the notes window DialAppunti against a real table in a database made fresh for each test.
 * Tests drive the window through its commands (nuovo, modifica, aggiorna, annulla, elimina and the
 * moves) and read back its text box, date label, status bar cells and menu items. The fixture
 * creates the Appunti table, fixes the scripted service's clock at nine on kToday, and on teardown
 * checks that every queued answer was used. Rows are often written straight into the table before
 * a window opens, and stored() reads them back by field name to see exactly what the window saved.
 */
#include "widgets/dialappunti.h"

#include "core/dates.h"
#include "db/database.h"
#include "support/scriptedwindowservice.h"
#include "ui/statuspanels.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kit::widgets {
namespace {

using db::FieldType;
using ui::Answer;

// kToday is a Saturday, which is why a new note's label reads "sabato 12 dicembre 2026"; the
// window gets it only through the service clock set in SetUp.
const QDate kToday(2026, 12, 12);

class NotesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Each test gets its own file in a fresh temporary directory, so no rows carry over from
        // one test to the next.
        auto created =
            db::Database::create(dir.filePath(QStringLiteral("note.mdb")),
                                 {0x4e4f5445, QStringLiteral("prova"), QStringLiteral("k")});
        ASSERT_TRUE(created.ok());
        database = std::move(created).value();
        // Both fields are plain text, so the date keeps whatever form was written, full or short,
        // and tests can compare it as a string.
        ASSERT_TRUE(database->createTable({QStringLiteral("Appunti"),
                                           {{QStringLiteral("Testo"), FieldType::Text},
                                            {QStringLiteral("Data"), FieldType::Text}}}));
        auto opened = database->openTable(QStringLiteral("Appunti"));
        ASSERT_TRUE(opened.ok());
        notes = std::move(opened).value();
        // New notes take their date from this clock, so the expected labels do not depend on the
        // real day.
        ws.setNow(QDateTime(kToday, QTime(9, 0)));
    }
    void TearDown() override {
        // The window goes first, so anything it does while being destroyed happens before the
        // queue of answers is checked.
        window.reset();
        // A leftover answer means the window asked fewer questions than the test queued for; the
        // leftovers are printed.
        EXPECT_TRUE(ws.unanswered().isEmpty()) << ws.unanswered().join('\n').toStdString();
    }

    // add writes through the table, not the window, so text is stored exactly as given, without
    // the trimming and capital letter that a save through the window applies.
    void add(const QString& text, const QString& date) {
        notes->addNew();
        ASSERT_TRUE(notes->setField(QStringLiteral("Testo"), text));
        ASSERT_TRUE(notes->setField(QStringLiteral("Data"), date));
        ASSERT_TRUE(notes->update());
    }

    // With no argument the window gets the ledger's default options; reminder gives new notes
    // today's date, full dates on screen and trailing blanks kept.
    void open(bool reminder = false) {
        DialAppunti::Options options;
        // The window reads the table through this function; it returns the fixture's table, which
        // outlives every window.
        options.table = [this] { return notes.get(); };
        if (reminder) {
            options.newDate = DialAppunti::NewDate::Today;
            options.fullDates = true;
        }
        options.keepTrailingBlanks = reminder;
        open(options);
    }
    void open(const DialAppunti::Options& options) {
        // showFirst puts the window on the first note, or leaves it empty, before it becomes
        // visible.
        window = std::make_unique<DialAppunti>(nullptr, ws, options);
        window->showFirst();
        window->show();
    }

    void type(const QString& text) { window->text()->setPlainText(text); }
    // Status cell 2 holds the 1-based position of the shown note and cell 4 the note count, both
    // "0" on an empty table.
    QString position() const { return window->statusBar()->text(2); }
    QString count() const { return window->statusBar()->text(4); }
    // Items are found by their menu object names; item returned nullptr for a missing name, so on
    // is only used for items that exist.
    bool on(const char* item) const { return window->item(QString::fromLatin1(item))->isEnabled(); }

    // Testo and Data of every note, in table order; or two other fields of another table.
    std::vector<std::pair<QString, QString>>
    stored(const QString& table = QStringLiteral("Appunti"),
           const QString& first = QStringLiteral("Testo"),
           const QString& second = QStringLiteral("Data")) {
        std::vector<std::pair<QString, QString>> rows;
        // Returning true from the callback keeps the scan going, so every row is collected in
        // table order.
        EXPECT_TRUE(database->scan(table, {first, second}, [&](const db::RowView& row) {
            rows.emplace_back(row.text(0), row.text(1));
            return true;
        }));
        return rows;
    }

    // Only message texts are kept, in the order shown; icons and titles are left out.
    QStringList messages() const {
        QStringList out;
        for (const auto& m : ws.messages())
            out << m.text;
        return out;
    }

    QTemporaryDir dir;
    test::ScriptedWindowService ws;
    std::unique_ptr<db::Database> database;
    std::unique_ptr<db::Table> notes;
    std::unique_ptr<DialAppunti> window;
};

// On an empty table only Nuovo is enabled and both status cells read "0"; with two notes the first
// is shown read-only and Modifica is enabled.
TEST_F(NotesTest, opensOnTheFirstNoteOrEmpty) {
    open();
    EXPECT_EQ(position(), "0");
    EXPECT_EQ(count(), "0");
    EXPECT_TRUE(on("mnuRecordNuovo"));
    for (const char* off : {"mnuRecordModifica", "mnuRecordElimina", "mnuRecordAggiorna",
                            "mnuRecordAnnulla", "mPrimo", "mSuccessivo"})
        EXPECT_FALSE(on(off)) << off;
    // Destroying the window lets the next open read the two notes added after it.
    window.reset();

    add(QStringLiteral("Pagare il bollo"), QStringLiteral("lunedì 1 dicembre 2026"));
    add(QStringLiteral("Chiamare il meccanico"), QStringLiteral("martedì 2 dicembre 2026"));
    open();
    EXPECT_EQ(window->text()->toPlainText(), "Pagare il bollo");
    EXPECT_EQ(window->dateLabel()->text(), "lunedì 1 dicembre 2026");
    // A screen reader hears the date shown, described as the note's date.
    QAccessibleInterface* date = QAccessible::queryAccessibleInterface(window->dateLabel());
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text(QAccessible::Name), "lunedì 1 dicembre 2026");
    EXPECT_EQ(date->text(QAccessible::Description), "Data");
    EXPECT_TRUE(window->text()->isReadOnly());
    EXPECT_EQ(position(), "1");
    EXPECT_EQ(count(), "2");
    EXPECT_TRUE(on("mnuRecordModifica"));
    EXPECT_FALSE(on("mnuRecordAggiorna"));
}

// The ledger stores the date as the label shows it; the reminder program stores the short date
// and shows it in full.
TEST_F(NotesTest, newNoteStoresTheDateEachProgramKeeps) {
    // The same steps run under both programs' options; each pass saves one note, the ledger's
    // first.
    for (bool reminder : {false, true}) {
        open(reminder);
        window->nuovo();
        EXPECT_EQ(window->dateLabel()->text(), "sabato 12 dicembre 2026");
        EXPECT_FALSE(window->text()->isReadOnly());
        EXPECT_TRUE(on("mnuRecordAggiorna"));
        EXPECT_FALSE(on("mSuccessivo"));
        // Two blanks on each side: the ledger trims both ends, the reminder only the leading ones,
        // and both upper-case the first letter, as the rows checked below show.
        type(QStringLiteral("  comprare il pane  "));
        window->aggiorna();
        EXPECT_TRUE(window->text()->isReadOnly());
        EXPECT_EQ(window->dateLabel()->text(), "sabato 12 dicembre 2026");
        // A saved new note is shown as the last one, so position equals count: 1 and 1, then 2 and
        // 2.
        EXPECT_EQ(position(), count());
        window.reset();
    }
    const auto rows = stored();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], std::make_pair(QStringLiteral("Comprare il pane"),
                                      QStringLiteral("sabato 12 dicembre 2026")));
    // The reminder stores the short date 12/12/2026 although its label showed the full one.
    EXPECT_EQ(rows[1],
              std::make_pair(QStringLiteral("Comprare il pane  "), QStringLiteral("12/12/2026")));
    EXPECT_TRUE(ws.messages().empty());
}

// The warning speaks of 250 characters but the cut is at 255: 260 'a' are stored as 'A' followed
// by 254 'a'.
TEST_F(NotesTest, longNoteIsWarnedAndCutTo255) {
    open();
    window->nuovo();
    type(QString(260, u'a'));
    window->aggiorna();
    EXPECT_EQ(messages(), QStringList{"Attenzione. Massimo 250 caratteri."});
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].first, "A" + QString(254, u'a'));

    ws.clearMessages();
    // 250 characters save without a warning and are kept whole, with only the first letter
    // upper-cased.
    window->modifica();
    type(QString(250, u'b'));
    window->aggiorna();
    EXPECT_TRUE(ws.messages().empty());
    EXPECT_EQ(stored()[0].first, "B" + QString(249, u'b'));
}

// Refused inserts and changes leave the table as it was and put the window back in browse mode on
// the stored note.
TEST_F(NotesTest, emptyNoteIsNeverStored) {
    add(QStringLiteral("Prima"), QStringLiteral("x"));
    open();
    window->nuovo();
    // Three blanks trim to nothing, so the note is refused like an empty one.
    type(QStringLiteral("   "));
    window->aggiorna();
    EXPECT_EQ(messages(), QStringList{"Record non valido. Non è stato inserito correttamente."});
    EXPECT_EQ(window->text()->toPlainText(), "Prima");
    EXPECT_EQ(position(), "1");
    EXPECT_EQ(window->mode(), RecordEditor::Mode::Browse);

    ws.clearMessages();
    window->modifica();
    type(QString());
    window->aggiorna();
    EXPECT_EQ(messages(), QStringList{"Record non valido. Non è stato modificato correttamente."});
    EXPECT_EQ(window->text()->toPlainText(), "Prima");
    EXPECT_TRUE(window->text()->isReadOnly());
    EXPECT_TRUE(on("mnuRecordModifica"));
    EXPECT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].first, "Prima");
}

// Moving past either end leaves the window where it was; the menu item and the toolbar button
// reach the same moves as the methods.
TEST_F(NotesTest, movesStopAtEitherEnd) {
    for (const char* text : {"Uno", "Due", "Tre"})
        add(QString::fromLatin1(text), QStringLiteral("x"));
    open();
    // Already on the first note, so nothing moves and the position stays 1.
    window->precedente();
    EXPECT_EQ(window->text()->toPlainText(), "Uno");
    EXPECT_EQ(position(), "1");
    window->item(QStringLiteral("mSuccessivo"))->trigger();
    EXPECT_EQ(window->text()->toPlainText(), "Due");
    window->button(QStringLiteral("ultimo"))->trigger();
    EXPECT_EQ(window->text()->toPlainText(), "Tre");
    EXPECT_EQ(position(), "3");
    window->successivo();
    EXPECT_EQ(window->text()->toPlainText(), "Tre");
    EXPECT_EQ(position(), "3");
    window->primo();
    EXPECT_EQ(window->text()->toPlainText(), "Uno");
}

// A saved change rewrites only the text of the note being changed; cancelling either a new note or
// a change writes nothing.
TEST_F(NotesTest, changeAndCancel) {
    add(QStringLiteral("Uno"), QStringLiteral("x"));
    add(QStringLiteral("Due"), QStringLiteral("y"));
    open();
    window->successivo();
    window->modifica();
    // While a change is open, Nuovo is disabled.
    EXPECT_FALSE(on("mnuRecordNuovo"));
    type(QStringLiteral("due e mezzo"));
    window->aggiorna();
    // Only Testo is rewritten: Data keeps "y" from add.
    EXPECT_EQ(stored()[1], std::make_pair(QStringLiteral("Due e mezzo"), QStringLiteral("y")));
    EXPECT_EQ(window->text()->toPlainText(), "Due e mezzo");

    window->nuovo();
    type(QStringLiteral("da buttare"));
    // Cancelling a new note adds no row.
    window->annulla();
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_TRUE(window->text()->isReadOnly());
    EXPECT_EQ(window->mode(), RecordEditor::Mode::Browse);
    // Cancelled, the window shows the note that was current, the second, not the first.
    EXPECT_EQ(window->text()->toPlainText(), "Due e mezzo");
    EXPECT_EQ(position(), "2");

    window->modifica();
    type(QStringLiteral("ripensato"));
    // Cancelling a change puts the stored text back in the box.
    window->annulla();
    EXPECT_EQ(window->text()->toPlainText(), "Due e mezzo");
    EXPECT_EQ(position(), "2");
    EXPECT_EQ(stored()[1].first, "Due e mezzo");
}

// Each elimina asks first, three times here; No leaves both rows, Yes deletes the shown note and
// shows the one before it, and deleting the last note empties the window and disables moves and
// edits.
TEST_F(NotesTest, deleteAsksAndEmptiesTheWindowAtTheEnd) {
    add(QStringLiteral("Uno"), QStringLiteral("x"));
    add(QStringLiteral("Due"), QStringLiteral("y"));
    open();
    window->successivo();
    // A queued answer is used by the next question the window asks.
    ws.queueAnswer(Answer::No);
    window->elimina();
    EXPECT_EQ(stored().size(), 2u);

    ws.queueAnswer(Answer::Yes);
    window->elimina();
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].first, "Uno");
    EXPECT_EQ(window->text()->toPlainText(), "Uno");
    EXPECT_EQ(position(), "1");
    EXPECT_EQ(count(), "1");

    ws.queueAnswer(Answer::Yes);
    window->elimina();
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(window->text()->toPlainText().isEmpty());
    EXPECT_TRUE(window->dateLabel()->text().isEmpty());
    EXPECT_EQ(position(), "0");
    EXPECT_EQ(count(), "0");
    EXPECT_FALSE(on("mnuRecordModifica"));
    EXPECT_FALSE(on("mnuRecordElimina"));
    EXPECT_FALSE(on("mPrimo"));
    EXPECT_EQ(messages(), QStringList(3, QStringLiteral("Eliminare il record?")));
}

// A typed note is not thrown away by closing the window: the user is asked.
TEST_F(NotesTest, closingAsksAboutATypedNote) {
    // Yes to the closing question saves the typed note, upper-cased, and the window hides.
    open();
    window->nuovo();
    type(QStringLiteral("da tenere"));
    ws.queueAnswer(Answer::Yes);
    window->close();
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].first, "Da tenere");
}

// The signals report each step: here nuovo sent mode 1, modifica 2, and aggiorna and annulla each
// 0; only the save sends noteSaved.
TEST_F(NotesTest, reminderProgramHearsTheModeAndPosition) {
    add(QStringLiteral("Uno"), QStringLiteral("01/12/2026"));
    std::vector<int> modes;
    std::vector<int> positions;
    int saved = 0;
    open(true);
    // The short stored date 01/12/2026 is shown in full under the reminder options.
    EXPECT_EQ(window->dateLabel()->text(), "martedì 1 dicembre 2026");
    // Connecting after open leaves out whatever the window sent while opening.
    QObject::connect(window.get(), &DialAppunti::modeSwitched, [&](int m) { modes.push_back(m); });
    QObject::connect(window.get(), &DialAppunti::positionShown,
                     [&](int p) { positions.push_back(p); });
    QObject::connect(window.get(), &DialAppunti::noteSaved, [&] { ++saved; });
    window->nuovo();
    type(QStringLiteral("due"));
    window->aggiorna();
    window->modifica();
    window->annulla();
    EXPECT_EQ(modes, (std::vector<int>{1, 0, 2, 0}));
    EXPECT_EQ(saved, 1);
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), 2) << "the cancelled change stays on the note it was begun on";
}

// The cut at 255 UTF-16 units never splits a character that takes two of them.
TEST_F(NotesTest, theCutKeepsAnEmojiWholeOrLeavesItOut) {
    // The character built from these bytes takes two UTF-16 units, as the assertion checks.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    ASSERT_EQ(emoji.size(), 2);
    const struct {
        QString typed;
        QString kept;
    } cases[] = {
        {"A" + QString(253, u'a') + emoji + "b", "A" + QString(253, u'a')},
        {"A" + QString(252, u'a') + emoji + "b", "A" + QString(252, u'a') + emoji},
        {emoji + QString(300, u'a'), emoji + QString(253, u'a')},
    };
    open();
    for (const auto& c : cases) {
        window->nuovo();
        type(c.typed);
        window->aggiorna();
        // Each save adds a row at the end, so back() is the note just stored.
        const QString note = stored().back().first;
        EXPECT_EQ(note, c.kept) << note.size();
        EXPECT_TRUE(note.isValidUtf16());
    }
    // All three typed texts are longer than 255 units, so each save warns.
    EXPECT_EQ(messages(), QStringList(3, QStringLiteral("Attenzione. Massimo 250 caratteri.")));
}

// Another window may move the shared cursor while a note is changed, as the reminder program's
// note list can: the change still goes into the note it was begun on.
TEST_F(NotesTest, aChangeIsWrittenIntoTheNoteItWasBegunOn) {
    for (const char* text : {"Uno", "Due", "Tre"})
        add(QString::fromLatin1(text), QStringLiteral("x"));
    open();
    window->successivo();
    window->modifica();
    // Moves the table's shared cursor to the third row, as another window on the same table could.
    ASSERT_TRUE(notes->moveLast());
    type(QStringLiteral("due cambiato"));
    window->aggiorna();
    const auto rows = stored();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].first, "Uno");
    EXPECT_EQ(rows[1].first, "Due cambiato");
    EXPECT_EQ(rows[2].first, "Tre");
    EXPECT_EQ(window->text()->toPlainText(), "Due cambiato");
    EXPECT_EQ(position(), "2");

    // A refused change shows that note again, not the one the cursor was moved to.
    window->modifica();
    ASSERT_TRUE(notes->moveFirst());
    type(QString());
    window->aggiorna();
    EXPECT_EQ(messages(), QStringList{"Record non valido. Non è stato modificato correttamente."});
    EXPECT_EQ(window->text()->toPlainText(), "Due cambiato");
    // The refused change leaves all three rows as they were after the first change.
    EXPECT_EQ(stored(), rows);
}

// Makes the protected deleteRecord callable and keeps DialAppunti's constructors; nothing else is
// added.
class ExposedNotes : public DialAppunti {
public:
    using DialAppunti::deleteRecord;
    using DialAppunti::DialAppunti;
};

// deleteRecord takes a row id and removes that row even with the cursor on another; the window is
// never shown here.
TEST_F(NotesTest, aDeletionRemovesTheRowItIsGiven) {
    for (const char* text : {"Uno", "Due", "Tre"})
        add(QString::fromLatin1(text), QStringLiteral("x"));
    DialAppunti::Options options;
    options.table = [this] { return notes.get(); };
    ExposedNotes w(nullptr, ws, options);
    ASSERT_TRUE(notes->moveFirst());
    // The id is read while the cursor is on the first row, then the cursor moves to the last.
    const std::int64_t first = notes->currentRowId();
    ASSERT_TRUE(notes->moveLast());
    ASSERT_TRUE(w.deleteRecord(first));
    const auto rows = stored();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].first, "Due");
    EXPECT_EQ(rows[1].first, "Tre");
}

// The reminder program's calendar-day entries are this window on a table of its own, read by
// field name, with a new entry dated on the day the owner has selected.
TEST_F(NotesTest, calendarDayEntriesAreThisWindowWithOtherOptions) {
    // Calendario has its fields in the other order; the window finds them by the names set in
    // textField and dateField.
    ASSERT_TRUE(database->createTable({QStringLiteral("Calendario"),
                                       {{QStringLiteral("Data"), FieldType::Text},
                                        {QStringLiteral("Appunti"), FieldType::Text}}}));
    auto opened = database->openTable(QStringLiteral("Calendario"));
    ASSERT_TRUE(opened.ok());
    std::unique_ptr<db::Table> entries = std::move(opened).value();
    entries->addNew();
    ASSERT_TRUE(entries->setField(QStringLiteral("Data"), QStringLiteral("02/03/2005")));
    ASSERT_TRUE(entries->setField(QStringLiteral("Appunti"), QStringLiteral("Dentista")));
    ASSERT_TRUE(entries->update());

    // givenDay captures selected by reference, so changing it later changes what the window would
    // read next.
    QDate selected(2005, 3, 3);
    DialAppunti::Options options;
    options.table = [&] { return entries.get(); };
    options.textField = QStringLiteral("Appunti");
    options.dateField = QStringLiteral("Data");
    options.newDate = DialAppunti::NewDate::GivenDay;
    options.givenDay = [&] { return selected; };
    options.fullDates = true;
    options.keepTrailingBlanks = true;
    options.minimizeButton = false;
    options.objectName = QStringLiteral("DialCalendario");
    options.caption = QStringLiteral(" Calendario - ") + formatFullDate(selected);
    options.changeCaption = QStringLiteral("M&odifica");
    // Five captions: the Seleziona menu, then first, previous, next and last.
    options.moveCaptions = {QStringLiteral("&Seleziona"), QStringLiteral("&Primo record"),
                            QStringLiteral("Record &precedente"),
                            QStringLiteral("Record &successivo"), QStringLiteral("&Ultimo record")};
    open(options);
    EXPECT_EQ(window->objectName(), "DialCalendario");
    EXPECT_EQ(window->windowTitle(), " Calendario - giovedì 3 marzo 2005");
    EXPECT_EQ(window->item(QStringLiteral("mnuRecordModifica"))->text(), "M&odifica");
    EXPECT_EQ(window->item(QStringLiteral("mPrecedente"))->text(), "Record &precedente");
    EXPECT_EQ(window->text()->toPlainText(), "Dentista");
    EXPECT_EQ(window->dateLabel()->text(), "mercoledì 2 marzo 2005");

    window->nuovo();
    EXPECT_EQ(window->dateLabel()->text(), "giovedì 3 marzo 2005");
    selected = QDate(2005, 3, 4); // the day shown when the entry was begun is the day stored
    type(QStringLiteral("  visita medica "));
    window->aggiorna();
    const auto rows =
        stored(QStringLiteral("Calendario"), QStringLiteral("Data"), QStringLiteral("Appunti"));
    ASSERT_EQ(rows.size(), 2u);
    // Under fullDates the short date is stored; the text lost its leading blanks, kept its
    // trailing one and got a capital letter.
    EXPECT_EQ(rows[1],
              std::make_pair(QStringLiteral("03/03/2005"), QStringLiteral("Visita medica ")));
    EXPECT_EQ(window->dateLabel()->text(), "giovedì 3 marzo 2005");
    EXPECT_EQ(position(), "2");
    EXPECT_EQ(count(), "2");
    // The Appunti table is untouched.
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(ws.messages().empty());
    // The window must go before entries, since its table function returns the local entries.
    window.reset();
}

// With moves off there are no move items, buttons or Seleziona menu, and successivo leaves the
// first note shown.
TEST_F(NotesTest, withoutMovesThereIsNoSelectMenuAndNoMove) {
    add(QStringLiteral("Uno"), QStringLiteral("x"));
    add(QStringLiteral("Due"), QStringLiteral("y"));
    DialAppunti::Options options;
    options.table = [this] { return notes.get(); };
    options.moves = false;
    open(options);
    EXPECT_EQ(window->item(QStringLiteral("mPrimo")), nullptr);
    EXPECT_EQ(window->button(QStringLiteral("successivo")), nullptr);
    EXPECT_EQ(window->findChild<QMenu*>(QStringLiteral("mSeleziona")), nullptr);
    window->successivo();
    EXPECT_EQ(window->text()->toPlainText(), "Uno");
    EXPECT_EQ(position(), "1");
    EXPECT_TRUE(on("mnuRecordModifica"));
}

// Without a table function the window stays in browse mode, read-only, with a count of "0", even
// after showFirst and nuovo.
TEST(NotesWithoutFile, doNothing) {
    test::ScriptedWindowService ws;
    DialAppunti window(nullptr, ws, {});
    window.showFirst();
    window.nuovo();
    EXPECT_EQ(window.mode(), RecordEditor::Mode::Browse);
    EXPECT_TRUE(window.text()->isReadOnly());
    EXPECT_EQ(window.statusBar()->text(4), "0");
}

} // namespace
} // namespace kit::widgets
