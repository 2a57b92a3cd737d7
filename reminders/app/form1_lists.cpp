/*
 * Keeps the main window's deadline and note lists in step with their tables. Each loader reads
 * rows from the database, gives their cells to the list model, puts the table's cursor on the
 * first record, and shows position and count in the status bars. The due check in mnuVerifica and
 * findDue moves the deadline cursor to the first due deadline and opens the blinking due window;
 * if none is due, the cursor goes back to the first deadline. Clicked rows become table positions
 * through SelezionaRiga, which deadlines and notes share. The positions and modes in m_state are
 * shared with the open editor and windows, and these methods refresh them after moving the cursor.
 */
#include "form1.h"

#include "dialscadenze.h"
#include "edita.h"
#include "rowsmodel.h"

#include "records/deadlines.h"
#include "records/lists.h"

#include "ui/statuspanels.h"
#include "ui/windowservice.h"
#include "widgets/dialappunti.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTreeView>

namespace scadella {

namespace {

// The model gets only the cells. The full rows stay in m_deadlines and m_notes, so a selected row
// can still be matched to its record.
std::vector<QStringList> cellsOf(const std::vector<ListedRow>& rows) {
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    for (const ListedRow& row : rows)
        cells.push_back(row.cells);
    return cells;
}

} // namespace

// Panel 2 of the first status bar shows the position, and the editor shows it too if it is open.
void Form1::showDeadlinePosition() {
    m_statusBar1->setText(2, QString::number(m_state.deadlinePosition));
    if (m_edita)
        m_edita->showPosition();
}

// Panel 4 shows the count, taken afresh from m_state each time.
void Form1::showDeadlineCount() {
    m_statusBar1->setText(4, QString::number(m_state.deadlineCount()));
    if (m_edita)
        m_edita->showCount();
}

// With no current deadline the check command is off, but adding and notes stay on so a first
// record can still be entered.
void Form1::zeroRecord() {
    m_actions->setEnabled({"mnuScadenzeVerifica"}, false);
    m_actions->setEnabled({"mnuRecordAggiungiModifica", "mnuScadellaAppunti"}, true);
    showPrintCommands();
}

void Form1::pulsantiNormali() {
    m_actions->setEnabled(
        {"mnuScadenzeVerifica", "mnuRecordAggiungiModifica", "mnuScadellaAppunti"}, true);
    showPrintCommands();
}

// The cursor on the first deadline, in the status bars and the editor, and the commands.
void Form1::firstDeadline() {
    // Position 0 means no current record. A failed moveFirst is reported by succeeded and treated
    // like an empty table, so an empty table shows position 0 and count 0, with the check
    // disabled.
    kit::db::Table* t = m_state.deadlines();
    if (!t || t->recordCount() == 0 || !kit::ui::succeeded(m_ws, t->moveFirst())) {
        m_state.deadlinePosition = 0;
        zeroRecord();
    } else {
        m_state.deadlinePosition = 1;
        pulsantiNormali();
    }
    showDeadlinePosition();
    showDeadlineCount();
    if (m_edita)
        m_edita->followCursor();
}

// A failed read is shown and leaves the list empty instead of stale. firstDeadline then resets the
// cursor, the panels and the commands to match.
void Form1::CaricaTabella() {
    if (!m_state.reminders)
        return;
    kit::Result<std::vector<ListedRow>> rows = deadlineRows(*m_state.reminders->db);
    if (!rows)
        m_ws.message(rows.error().message, kit::ui::Icon::Exclamation);
    m_deadlines = rows ? std::move(rows).value() : std::vector<ListedRow>();
    m_deadlineRows->setRows(cellsOf(m_deadlines));
    firstDeadline();
}

// The notes cursor is set here, not through firstDeadline. noteSet is dereferenced without a
// check, so it must exist whenever reminders does.
void Form1::CaricaTabellaAppunti() {
    if (!m_state.reminders)
        return;
    kit::Result<std::vector<ListedRow>> rows = noteRows(*m_state.reminders->db);
    if (!rows)
        m_ws.message(rows.error().message, kit::ui::Icon::Exclamation);
    m_notes = rows ? std::move(rows).value() : std::vector<ListedRow>();
    m_noteRows->setRows(cellsOf(m_notes));
    kit::db::Table& notes = *m_state.reminders->noteSet;
    const bool any = notes.recordCount() > 0 && kit::ui::succeeded(m_ws, notes.moveFirst());
    // Status bar 2 shows "1" or "0" and the count, and an open notes window moves to the same
    // record.
    m_statusBar2->setText(2, any ? QStringLiteral("1") : QStringLiteral("0"));
    m_statusBar2->setText(4, QString::number(notes.recordCount()));
    if (m_dialAppunti)
        m_dialAppunti->showCurrent(any ? 1 : 0);
    showPrintCommands();
}

// Needs an open database and a deadlines table, which are used unchecked; both callers return
// early when there are no deadlines. The due count is taken first, then the search starts from
// record 1. It returns true only when a due deadline was found, and any error is shown and counts
// as none found.
bool Form1::findDue() {
    kit::db::Table* t = m_state.deadlines();
    kit::Result<int> due = countDue(*m_state.reminders->db, m_state.checkDate);
    if (!due) {
        m_ws.message(due.error().message, kit::ui::Icon::Exclamation);
        return false;
    }
    m_state.dueCount = *due;
    if (!kit::ui::succeeded(m_ws, t->moveFirst()))
        return false;
    m_state.deadlinePosition = 1;
    kit::Result<bool> found = moveToDue(*t, m_state.checkDate, m_state.deadlinePosition);
    // Shown before the error check, so the status bar shows wherever the search stopped even if it
    // failed.
    showDeadlinePosition();
    if (!found) {
        m_ws.message(found.error().message, kit::ui::Icon::Exclamation);
        return false;
    }
    return *found;
}

DialScadenze* Form1::dueWindow() const {
    return m_dialScadenze;
}

// The due-deadline window holds the due deadline the check found, and blinks.
void Form1::openDueWindow(bool fullDate) {
    m_state.deadlineMode = deadline::Due;
    // dueTotal keeps the count from this check, while dueCount is reset by the next one.
    m_state.dueTotal = m_state.dueCount;
    m_state.dueShown = true;
    m_state.dueBlinking = true;
    if (!m_dialScadenze) {
        // Made once and reused by later checks. The closed signal clears the pointer, so the next
        // check builds a new window after the old one is deleted.
        m_dialScadenze = new DialScadenze(*this, this);
        m_dialScadenze->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_dialScadenze, &DialScadenze::closed, this, [this] { m_dialScadenze = nullptr; });
        // Centred on the screen: at the start the main window may not be placed yet.
        if (const QScreen* s = screen())
            m_dialScadenze->move(s->availableGeometry().center() - m_dialScadenze->rect().center());
    }
    m_dialScadenze->showDue(fullDate);
    if (m_edita)
        m_edita->followCursor(); // held on the due deadline from now on
    m_dialScadenze->show();
    m_dialScadenze->raise();
    m_dialScadenze->activateWindow();
    // Draws attention to the program through the platform's taskbar or dock when it is not the
    // active window.
    QApplication::alert(this);
}

