#include "dialog.h"

#include "portfolioframe.h"
#include "portfoliostate.h"

#include "portfolio/records/shares.h"
#include "ui/commafilter.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"
#include "widgets/namedactions.h"
#include "widgets/toolbaricons.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace quotella {

Dialog::Dialog(PortfolioFrame& frame, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_frame(frame), m_state(frame.state()), m_actions(new kit::widgets::NamedActions(this)) {
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(QStringLiteral("Elenco azioni"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    form->setContentsMargins(8, 8, 8, 8);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text1"));
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("Text2"));
    m_value->setAlignment(Qt::AlignRight);
    kit::ui::installCorreggiVirgola(m_value);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    form->addRow(QStringLiteral("Azione:"), m_name);
    form->addRow(QStringLiteral("Valore azione:"), m_value);
    form->addRow(QStringLiteral("Lista azioni:"), m_list);
    m_status = new kit::ui::StatusPanels(QStringLiteral("StatusBar1"), 3, this);
    m_status->setText(1, QStringLiteral(" N° Record"));
    m_status->setWidthTwips(3, 1800);

    buildCommands();
    layout->addLayout(form, 1);
    layout->addWidget(m_status);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(400);
    connect(m_timer, &QTimer::timeout, this, &Dialog::blink);
    m_timer->start();
    connect(m_list, &QListWidget::itemClicked, this, &Dialog::listClicked);

    m_name->setEnabled(false);
    m_value->setEnabled(false);
    m_actions->setEnabled({"mnuRecordAggiorna", "mnuRecordAnnulla", "mnuRecordElimina"}, false);
    m_status->setText(2, QString::number(m_state.portfolio->odierno->recordCount()));
    fillList();
}

Dialog::~Dialog() = default;

void Dialog::buildCommands() {
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(m_actions->addItem(file, "mnuFileEsci", "&Esci"), &QAction::triggered, this,
            &QWidget::close);
    QMenu* record = bar->addMenu(QStringLiteral("&Record"));
    record->setObjectName(QStringLiteral("mnuRecord"));
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
        const char* key;
        const char* tip;
        void (Dialog::*command)();
    } commands[] = {
        {"mnuRecordNuovo", "&Nuovo", "Ctrl+N", "nuovo", "Nuovo record", &Dialog::nuovo},
        {"mnuRecordAggiorna", "&Aggiorna", "Ctrl+A", "aggiorna", "Aggiorna record",
         &Dialog::aggiorna},
        {"mnuRecordAnnulla", "&Annulla", "Ctrl+Z", "annulla", "Annulla", &Dialog::annulla},
        {"mnuRecordElimina", "&Elimina", "Ctrl+X", "taglia", "Elimina record", &Dialog::elimina},
    };
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setIconSize(QSize(20, 20));
    static_cast<QVBoxLayout*>(layout())->addWidget(toolbar);
    for (const auto& c : commands) {
        QAction* a = m_actions->addItem(record, QString::fromLatin1(c.name),
                                        QString::fromLatin1(c.caption), QKeySequence(c.shortcut));
        connect(a, &QAction::triggered, this, c.command);
        m_actions->addButton(toolbar, QString::fromLatin1(c.key), QString::fromLatin1(c.tip), a,
                             kit::widgets::toolbarIcon(QString::fromLatin1(c.key)));
    }
    toolbar->addSeparator();
    m_actions->addButton(toolbar, QStringLiteral("esci"), QStringLiteral("Esci"),
                         item(QStringLiteral("mnuFileEsci")),
                         kit::widgets::toolbarIcon(QStringLiteral("esci")));
}

QAction* Dialog::item(const QString& name) const {
    return m_actions->item(name);
}

QAction* Dialog::button(const QString& key) const {
    return m_actions->button(key);
}

void Dialog::fillList() {
    m_list->clear();
    kit::Result<QStringList> names = shareNames(*m_state.portfolio);
    if (!names) {
        m_frame.windows().message(names.error().message, kit::ui::Icon::Exclamation);
        return;
    }
    QStringList sorted = std::move(names).value();
    sorted.sort(Qt::CaseInsensitive);
    m_list->addItems(sorted);
}

void Dialog::listClicked(QListWidgetItem* item) {
    if (!item)
        return;
    m_clicked = item->text();
    m_actions->setEnabled({"mnuRecordElimina"}, true);
}

void Dialog::nuovo() {
    if (m_adding && AggiungiNome() != Stored::Done)
        return;
    m_name->clear();
    m_value->clear();
    m_name->setEnabled(true);
    m_value->setEnabled(true);
    m_adding = true;
    m_list->setEnabled(false);
    m_actions->setEnabled({"mnuRecordAggiorna", "mnuRecordAnnulla"}, true);
    m_actions->setEnabled({"mnuRecordElimina"}, false);
    m_name->setFocus();
}

void Dialog::aggiorna() {
    if (m_adding && AggiungiNome() != Stored::Done)
        return; // a refused share stays as typed until it is put right or cancelled
    endAdding();
}

void Dialog::annulla() {
    m_adding = false;
    if (m_state.portfolio->odierno->recordCount() > 0)
        (void)kit::ui::succeeded(m_frame.windows(), m_state.portfolio->odierno->moveFirst());
    endAdding();
}

void Dialog::endAdding() {
    m_adding = false;
    m_list->setEnabled(true);
    m_status->setText(3, {});
    m_status->setText(2, QString::number(m_state.portfolio->odierno->recordCount()));
    m_actions->setEnabled({"mnuRecordAggiorna", "mnuRecordAnnulla"}, false);
    m_name->clear();
    m_value->clear();
    m_name->setEnabled(false);
    m_value->setEnabled(false);
}

Dialog::Stored Dialog::AggiungiNome() {
    kit::ui::WindowService& ws = m_frame.windows();
    Portfolio& portfolio = *m_state.portfolio;
    kit::Result<NewShare> share = normaliseShare(m_name->text(), m_value->text(), portfolio);
    if (!share) {
        const bool exists = share.error().code == kit::Error::Code::Exists;
        ws.message(share.error().message,
                   exists ? kit::ui::Icon::Information : kit::ui::Icon::Exclamation);
        return Stored::Refused;
    }
    if (kit::Status s = quotella::AggiungiNome(portfolio, *share, ws.today()); !s) {
        ws.message(s.error().message, kit::ui::Icon::Exclamation);
        return Stored::Failed;
    }
    fillList();
    return Stored::Done;
}

void Dialog::elimina() {
    if (m_clicked.isEmpty())
        return;
    kit::ui::WindowService& ws = m_frame.windows();
    kit::Result<bool> deleted = deleteShare(*m_state.portfolio, m_clicked);
    if (!deleted)
        ws.message(deleted.error().message, kit::ui::Icon::Exclamation);
    else if (!*deleted)
        ws.message(shareInUseMessage(m_clicked), kit::ui::Icon::Information);
    m_clicked.clear();
    fillList();
    m_actions->setEnabled({"mnuRecordElimina"}, false);
    endAdding();
}

void Dialog::blink() {
    if (!m_adding)
        return;
    m_blinkOn = !m_blinkOn;
    m_status->setText(3, m_blinkOn ? QStringLiteral("Nuovo record") : QString());
}

// Every way out comes here. A share typed and not saved is saved first; one whose write failed
// keeps the window open so that it is not lost.
void Dialog::closeEvent(QCloseEvent* event) {
    if (m_adding && AggiungiNome() == Stored::Failed) {
        event->ignore();
        return;
    }
    m_adding = false;
    m_timer->stop();
    event->accept();
    done(QDialog::Accepted);
}

void Dialog::reject() {
    close();
}

} // namespace quotella
