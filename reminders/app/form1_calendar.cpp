#include "form1.h"

#include "calendarview.h"
#include "dialelenco.h"
#include "rowsmodel.h"

#include "records/entries.h"

#include "core/dates.h"
#include "ui/windowservice.h"
#include "widgets/dialappunti.h"

#include <QTreeView>

namespace scadella {

using kit::widgets::DialAppunti;

namespace {

QString calendarCaption(const QDate& day) {
    return QStringLiteral(" Calendario - ") + kit::formatFullDate(day);
}

} // namespace

DialAppunti* Form1::calendarEntriesWindow() const {
    return m_dialCalendario;
}

// The kit's text-entry editor on Calendario. A new entry goes to the day Label1 shows when
// "Nuovo" begins it, whatever day is selected by the time it is saved.
DialAppunti* Form1::openCalendarEntries() {
    if (!m_state.reminders || !m_state.reminders->calendarSet)
        return nullptr;
    if (!m_dialCalendario) {
        DialAppunti::Options options;
        options.table = [this]() -> kit::db::Table* {
            return m_state.reminders ? m_state.reminders->calendarSet.get() : nullptr;
        };
        options.textField = QStringLiteral("Appunti");
        options.dateField = QStringLiteral("Data");
        options.newDate = DialAppunti::NewDate::GivenDay;
        options.givenDay = [this] { return m_state.calendarDate; };
        options.fullDates = true;
        options.keepTrailingBlanks = true;
        options.minimizeButton = false;
        options.objectName = QStringLiteral("DialCalendario");
        options.changeCaption = QStringLiteral("M&odifica");
        options.moveCaptions = {QStringLiteral("&Seleziona"), QStringLiteral("&Primo record"),
                                QStringLiteral("Record &precedente"),
                                QStringLiteral("Record &successivo"),
                                QStringLiteral("&Ultimo record")};
        m_dialCalendario = new DialAppunti(this, m_ws, options);
        m_dialCalendario->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_dialCalendario, &DialAppunti::modeSwitched, this,
                [this](int mode) { m_state.calendarEntryMode = mode; });
        connect(m_dialCalendario, &DialAppunti::noteSaved, this, [this] {
            m_state.listDirty = true;
            if (m_dialElenco)
                m_dialElenco->refill();
        });
        connect(m_dialCalendario, &DialAppunti::noteDeleted, this, [this] {
            m_calendar->ApriAppunti();
            if (m_dialElenco)
                m_dialElenco->refill();
        });
        connect(m_dialCalendario, &DialAppunti::left, this, &Form1::calendarEntriesLeft);
        m_dialCalendario->showFirst();
    }
    if (!m_dialCalendario->editPending())
        m_dialCalendario->setWindowTitle(calendarCaption(m_state.calendarDate));
    m_dialCalendario->show();
    m_dialCalendario->raise();
    m_dialCalendario->activateWindow();
    return m_dialCalendario;
}

// Every way out of DialCalendario ends here, after its question about a typed entry.
void Form1::calendarEntriesLeft() {
    m_dialCalendario = nullptr; // gone for the program at once, though deleted later
    m_state.calendarEntryMode = 0;
    if (m_state.listDirty) {
        kit::ui::BusyPointer busy(m_ws);
        m_state.listDirty = false;
        if (m_state.dayListShown)
            m_calendar->ApriAppunti();
    }
    activateMain();
}

void Form1::SelezionaRigaCalendario(const QModelIndex& index) {
    kit::db::Table* entries = m_state.reminders ? m_state.reminders->calendarSet.get() : nullptr;
    if (m_state.calendarEntryMode > 0 || !entries || !index.isValid())
        return;
    kit::ui::BusyPointer busy(m_ws);
    const std::int64_t record = m_calendar->entryRecord(index.row());
    int position = 0;
    if (record != 0 && entries->moveToRowId(record).ok()) {
        const kit::Result<std::int64_t> at = entries->positionOf(record);
        if (at)
            position = int(*at);
        else
            m_ws.message(at.error().message, kit::ui::Icon::Exclamation);
    } else if (entries->recordCount() > 0 && kit::ui::succeeded(m_ws, entries->moveFirst())) {
        position = 1; // the entry has gone meanwhile: the first one, as when nothing matches
    }
    if (m_dialCalendario)
        m_dialCalendario->showCurrent(position);
}

void Form1::entryDoubleClicked(const QModelIndex& index) {
    if (m_state.calendarEntryMode > 0 || m_calendar->entries()->rowCount() == 0)
        return;
    // The window opens on the first entry; the row's entry then becomes current in it.
    if (openCalendarEntries())
        SelezionaRigaCalendario(index);
}

DialElenco* Form1::entryListWindow() const {
    return m_dialElenco;
}

DialElenco* Form1::openEntryList() {
    if (!m_state.reminders || m_view != View::Calendar)
        return nullptr;
    if (!m_dialElenco) {
        m_dialElenco = new DialElenco(m_state, m_ws, this);
        m_dialElenco->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_dialElenco, &DialElenco::entryChosen, this, &Form1::entryChosen);
        // Gone for the program once closed, though deleted only later.
        connect(m_dialElenco, &QDialog::finished, this, [this] { m_dialElenco = nullptr; });
    }
    m_dialElenco->refill();
    m_dialElenco->show();
    m_dialElenco->raise();
    m_dialElenco->activateWindow();
    return m_dialElenco;
}

// The day comes from the row itself; while an entry is typed the calendar stays as it is.
void Form1::entryChosen(const ListedEntry& entry) {
    if (m_state.calendarEntryMode > 0 || !entry.day.isValid())
        return;
    kit::ui::BusyPointer busy(m_ws);
    m_calendar->showDay(entry.day);
}

} // namespace scadella