// Ignored while any window is in an editing mode or there are no deadlines. Each check starts from
// scratch with today's date.
void Form1::mnuVerifica() {
    if (m_state.anyModeActive() || m_state.deadlineCount() == 0)
        return;
    m_state.dueShown = false;
    m_state.dueCount = 0;
    m_state.checkDate = m_ws.today();
    m_state.deadlinePosition = 1;
    if (findDue()) {
        openDueWindow(false);
        return;
    }
    firstDeadline();
    m_ws.message(QStringLiteral("Nessuna scadenza in corso."), kit::ui::Icon::Information);
}

Edita* Form1::editor() const {
    return m_edita;
}

// Only one editor exists at a time. owner becomes the parent only when the editor is created, and
// a later call reuses the editor whatever owner it passes.
Edita* Form1::openEditor(QWidget* owner) {
    if (!m_state.reminders)
        return nullptr;
    if (!m_edita) {
        m_edita = new Edita(*this, owner);
        m_edita->setAttribute(Qt::WA_DeleteOnClose);
        // Gone for the program at once, though deleted only later.
        connect(m_edita, &Edita::left, this, [this] { m_edita = nullptr; });
    }
    m_edita->show();
    m_edita->raise();
    m_edita->activateWindow();
    return m_edita;
}

void Form1::mnuAggiungiModifica() {
    if (m_state.anyModeActive())
        return;
    // The same command opens a different window for each view. In the calendar it works only once
    // a day's list is shown.
    switch (m_view) {
    case View::Deadlines:
        openEditor(this);
        break;
    case View::Notes:
        openNotes();
        break;
    case View::Calendar:
        if (m_state.dayListShown)
            openCalendarEntries();
        else
            m_ws.message(QStringLiteral("Selezionare il giorno desiderato per aggiungere o "
                                        "modificare un record."),
                         kit::ui::Icon::Information);
        break;
    }
}

