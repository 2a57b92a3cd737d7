/*
 * Builds the share list window on top of NameListWindow: boxes for a new share's name and value
 * above the list of names. The base class calls table, listNames, storeNew and deleteName. Storing
 * normalises the typed share, writes it with today's date and refills the list. Deleting shows a
 * message when deleteShare reports the share was not deleted. All reads and writes go to the
 * portfolio held in the frame's shared state.
 */
#include "dialog.h"

#include "portfolioframe.h"
#include "portfoliostate.h"

#include "portfolio/records/shares.h"
#include "ui/commafilter.h"
#include "ui/windowservice.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>

namespace quotella {

namespace {

kit::widgets::RecordEditor::Options listOptions() {
    kit::widgets::RecordEditor::Options options;
    // A refused save keeps the typed text in the boxes so it can be corrected.
    options.refusalKeepsTyping = true;
    return options;
}

} // namespace

Dialog::Dialog(PortfolioFrame& frame, QWidget* owner)
    : NameListWindow(owner, frame.windows(), QStringLiteral("Dialog"), listOptions()),
      m_state(frame.state()) {
    setWindowTitle(QStringLiteral("Elenco azioni"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    m_name = new QLineEdit(content());
    m_name->setObjectName(QStringLiteral("Text1"));
    m_value = new QLineEdit(content());
    m_value->setObjectName(QStringLiteral("Text2"));
    m_value->setAlignment(Qt::AlignRight);
    kit::ui::installCorreggiVirgola(m_value);
    list()->setAccessibleName(windowTitle());
    auto* form = new QFormLayout(content());
    form->addRow(QStringLiteral("Azione:"), m_name);
    form->addRow(QStringLiteral("Valore azione:"), m_value);
    form->addRow(QStringLiteral("Lista azioni:"), list());
    setBoxes({m_name, m_value});
    finishBuilding();

    refillList();
    setFixedSize(sizeHint());
}

Dialog::~Dialog() = default;

kit::db::Table* Dialog::table() const {
    // Without an open portfolio there is no table, and listNames gives an empty list.
    return m_state.portfolio ? m_state.portfolio->odierno.get() : nullptr;
}

kit::Result<QStringList> Dialog::listNames() const {
    if (!m_state.portfolio)
        return QStringList();
    return shareNames(*m_state.portfolio);
}

Dialog::Stored Dialog::storeNew() {
    return AggiungiNome();
}

Dialog::Stored Dialog::AggiungiNome() {
    kit::ui::WindowService& ws = windows();
    // Requires an open portfolio, since m_state.portfolio is dereferenced without a check.
    Portfolio& portfolio = *m_state.portfolio;
    kit::Result<NewShare> share = normaliseShare(m_name->text(), m_value->text(), portfolio);
    if (!share) {
        // An Exists error is shown as information and any other refusal as a warning. Both return
        // Refused, so the typing is kept.
        const bool exists = share.error().code == kit::Error::Code::Exists;
        ws.message(share.error().message,
                   exists ? kit::ui::Icon::Information : kit::ui::Icon::Exclamation);
        return Stored::Refused;
    }
    // A write failure returns Failed rather than Refused, and the list is not refilled.
    if (kit::Status s = quotella::AggiungiNome(portfolio, *share, ws.today()); !s) {
        ws.message(s.error().message, kit::ui::Icon::Exclamation);
        return Stored::Failed;
    }
    refillList();
    return Stored::Done;
}

kit::Status Dialog::deleteName(const QString& name) {
    kit::Result<bool> deleted = deleteShare(*m_state.portfolio, name);
    if (!deleted)
        return deleted.error();
    // A false result means the share was not deleted. The user gets the in-use message, and the
    // call still returns success.
    if (!*deleted)
        windows().message(shareInUseMessage(name), kit::ui::Icon::Information);
    return {};
}

} // namespace quotella
