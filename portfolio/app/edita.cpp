/*
 * Builds the operation editor window. It has a grid of boxes for one purchase or sale, buttons
 * that fill those boxes from a share list and a date picker, and the Inserisci and Visualizza
 * menus with their toolbar buttons. The constructor builds the boxes before the commands, shows
 * the current operation, and puts the record number and the record count in status panels 2 and 4.
 * The record number lives in the shared portfolio state, so number and setNumber read and write it
 * there, and setNumber also has the frame show it.
 */
#include "edita.h"

#include "portfolioframe.h"
#include "portfoliostate.h"

#include "ui/commafilter.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"
#include "widgets/namedactions.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace quotella {

using kit::ui::twipsToPixels;

Edita::Edita(PortfolioFrame& frame, QWidget* owner)
    : RecordEditor(owner, frame.windows(), QStringLiteral("Edita"),
                   Texts{QStringLiteral(" Nuovo record"), QStringLiteral(" Modifica record"),
                         Texts().closingQuestion},
                   Options{.cancelKeepsChangedRecord = true}),
      m_frame(frame), m_state(frame.state()) {
    buildBoxes();
    // buildCommands connects its Inserisci actions to m_pAcquisto, m_pVendita, m_pAzione and
    // m_pData, so it must run after buildBoxes has created them.
    buildCommands();
    finishBuilding();

    setWindowTitle(QStringLiteral(" Modifica database  -  ") + m_state.currentDatabasePath);
    // A newly opened editor lets the information window show again; a successful store or delete
    // sets the flag back to true.
    m_state.suppressInfoWindow = false;
    // The dateChanged connection stores the picked date in the state, so a reopened editor gets
    // the last picked date back; with none picked yet, the window service's today is used.
    m_picker->setDate(m_state.editorPickedDate.isValid() ? m_state.editorPickedDate
                                                         : windows().today());
    // The share list is filled before BoxText shows the current operation.
    ListaAzioni();
    BoxText();
    const int count = int(m_state.operationCount());
    statusBar()->setText(2, QString::number(m_state.currentRecordNumber));
    statusBar()->setText(4, QString::number(count));
    // With no operations there is nothing to show, so the editor goes to its empty state, which
    // also disables today's values.
    if (count == 0)
        emptyState();
    // The width is at least 7800 twips in pixels, or the layout's width if that is larger; the
    // height is the layout's. A fixed size keeps the user from resizing the window.
    setFixedSize(std::max(twipsToPixels(7800, this), sizeHint().width()), sizeHint().height());
}

Edita::~Edita() = default;

void Edita::buildBoxes() {
    auto* grid = new QGridLayout(content());
    m_operazione = new QLineEdit(content());
    m_operazione->setObjectName(QStringLiteral("LabelOperazione"));
    m_operazione->setReadOnly(true);
    m_operazione->setAccessibleName(QStringLiteral("Operazione"));
    QFont bold = m_operazione->font();
    bold.setBold(true);
    m_operazione->setFont(bold);
    // Turning off autoDefault keeps Qt from making these buttons the default button when they have
    // the focus.
    const auto makeButton = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), content());
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    m_pAcquisto = makeButton("pAcquisto", "<  Acquisto");
    m_pVendita = makeButton("pVendita", "<  Vendita");
    auto* operationLabel = new QLabel(QStringLiteral("Operazione:"), content());
    operationLabel->setBuddy(m_operazione);
    grid->addWidget(operationLabel, 0, 0);
    grid->addWidget(m_operazione, 0, 1);
    grid->addWidget(m_pAcquisto, 0, 2);
    grid->addWidget(m_pVendita, 0, 3);

    // Each box goes in column 1 with its label in column 0; the tip serves as both the tooltip and
    // the accessible name.
    const auto addBox = [&](int row, const char* name, const char* caption, const char* tip) {
        auto* label = new QLabel(QString::fromUtf8(caption), content());
        auto* box = new QLineEdit(content());
        box->setObjectName(QString::fromLatin1(name));
        box->setToolTip(QString::fromUtf8(tip));
        box->setAccessibleName(QString::fromUtf8(tip));
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        return box;
    };
    m_azione = addBox(1, "Text1", "Azione:", "Nome azione");
    m_data = addBox(2, "Text2", "Data:", "Data");
    m_lordo = addBox(3, "Text3", "Inv.lordo:", "Investimento lordo");
    m_spese = addBox(4, "Text4", "Spese:", "Spese");
    m_netto = addBox(5, "Text5", "Inv.netto:", "Investimento netto");
    m_quote = addBox(6, "Text6", "N°quote:", "Numero quote");
    m_valore = addBox(7, "Text7", "Val.quota:", "Valore per quota");
    // The five amount boxes are right-aligned and get installCorreggiVirgola.
    for (QLineEdit* amount : amountBoxes()) {
        amount->setAlignment(Qt::AlignRight);
        kit::ui::installCorreggiVirgola(amount);
    }
    // The operation box is left out of this list; it is read-only and only the two buttons fill
    // it.
    setBoxes({m_azione, m_data, m_lordo, m_spese, m_netto, m_quote, m_valore});

    const auto makeArrow = [this](const char* name, const char* caption, const char* tip) {
        auto* b = new QToolButton(content());
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(caption));
        b->setToolTip(QString::fromLatin1(tip));
        b->setAccessibleName(QString::fromLatin1(tip));
        return b;
    };
    m_pAzione = makeArrow("PAzione", "V", "Aggiungi azione");
    m_pData = makeArrow("PData", "<", "Aggiungi data");
    m_combo1 = new QComboBox(content());
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setToolTip(QStringLiteral("Sciegli azione"));
    m_combo1->setAccessibleName(QStringLiteral("Elenco azioni"));
    m_combo1->setMinimumContentsLength(18);
    m_picker = new QDateEdit(content());
    m_picker->setObjectName(QStringLiteral("DTPicker1"));
    m_picker->setToolTip(QStringLiteral("Calendario"));
    m_picker->setAccessibleName(QStringLiteral("Calendario"));
    m_picker->setCalendarPopup(true);
    m_picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    grid->addWidget(m_pAzione, 1, 2);
    grid->addWidget(m_combo1, 1, 3);
    grid->addWidget(m_pData, 2, 2);
    grid->addWidget(m_picker, 2, 3);
    // Only column 1, the boxes, takes extra width, so the buttons, the combo and the picker keep
    // their size.
    grid->setColumnStretch(1, 1);

    // The operation can only be set through these buttons, because its box is read-only.
    connect(m_pAcquisto, &QPushButton::clicked, this, [this] { m_operazione->setText(kAcquisto); });
    connect(m_pVendita, &QPushButton::clicked, this, [this] { m_operazione->setText(kVendita); });
    connect(m_pAzione, &QToolButton::clicked, this,
            [this] { m_azione->setText(m_combo1->currentText()); });
    // activated fires only on a user's choice, not on ListaAzioni's clear or setCurrentIndex(-1),
    // so refilling the list never overwrites the share box; an item with empty text is ignored.
    connect(m_combo1, &QComboBox::activated, this, [this](int i) {
        if (const QString name = m_combo1->itemText(i); !name.isEmpty())
            m_azione->setText(name);
    });
    // The date goes into the box as dd/MM/yyyy, the same format the picker displays.
    connect(m_pData, &QToolButton::clicked, this,
            [this] { m_data->setText(m_picker->date().toString(QStringLiteral("dd/MM/yyyy"))); });
    // Every date change, including the one from the constructor's setDate, is saved in the state
    // for the next editor.
    connect(m_picker, &QDateEdit::dateChanged, this,
            [this](const QDate& d) { m_state.editorPickedDate = d; });
}

