#include "dialclassifica.h"

#include "ledgerframe.h"
#include "ledgerstate.h"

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

namespace {

using kit::ui::twipsToPixels;

constexpr int kFirstRowY = 700;
constexpr int kRowStep = 250;

} // namespace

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

    connect(stampa, &QAction::triggered, this, [this] { (void)print(); });
    connect(inposta, &QAction::triggered, this, &DialClassifica::mnuFileInposta);
    connect(entrate, &QAction::triggered, this, [this] { setMode(RankBy::Income); });
    connect(uscite, &QAction::triggered, this, [this] { setMode(RankBy::Expense); });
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

    setFixedSize(twipsToPixels(9600, this), twipsToPixels(6000, this));
    setMode(RankBy::Income);
    m_list->header()->resizeSection(1, twipsToPixels(3600, this));
}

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
    const kit::Currency total = m_mode == RankBy::Income ? calc.listedIncome : calc.listedExpense;
    const Ranking ranking = spesario::CaricaClassifica(m_rows, calc.calcType, m_mode, total);
    m_list->clear();
    setWindowTitle(rankingCaption(m_mode, m_description));
    if (!ranking.nameHeader.isEmpty())
        m_list->headerItem()->setText(1, ranking.nameHeader);
    m_list->headerItem()->setText(2, ranking.valueHeader);
    QList<QTreeWidgetItem*> items;
    for (const RankedRow& row : ranking.rows) {
        auto* item = new QTreeWidgetItem({row.position, row.name, row.value, row.share});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    m_list->addTopLevelItems(items);
}

bool DialClassifica::print() {
    kit::ui::WindowService& ws = m_frame.windows();
    const int rows = m_list->topLevelItemCount();
    const int pages = rankingPageCount(rows);
    const QString title = ws.applicationTitle() + QStringLiteral(" - ") + windowTitle();
    std::unique_ptr<kit::ui::PagePrinter> printer =
        ws.startPrinting(kit::ui::Orientation::Portrait, title);
    if (!printer)
        return false;
    kit::ui::BusyPointer busy(ws);
    printer->setFontSize(10);
    printer->setFontBold(false);
    const double columns[4] = {100, 1500, 7000, 8800};
    int page = 1;
    auto head = [&] {
        printer->setFontBold(false);
        printer->printAt(printer->scaleWidth() / 2 - printer->textWidth(title) / 2, 100, title);
        printer->setFontItalic(true);
        printer->printAt(10500, 100,
                         QString::number(page) + QStringLiteral(" di ") + QString::number(pages));
        printer->setFontItalic(false);
        printer->setFontBold(true);
        for (int c = 0; c < 4; ++c)
            printer->printAt(columns[c], 400, m_list->headerItem()->text(c));
        printer->setFontBold(false);
    };
    head();
    int y = kFirstRowY;
    for (int r = 0; r < rows; ++r) {
        const QTreeWidgetItem* item = m_list->topLevelItem(r);
        for (int c = 0; c < 4; ++c)
            printer->printAt(columns[c], y, item->text(c));
        if (y >= 15500 && r + 1 < rows) {
            printer->newPage();
            ++page;
            head();
            y = kFirstRowY;
        } else {
            y += kRowStep;
        }
    }
    return kit::ui::succeeded(ws, printer->endDoc());
}

void DialClassifica::mnuFileInposta() {
    if (m_frame.windows().printerSetup())
        (void)print();
}

} // namespace spesario
