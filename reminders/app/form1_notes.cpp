/*
 * Opens the notes window, a kit DialAppunti over noteSet that gives new notes today's date, and
 * links its signals back to the main window. Mode changes go to m_state.noteMode, which makes
 * SelezionaRigaAppunti and noteDoubleClicked ignore the list while a note is being edited.
 * Position and count go to status bar 2. A save only marks the list dirty until the window is
 * left, while a delete reloads the list at once.
 */
#include "form1.h"

#include "ui/statuspanels.h"
#include "ui/windowservice.h"
#include "widgets/dialappunti.h"

#include <QTreeView>

namespace scadella {

using kit::widgets::DialAppunti;

DialAppunti* Form1::notesWindow() const {
    return m_dialAppunti;
}

DialAppunti* Form1::openNotes() {
    if (!m_state.reminders)
        return nullptr;
    if (!m_dialAppunti) {
        DialAppunti::Options options;
        // The table is looked up at each use, so the window sees a database closed later as null.
        options.table = [this]() -> kit::db::Table* {
            return m_state.reminders ? m_state.reminders->noteSet.get() : nullptr;
        };
        options.newDate = DialAppunti::NewDate::Today;
        options.fullDates = true;
        options.keepTrailingBlanks = true;
        options.minimizeButton = false;
        m_dialAppunti = new DialAppunti(this, m_ws, options);
        m_dialAppunti->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_dialAppunti, &DialAppunti::modeSwitched, this,
                [this](int mode) { m_state.noteMode = mode; });
        connect(m_dialAppunti, &DialAppunti::positionShown, this, &Form1::showNotePosition);
        connect(m_dialAppunti, &DialAppunti::countShown, this,
                [this](int count) { m_statusBar2->setText(4, QString::number(count)); });
        connect(m_dialAppunti, &DialAppunti::noteSaved, this, [this] { m_notesDirty = true; });
        connect(m_dialAppunti, &DialAppunti::noteDeleted, this, &Form1::CaricaTabellaAppunti);
        // The list is reloaded once on leaving, however many notes were saved.
        connect(m_dialAppunti, &DialAppunti::left, this, [this] {
            m_dialAppunti = nullptr; // gone for the program at once, though deleted later
            m_state.noteMode = 0;
            if (m_notesDirty) {
                kit::ui::BusyPointer busy(m_ws);
                m_notesDirty = false;
                CaricaTabellaAppunti();
            }
        });
        // Only a newly made window starts on the first note; reopening an existing one keeps its
        // current note.
        m_dialAppunti->showFirst();
    }
    m_dialAppunti->show();
    m_dialAppunti->raise();
    m_dialAppunti->activateWindow();
    return m_dialAppunti;
}

void Form1::showNotePosition(int position) {
    m_statusBar2->setText(2, QString::number(position));
}

void Form1::noteDoubleClicked(const QModelIndex& index) {
    if (m_state.noteMode > 0 || m_notes.empty())
        return;
    // The window opens on the first note; the row's note then becomes current in it.
    if (openNotes())
        SelezionaRigaAppunti(index);
}

} // namespace scadella
