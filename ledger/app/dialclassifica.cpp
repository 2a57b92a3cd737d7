/*
 * Shows a ranking of the rows it was given. The constructor builds the menu, the toolbar and a
 * four-column list, then calls setMode. setMode ticks the matching menu item and calls
 * CaricaClassifica, which ranks the stored rows against the listed total in the frame's
 * calculation state and refills the list. print sends the list's model to the frame's window
 * service with fixed column positions. The printer-setup item passes print as the callback to
 * printer setup.
 */
#include "dialclassifica.h"

#include "ledgerframe.h"
#include "ledgerstate.h"

#include "ui/listingprinter.h"
#include "ui/pageprinter.h"
#include "ui/rowcolours.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"
#include "widgets/namedactions.h"
#include "widgets/toolbaricons.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace spesario {

using kit::ui::twipsToPixels;

// The rows are moved in and kept, so each switch of mode ranks the same rows again without going
// back to the caller.
DialClassifica::DialClassifica(LedgerFrame& frame, std::vector<TextRow> rows,
                               const QString& calcDescription, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_frame(frame), m_rows(std::move(rows)), m_description(calcDescription) {
    setObjectName(QStringLiteral("DialClassifica"));
    setWindowTitle(QStringLiteral("Classifica"));
    m_actions = new kit::widgets::NamedActions(this);

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* stampa = m_actions->addItem(file, "mnuFileStampa", "&Stampa", QKeySequence("Ctrl+P"));
    QAction* inposta = m_actions->addItem(file, "mnuFileInposta", "Inposta &stampante");
    file->addSeparator();
    // Income starts checked, matching the mode that the constructor sets below.
    QAction* entrate =
        m_actions->addCheckableItem(file, "mnuFileEntrate", "Classifica entrate", true);
    QAction* uscite = m_actions->addCheckableItem(file, "mnuFileUscite", "Classifica &uscite");
    file->addSeparator();
    QAction* esci = m_actions->addItem(file, "mnuEsci", "&Esci");

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setIconSize(QSize(24, 24));
    m_actions->addButton(m_toolbar, "stampa", "Stampa", stampa,
                         kit::widgets::toolbarIcon("stampa"));
    m_actions->addButton(m_toolbar, "entrate", "Classifica entrate", entrate,
                         kit::widgets::toolbarIcon("entrate"));
    m_actions->addButton(m_toolbar, "uscite", "Classifica uscite", uscite,
                         kit::widgets::toolbarIcon("uscite"));
    m_actions->addButton(m_toolbar, "esci", "Esci", esci, kit::widgets::toolbarIcon("esci"));

    // The toolbar buttons were given these same actions, so one connection serves both the menu
    // item and its button; print's result is dropped here.
    connect(stampa, &QAction::triggered, this, [this] { (void)print(); });
    connect(inposta, &QAction::triggered, this, &DialClassifica::mnuFileInposta);
    connect(entrate, &QAction::triggered, this, [this] { setMode(RankBy::Income); });
    connect(uscite, &QAction::triggered, this, [this] { setMode(RankBy::Expense); });
    // Esci rejects the dialog, so leaving from the menu counts as a cancel to whoever runs it.
    connect(esci, &QAction::triggered, this, &QDialog::reject);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(4);
    m_list->setHeaderLabels({QStringLiteral("Posizione"), QStringLiteral("Categoria/articolo"),
                             QStringLiteral("Valore"), QStringLiteral("Percentuale")});
    m_list->setAccessibleName(QStringLiteral("Classifica"));
    kit::ui::applyRowColours(m_list);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_list, 1);

    // Sizes are given in twips and converted for this window; a twip is 1/1440 inch, so at 96 dpi
    // 9600 by 6000 twips are 640 by 400 pixels.
    setFixedSize(twipsToPixels(9600, this), twipsToPixels(6000, this));
    // setMode fills the list, so it must run after the list has been built.
    setMode(RankBy::Income);
    // The name column gets 3600 twips, a little over a third of the window's 9600.
    m_list->header()->resizeSection(1, twipsToPixels(3600, this));
}

// Looks the name up among menu items first and then among toolbar buttons, so a name used by both
// yields the menu item.
QAction* DialClassifica::action(const QString& name) const {
    if (QAction* a = m_actions->item(name))
        return a;
    return m_actions->button(name);
}

void DialClassifica::setMode(RankBy mode) {
    m_mode = mode;
    m_actions->item(QStringLiteral("mnuFileEntrate"))->setChecked(mode == RankBy::Income);
    m_actions->item(QStringLiteral("mnuFileUscite"))->setChecked(mode == RankBy::Expense);
    CaricaClassifica();
}

void DialClassifica::CaricaClassifica() {
    const CalcState& calc = m_frame.state().calc;
    // The total follows the mode: income mode ranks against the listed income and expense mode
    // against the listed expense, so the shares are of that total.
    const kit::Currency total = m_mode == RankBy::Income ? calc.listedIncome : calc.listedExpense;
    const Ranking ranking = spesario::CaricaClassifica(m_rows, calc.calcType, m_mode, total);
    m_list->clear();
    setWindowTitle(rankingCaption(m_mode, m_description));
    // An empty name header keeps whatever column 1 already shows, either the starting
    // "Categoria/articolo" or an earlier ranking's header.
    if (!ranking.nameHeader.isEmpty())
        m_list->headerItem()->setText(1, ranking.nameHeader);
    m_list->headerItem()->setText(2, ranking.valueHeader);
    QList<QTreeWidgetItem*> items;
    for (const RankedRow& row : ranking.rows) {
        // The value and share columns are right-aligned so that the figures line up.
        auto* item = new QTreeWidgetItem({row.position, row.name, row.value, row.share});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    // Items are collected first and then added in a single call.
    m_list->addTopLevelItems(items);
}

bool DialClassifica::print() {
    // The window title becomes the printout's heading; the four numbers, one per column, go to the
    // printer as given.
    return kit::ui::printWindowList(m_frame.windows(), *m_list->model(), windowTitle(),
                                   {100, 1500, 7000, 8800});
}

void DialClassifica::mnuFileInposta() {
    kit::ui::printerSetupThenPrint(m_frame.windows(), [this] { (void)print(); });
}

} // namespace spesario
