/*
 * Wires the frame's accessory menu items and its help menu for the ledger program. The constructor
 * connects each command the frame has as an action to its handler, and builds a HelpCommands with
 * this program's identity. The calculators go through a shared ToolWindows, while the notes window
 * is kept here, and closeNotes closes it when asked.
 */
#include "accessori.h"

#include "mdiform1.h"
#include "startup.h"

#include "ui/windowservice.h"
#include "widgets/dialappunti.h"
#include "widgets/identity.h"
#include "widgets/toolwindows.h"

#include <QAction>

namespace spesario {

namespace {

// The maker's web and mail addresses passed to the help menu.
const kit::widgets::MakerAddresses kMaker = {
    QUrl(QStringLiteral("https://contabilita.example.org/spesario/")),
    QUrl(QStringLiteral("mailto:spesario@contabilita.example.org")),
};

} // namespace

Accessori::Accessori(MDIForm1& frame, const QString& programFolder)
    : QObject(&frame), m_frame(frame),
      m_tools(new kit::widgets::ToolWindows(frame, frame.windows())) {
    const std::pair<const char*, void (Accessori::*)()> commands[] = {
        {"mnuStrumCalcolatrice", &Accessori::mnuStrumCalcolatrice},
        {"mnuStrumPercentometro", &Accessori::mnuStrumPercentometro},
        {"mnuStrumAppunti", &Accessori::mnuStrumAppunti},
    };
    for (const auto& [name, command] : commands) {
        // A name with no matching action in the frame is skipped without error.
        if (QAction* item = frame.action(QString::fromLatin1(name)))
            connect(item, &QAction::triggered, this, command);
    }
    kit::widgets::HelpMenu help;
    help.program = QStringLiteral("spesario");
    help.programFolder = programFolder;
    help.maker = kMaker;
    help.identity = programIdentity();
    help.aboutItem = QStringLiteral("mnuhelpinf");
    new kit::widgets::HelpCommands(
        frame, frame.windows(), frame.settings(),
        [&frame](const QString& name) { return frame.action(name); }, std::move(help));
}

void Accessori::mnuStrumCalcolatrice() {
    m_tools->showCalculator();
}

void Accessori::mnuStrumPercentometro() {
    m_tools->showPercentCalculator();
}

void Accessori::mnuStrumAppunti() {
    // Does nothing while no ledger is open.
    if (!m_frame.state().ledger)
        return;
    if (!m_notes) {
        kit::widgets::DialAppunti::Options options;
        LedgerState& state = m_frame.state();
        // The lambda reads state.ledger on every call, so the notes see whatever ledger is open at
        // that moment and get null once none is.
        options.table = [&state]() -> kit::db::Table* {
            return state.ledger ? state.ledger->appunti.get() : nullptr;
        };
        m_notes = new kit::widgets::DialAppunti(&m_frame, m_frame.windows(), options);
        connect(m_notes, &kit::widgets::DialAppunti::left, &m_frame, [this] {
            m_frame.raise();
            m_frame.activateWindow();
        });
        // showFirst runs only for a newly built window; later requests just bring it back to the
        // front.
        m_notes->showFirst();
    }
    kit::widgets::showTool(m_notes);
}

kit::widgets::DialAppunti* Accessori::notes() const {
    return m_notes;
}

bool Accessori::closeNotes(bool force) {
    if (!m_notes || !m_notes->isVisible())
        return true;
    m_notes->close();
    // close() can be refused, leaving the window visible; in that case only force goes on.
    if (!m_notes->isVisible())
        return true;
    if (!force)
        return false;
    delete m_notes.data(); // its file is closing: what failed to be written was reported
    return true;
}

} // namespace spesario
