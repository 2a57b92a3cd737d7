/*
 * Edits a ledger's records through seven labelled boxes. Two combos list categories and articles,
 * and arrow buttons or their Inserisci shortcuts copy the pick, or the picker's date, into the
 * matching box. The window switches between a normal layout and an instalment layout, which shows
 * the "Rate residue" box, relabels the date box and changes the fixed size. The constructor builds
 * boxes, then commands, then finishes building, and only then loads lists, mode and record counts
 * from the shared ledger state. Every date change in the picker is written back to that state.
 */
#include "edita.h"

#include "dialog.h"
#include "ledgerframe.h"
#include "ledgerstate.h"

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
#include <QToolButton>
#include <QToolTip>

namespace spesario {

using kit::ui::twipsToPixels;

Edita::Edita(LedgerFrame& frame, QWidget* owner)
    : RecordEditor(owner, frame.windows(), QStringLiteral("Edita")), m_frame(frame),
      m_state(frame.state()) {
    // The boxes must exist before buildCommands, because the Inserisci items connect to the arrow
    // buttons that buildBoxes creates.
    buildBoxes();
    buildCommands();
    finishBuilding();

    // Loading: the window always starts on the ledger's records.
    setWindowTitle(QStringLiteral(" Modifica database  -  ") + m_state.currentDatabasePath);
    // The picker starts on the date kept in the state, and falls back to today when that date is
    // not valid.
    m_picker->setDate(m_state.editorDate.isValid() ? m_state.editorDate : windows().today());
    ListaCategorie();
    ListaArticoli();
    // The window always opens in normal mode, whatever mode was used last.
    applyModeLayout(false);
    BoxText();
    // Status panel 2 shows the current record number and panel 4 the record count. With zero
    // records, edit and navigation commands are disabled and FileZeroDati runs.
    const int count = int(m_state.recordCount());
    statusBar()->setText(2, QString::number(m_state.currentRecordNumber));
    statusBar()->setText(4, QString::number(count));
    actions().setEnabled({"mModifica", "mTaglia", "primo", "precedente", "successivo", "ultimo"},
                         count > 0);
    if (count == 0)
        FileZeroDati();
}

Edita::~Edita() = default;

void Edita::buildBoxes() {
    auto* grid = new QGridLayout(content());
    // Row r gets a label named "Label" plus r+1 (row 0 gives Label1), set as the box's buddy. The
    // label is handed back only when a pointer is passed.
    const auto addBox = [&](int row, const char* name, const char* caption, QLabel** label) {
        auto* l = new QLabel(QString::fromLatin1(caption), content());
        l->setObjectName(QStringLiteral("Label%1").arg(row + 1));
        auto* box = new QLineEdit(content());
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(l->text());
        l->setBuddy(box);
        grid->addWidget(l, row, 0);
        grid->addWidget(box, row, 1);
        if (label)
            *label = l;
        return box;
    };
    m_categoria = addBox(0, "Text1", "Categoria", nullptr);
    m_articolo = addBox(1, "Text2", "Articolo", nullptr);
    m_descrizione = addBox(2, "Text3", "Descrizione", nullptr);
    m_entrata = addBox(3, "Text4", "Entrata", nullptr);
    m_uscita = addBox(4, "Text5", "Uscita", nullptr);
    m_data = addBox(5, "Text6", "Data", &m_dataLabel);
    m_resto = addBox(6, "Text7", "Rate residue", &m_restoLabel);
    // Only the two amount boxes are right-aligned and get the comma filter.
    for (QLineEdit* amount : {m_entrata, m_uscita}) {
        amount->setAlignment(Qt::AlignRight);
        kit::ui::installCorreggiVirgola(amount);
    }
    setBoxes({m_categoria, m_articolo, m_descrizione, m_entrata, m_uscita, m_data, m_resto});

    auto makeArrow = [this](const char* name, const char* tip) {
        auto* b = new QToolButton(content());
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("<"));
        b->setToolTip(QString::fromLatin1(tip));
        b->setAccessibleName(QString::fromLatin1(tip));
        return b;
    };
    // Combos keep their items in alphabetical order, are at least 18 characters wide, and take the
    // tooltip base colour for both field and button.
    auto makeCombo = [this](const char* name, const QString& label) {
        auto* c = new QComboBox(content());
        c->setObjectName(QString::fromLatin1(name));
        c->setAccessibleName(label);
        c->setInsertPolicy(QComboBox::InsertAlphabetically);
        c->setMinimumContentsLength(18);
        QPalette pal = c->palette();
        pal.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
        pal.setColor(QPalette::Button, QToolTip::palette().color(QPalette::ToolTipBase));
        c->setPalette(pal);
        return c;
    };
    m_pCategoria = makeArrow("PCategoria", "Inserisci categoria");
    m_combo1 = makeCombo("Combo1", QStringLiteral("Elenco categorie"));
    m_pArticolo = makeArrow("PArticolo", "Inserisci articolo");
    m_combo2 = makeCombo("Combo2", QStringLiteral("Elenco articoli"));
    m_pData = makeArrow("PData", "Inserisci data");
    m_picker = new QDateEdit(content());
    m_picker->setObjectName(QStringLiteral("DTPicker1"));
    m_picker->setCalendarPopup(true);
    m_picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_picker->setAccessibleName(QStringLiteral("Data"));
    grid->addWidget(m_pCategoria, 0, 2);
    grid->addWidget(m_combo1, 0, 3);
    grid->addWidget(m_pArticolo, 1, 2);
    grid->addWidget(m_combo2, 1, 3);
    grid->addWidget(m_pData, 5, 2);
    grid->addWidget(m_picker, 5, 3);
    grid->setColumnStretch(1, 1);