void Edita::buildCommands() {
    kit::widgets::NamedActions& a = actions();
    addFileMenu();
    addRecordMenu();

    QMenu* insert = menus()->addMenu(QStringLiteral("&Inserisci"));
    insert->setObjectName(QStringLiteral("mInserisci"));
    // Each Inserisci item clicks its button instead of repeating the button's code, so the
    // shortcut, the menu and the button all do the same thing.
    connect(a.addItem(insert, "mAcquisto", "A&cquisto", QKeySequence("Ctrl+F1")),
            &QAction::triggered, m_pAcquisto, &QPushButton::click);
    connect(a.addItem(insert, "mVendita", "&Vendita", QKeySequence("Ctrl+F2")), &QAction::triggered,
            m_pVendita, &QPushButton::click);
    connect(a.addItem(insert, "mAzione", "&Azione", QKeySequence("Ctrl+F3")), &QAction::triggered,
            m_pAzione, &QToolButton::click);
    connect(a.addItem(insert, "mData", "&Data", QKeySequence("Ctrl+F4")), &QAction::triggered,
            m_pData, &QToolButton::click);

    QMenu* view = menus()->addMenu(QStringLiteral("&Visualizza"));
    view->setObjectName(QStringLiteral("mVisualizza"));
    connect(a.addItem(view, "mElencoAzioni", "Elenco azi&oni"), &QAction::triggered, this,
            &Edita::openShareList);
    connect(a.addItem(view, "mValoreQuota", "Valore &odierno quota"), &QAction::triggered, this,
            &Edita::openTodayValues);

    addRecordButtons();
    addToolbarSeparator();
    // These toolbar buttons take the Visualizza actions by their object names.
    addButton("azione", "Elenco azioni", item("mElencoAzioni"));
    addButton("odierno", "Valore odierno quota", item("mValoreQuota"));
    addToolbarSeparator();
    addExitButton();
}

// This order matches the field names in changeStarted, which pairs the two lists by index.
QList<QLineEdit*> Edita::amountBoxes() const {
    return {m_lordo, m_spese, m_netto, m_quote, m_valore};
}

// The controls that only make sense while an operation is being typed.
void Edita::setTypingControls(bool typing) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_pAcquisto, m_pVendita, m_pAzione, m_pData, m_combo1})
        w->setEnabled(typing);
    // The Inserisci menu items are switched along with their buttons, so a shortcut cannot fill a
    // box while its button is disabled.
    actions().setEnabled({"mAcquisto", "mVendita", "mAzione", "mData"}, typing);
}

void Edita::emptyState() {
    RecordEditor::emptyState();
    // The operation box is not among the boxes given to setBoxes, so it is cleared here. Today's
    // values are disabled until storeNew enables them again.
    m_operazione->clear();
    actions().setEnabled({"mValoreQuota"}, false);
}

void Edita::showRecordNumber() {
    statusBar()->setText(2, QString::number(m_state.currentRecordNumber));
}

void Edita::showRecordCount(int count) {
    statusBar()->setText(4, QString::number(count));
}

int Edita::number() const {
    return m_state.currentRecordNumber;
}

// The state holds the number for the whole application; the frame is told so that its display
// stays in step.
void Edita::setNumber(int n) {
    m_state.currentRecordNumber = n;
    m_frame.showRecordNumber();
}

} // namespace quotella