// Ignored while the deadline mode is above 0. The row is checked against m_deadlines, which was
// filled from the same rows as the model.
void Form1::SelezionaRigaScadenze(const QModelIndex& index) {
    if (m_state.deadlineMode > 0 || !m_state.reminders || !index.isValid() ||
        std::size_t(index.row()) >= m_deadlines.size())
        return;
    kit::ui::BusyPointer busy(m_ws);
    kit::Result<int> position = SelezionaRiga(*m_state.deadlines(), QStringLiteral("Scadenza"),
                                              {QStringLiteral("Oggetto"), QStringLiteral("Note")},
                                              m_deadlines[std::size_t(index.row())]);
    if (!position)
        m_ws.message(position.error().message, kit::ui::Icon::Exclamation);
    // A failed match leaves position 0, which is shown as no current record.
    m_state.deadlinePosition = position.valueOr(0);
    showDeadlinePosition();
    if (m_edita)
        m_edita->followCursor();
}

// The row is selected first, so the editor opens on the clicked deadline, or an already open one
// follows the cursor there.
void Form1::deadlineDoubleClicked(const QModelIndex& index) {
    if (m_state.deadlineMode > 0 || m_deadlines.empty())
        return;
    SelezionaRigaScadenze(index);
    openEditor(this);
}

// Mirrors SelezionaRigaScadenze for notes, matched through Data and Testo. The position goes to
// status bar 2 and to the notes window, which has no shared position in m_state.
void Form1::SelezionaRigaAppunti(const QModelIndex& index) {
    if (m_state.noteMode > 0 || !m_state.reminders || !index.isValid() ||
        std::size_t(index.row()) >= m_notes.size())
        return;
    kit::ui::BusyPointer busy(m_ws);
    kit::Result<int> position =
        SelezionaRiga(*m_state.reminders->noteSet, QStringLiteral("Data"),
                      {QStringLiteral("Testo")}, m_notes[std::size_t(index.row())]);
    if (!position)
        m_ws.message(position.error().message, kit::ui::Icon::Exclamation);
    m_statusBar2->setText(2, QString::number(position.valueOr(0)));
    if (m_dialAppunti)
        m_dialAppunti->showCurrent(position.valueOr(0));
}

// Switches between the two stored icons. Calling it with alternating values makes the icon blink.
void Form1::setAlertIcon(bool alert) {
    setWindowIcon(alert ? m_alertIcon : m_normalIcon);
}

void Form1::activateMain() {
    activateWindow();
    raise();
}

} // namespace scadella