    // The arrow buttons overwrite whatever is in the box. The date is written as dd/MM/yyyy, the
    // picker's own display format.
    connect(m_pCategoria, &QToolButton::clicked, this,
            [this] { m_categoria->setText(m_combo1->currentText()); });
    connect(m_pArticolo, &QToolButton::clicked, this,
            [this] { m_articolo->setText(m_combo2->currentText()); });
    connect(m_pData, &QToolButton::clicked, this,
            [this] { m_data->setText(m_picker->date().toString(QStringLiteral("dd/MM/yyyy"))); });
    // Picking a combo entry fills the box at once, but an empty entry is ignored, so it never
    // clears a box.
    connect(m_combo1, &QComboBox::activated, this, [this](int i) {
        if (const QString t = m_combo1->itemText(i); !t.isEmpty())
            m_categoria->setText(t);
    });
    connect(m_combo2, &QComboBox::activated, this, [this](int i) {
        if (const QString t = m_combo2->itemText(i); !t.isEmpty())
            m_articolo->setText(t);
    });
    connect(m_picker, &QDateEdit::dateChanged, this,
            [this](const QDate& d) { m_state.editorDate = d; });
}

void Edita::buildCommands() {
    kit::widgets::NamedActions& a = actions();
    addFileMenu();
    QMenu* record = addRecordMenu();
    record->addSeparator();
    // The two mode items are checkable. applyModeLayout keeps exactly one of them checked.
    QAction* normal = a.addCheckableItem(record, "mRecordNormale", "&Normale", true);
    QAction* rata = a.addCheckableItem(record, "mRecordRata", "&Rata mensile");
    connect(normal, &QAction::triggered, this, [this] { setInstalmentMode(false); });
    connect(rata, &QAction::triggered, this, [this] { setInstalmentMode(true); });

    QMenu* view = menus()->addMenu(QStringLiteral("&Visualizza"));
    view->setObjectName(QStringLiteral("mVisualizza"));
    connect(a.addItem(view, "mElencoCategoria", "Elenco &categorie"), &QAction::triggered, this,
            [this] { showList(ListKind::Cat); });
    connect(a.addItem(view, "mElencoArticolo", "Elenco &articoli"), &QAction::triggered, this,
            [this] { showList(ListKind::Art); });

    QMenu* insert = menus()->addMenu(QStringLiteral("In&serisci"));
    insert->setObjectName(QStringLiteral("mInserisci"));
    // The Ctrl+F1 to F3 items only click the arrow buttons, so a shortcut and a button fill the
    // box the same way.
    connect(a.addItem(insert, "mCategoria", "&Categoria", QKeySequence("Ctrl+F1")),
            &QAction::triggered, m_pCategoria, &QToolButton::click);
    connect(a.addItem(insert, "mArticolo", "&Articolo", QKeySequence("Ctrl+F2")),
            &QAction::triggered, m_pArticolo, &QToolButton::click);
    connect(a.addItem(insert, "mData", "&Data", QKeySequence("Ctrl+F3")), &QAction::triggered,
            m_pData, &QToolButton::click);

    addRecordButtons();
    addToolbarSeparator();
    // The toolbar buttons use the same actions as the menu items they mirror.
    addButton("normale", "Record normale", normal);
    addButton("rata", "Record rata mensile", rata);
    addToolbarSeparator();
    addButton("categoria", "Elenco categorie", item("mElencoCategoria"));
    addButton("articolo", "Elenco articoli", item("mElencoArticolo"));
    addToolbarSeparator();
    addExitButton();
}

