/*
 * Starts and ends the main window's work. load comes first: it restores column widths, sets the
 * title, opens the database, asks for the password, and creates any missing tables and indexes. It
 * returns false when the program cannot go on. start then repairs records, loads the deadlines and
 * runs the due check. closeEvent works in the reverse order: it first asks the editing windows to
 * close and stops if one refuses, then writes widths and settings, and only then drops the
 * database.
 */
#include "form1.h"

#include "autostart.h"
#include "calendarview.h"
#include "dialscadenze.h"
#include "edita.h"

#include "records/entries.h"
#include "records/location.h"
#include "records/reminderfile.h"
#include "records/schema.h"

#include "core/dates.h"
#include "settings/settingsstore.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"
#include "widgets/dialappunti.h"
#include "widgets/login.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QTreeView>

namespace scadella {

namespace {

const QString kSettings = QStringLiteral("Settings");
// The keys and design widths, in twips, go together by index for the three deadline columns.
const char* const kColumnKeys[] = {"Scadenza", "Oggetto", "Descrizione"};
constexpr int kDesignWidths[] = {2000, 4000, 6000};

QString missingDatabase(const QString& path) {
    return QStringLiteral("Il database ") + path +
           QStringLiteral(" è stato spostato o eliminato, oppure sono stati rimossi i driver "
                          "database. Impossibile continuare.");
}

} // namespace

void Form1::readColumnWidths() {
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> twips =
            m_settings.number(kSettings, QString::fromLatin1(kColumnKeys[i]));
        // A stored width is used only if it is above 0 and below 1e7 twips. Otherwise the design
        // width applies, so a missing Oggetto width gives 4000 twips.
        const int width = twips && *twips > 0 && *twips < 1e7 ? int(*twips) : kDesignWidths[i];
        m_listView1->setColumnWidth(i, kit::ui::twipsToPixels(width, this));
    }
}

void Form1::writeColumnWidths() {
    for (int i = 0; i < 3; ++i)
        m_settings.setNumber(
            kSettings, QString::fromLatin1(kColumnKeys[i]),
            double(float(kit::ui::pixelsToTwips(m_listView1->columnWidth(i), this))));
}

bool Form1::load() {
    readColumnWidths();
    const QDate today = m_ws.today();
    m_state.editorDefaultDate = today;
    setWindowTitle(QStringLiteral("Scadella  -  ( ") + kit::formatFullDate(today) +
                   QStringLiteral(" )"));
    m_state.deadlineMode = deadline::Idle;
    m_state.dueCount = 0;
    action("mnuFileAvvioAutomatico")
        ->setChecked(AutostartEntry(m_places.autostartFolder, m_places.programPath).isOn());

    const DatabaseLocation where =
        prepareDatabase(m_settings, m_places.dataFolder, m_places.templatePath);
    QString cause;
    if (where.status) {
        auto opened = openReminderDb(where.path, reminderEngineKey(engineKey(m_settings)));
        if (opened)
            m_state.reminders = std::move(opened).value();
        // A file that is simply not there needs no more words than the message's own.
        else if (QFileInfo::exists(where.path))
            cause = opened.error().message;
    } else {
        cause = where.status.error().message;
    }
    if (!m_state.reminders) {
        QString text = missingDatabase(where.path);
        if (!cause.isEmpty())
            text += QLatin1Char('\n') + cause;
        m_ws.message(text, kit::ui::Icon::Exclamation);
        return false;
    }
    // The password comes before anything is written; "Annulla" ends the program.
    if (!login()) {
        // The database is closed again when login fails or is cancelled, before load returns.
        m_state.reminders.reset();
        return false;
    }
    // A failure to create the tables is reported, but loading goes on.
    if (needsTables(*m_state.reminders))
        (void)kit::ui::succeeded(m_ws, CreaTabella(*m_state.reminders));
    // Without its indexes a day's entries are still found, only more slowly.
    if (m_state.reminders->calendarSet)
        (void)kit::ui::succeeded(m_ws, ensureCalendarIndexes(*m_state.reminders->db));
    m_loaded = true;
    return true;
}

// Only one of the two password commands is visible, depending on whether loginSet holds any
// record.
void Form1::showLoginItems() {
    const bool password = m_state.reminders && m_state.reminders->loginSet &&
                          m_state.reminders->loginSet->recordCount() > 0;
    action("mnuFileAggiungiPassword")->setVisible(!password);
    action("mnuFileCambiaPassword")->setVisible(password);
}

// A file without TabellaLogin has no password; one whose table is there but did not open lets
// nobody in.
bool Form1::login() {
    m_state.loginPassed = false;
    ReminderDb& reminders = *m_state.reminders;
    if (!reminders.loginSet) {
        if (reminders.db->hasTable(tables::TabellaLogin)) {
            m_ws.message(missingDatabase(reminders.db->path()) +
                             QStringLiteral("\nLa tabella delle password non si può leggere."),
                         kit::ui::Icon::Exclamation);
            return false;
        }
    } else if (!kit::widgets::verifyPassword(m_ws, this, *reminders.loginSet,
                                             kit::widgets::LoginVariant::Scadella)) {
        return false;
    }
    m_state.loginPassed = true;
    return true;
}

void Form1::mnuFileAggiungiPassword() {
    if (!m_state.reminders || !m_state.reminders->loginSet)
        return;
    m_state.loginPassed = false;
    m_state.loginPassed = kit::widgets::aggiungiPassword(m_ws, this, *m_state.reminders->loginSet,
                                                         kit::widgets::LoginVariant::Scadella);
    showLoginItems();
}

void Form1::mnuFileCambiaPassword() {
    if (!m_state.reminders || !m_state.reminders->loginSet)
        return;
    m_state.loginPassed = true;
    m_state.loginPassed = kit::widgets::cambiaPassword(m_ws, this, *m_state.reminders->loginSet,
                                                       kit::widgets::LoginVariant::Scadella);
    showLoginItems();
}

// Needs the database that load opened. The repair's failure is only reported. With no deadlines it
// stops after CaricaTabella, which has already set the cursor and commands through firstDeadline.
void Form1::start() {
    showLoginItems();
    if (kit::Result<int> repaired = ControlloErrori(*m_state.reminders, m_ws.today()); !repaired)
        m_ws.message(repaired.error().message, kit::ui::Icon::Exclamation);
    CaricaTabella();
    m_state.checkDate = m_ws.today();
    if (m_state.deadlineCount() == 0)
        return;
    m_state.dueCount = 0;
    m_state.dueShown = false;
    if (findDue())
        openDueWindow(true);
    else
        firstDeadline();
}

void Form1::switchAutostart(bool on) {
    AutostartEntry entry(m_places.autostartFolder, m_places.programPath);
    // If the change fails, the check mark is set back from the entry's real state.
    if (!kit::ui::succeeded(m_ws, entry.setOn(on)))
        action("mnuFileAvvioAutomatico")->setChecked(entry.isOn());
}

// Leaving: a deadline being typed is saved first (a write that fails keeps the program open),
// the due deadline is let go, and only then the settings are written and the database closed.
void Form1::closeEvent(QCloseEvent* event) {
    // Each close may refuse, for example over an entry still being typed. The checks stop at the
    // first refusal, so windows after it are not asked.
    if ((m_edita && !m_edita->close()) || (m_dialAppunti && !m_dialAppunti->close()) ||
        (m_dialCalendario && !m_dialCalendario->close())) {
        event->ignore();
        return;
    }
    // The due window closes without any question.
    if (m_dialScadenze)
        m_dialScadenze->close();
    writeColumnWidths();
    (void)kit::ui::syncSettings(m_ws, m_settings);
    m_loaded = false;
    m_state.reminders.reset();
    event->accept();
}

} // namespace scadella