QStringList Edita::restItems() const {
    return {"mRecordNormale", "mRecordRata"};
}

// The controls that only make sense while a record is being typed.
void Edita::setTypingControls(bool typing) {
    // The combos, arrow buttons and Inserisci items are switched together, so no fill path stays
    // live while the others are off.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_combo1, m_combo2, m_pCategoria, m_pArticolo, m_pData})
        w->setEnabled(typing);
    actions().setEnabled({"mCategoria", "mArticolo", "mData"}, typing);
}

void Edita::applyModeLayout(bool on) {
    m_instalmentMode = on;
    item("mRecordNormale")->setChecked(!on);
    item("mRecordRata")->setChecked(on);
    m_restoLabel->setVisible(on);
    m_resto->setVisible(on);
    // The date box's accessible name follows its label, so in instalment mode it is read out as
    // "Prossima rata".
    m_dataLabel->setText(on ? QStringLiteral("Prossima rata") : QStringLiteral("Data"));
    m_data->setAccessibleName(m_dataLabel->text());
    const int twips = on ? kInstalmentHeightTwips : kNormalHeightTwips;
    // Each side is the larger of the twips target in pixels and the size hint, so the contents are
    // never clipped. For example, at 96 dpi a width of 7200 twips is 480 px.
    setFixedSize(std::max(twipsToPixels(7200, this), sizeHint().width()),
                 std::max(twipsToPixels(twips, this), sizeHint().height()));
}

// The list window of the kind; its names are in the editor's box when it closes.
void Edita::showList(ListKind listKind) {
    // Without an open ledger no list window opens.
    if (!m_state.ledger)
        return;
    Dialog list(m_frame, listKind, this);
    windows().execModal(list);
    // After the modal list closes, only the combo of that kind is refilled, so names changed there
    // show up.
    if (listKind == ListKind::Cat)
        ListaCategorie();
    else
        ListaArticoli();
}

// Changes the layout even when there is no table. With a table, it goes back to the first record
// and refreshes the count and commands.
void Edita::setInstalmentMode(bool on) {
    applyModeLayout(on);
    kit::db::Table* t = table();
    if (!t)
        return;
    const int count = int(t->recordCount());
    statusBar()->setText(4, QString::number(count));
    // A non-empty table whose first move succeeds shows record 1 and enables the commands.
    // Otherwise the number becomes 0 and FileZeroDati runs.
    if (count > 0 && moved(t->moveFirst())) {
        setNumber(1);
        actions().setEnabled(
            {"mNuovo", "mModifica", "mTaglia", "primo", "precedente", "successivo", "ultimo"},
            true);
    } else {
        setNumber(0);
        FileZeroDati();
    }
    // The boxes are refreshed in both branches, so they match the record now shown.
    BoxText();
}

} // namespace spesario
