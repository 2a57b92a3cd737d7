/*
 * Builds the main frame's Calcola, Visualizza, Accessori, Formato and Finestra menus, its two
 * toolbars and its status bar, and keeps the Finestra window list and its tiling commands. Menu
 * items are registered by object name through actions(). The toolbar tables name the same actions,
 * so renaming an item means changing both places. The six period items are stored in m_periodItems
 * in menu order, and that index is the PeriodItem value the period code reads back. The Finestra
 * menu is made in buildOtherMenus but added to the bar only in buildFormatMenu, which places it
 * after Formato.
 */
#include "mdiform1.h"

#include "calc/breakdown.h"

#include "edita.h"
#include "form1.h"
#include "ui/statuspanels.h"

#include "settings/settingsstore.h"
#include "ui/windowservice.h"
#include "widgets/filecommands.h"
#include "widgets/fontmenus.h"
#include "widgets/namedactions.h"
#include "widgets/toolbaricons.h"

#include <QActionGroup>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace spesario {

using kit::ui::twipsToPixels;

void MDIForm1::buildCalcMenus() {
    QMenu* calc = menuBar()->addMenu(QStringLiteral("&Calcola"));
    calc->setObjectName(QStringLiteral("mnuCalcola"));
    QMenu* period = calc->addMenu(QStringLiteral("Periodo di &calcolo"));
    period->setObjectName(QStringLiteral("mnuCalcolaPeriodo"));
    // The order of this table is the order of m_periodItems: index 0 is Globale and index 5 is
    // Opzione, and PeriodItem(i) and tickedPeriod depend on it.
    const std::pair<const char*, const char*> periods[] = {
        {"mnuCalcolaPeriodoCalcoloGlobale", "&Globale"},
        {"mnuCalcolaPeriodoCalcoloMese", "&Mese corrente"},
        {"mnuCalcolaPeriodoCalcoloTrimestre", "&Trimestre corrente"},
        {"mnuCalcolaPeriodoCalcoloSemestre", "&Semestre corrente"},
        {"mnuCalcolaPeriodoCalcoloAnno", "&Anno corrente"},
        {"mnuCalcolaPeriodoCalcoloOpzione", "&Opzione periodo"},
    };
    for (const auto& [name, caption] : periods) {
        m_periodItems.append(actions().addCheckableItem(period, name, caption));
    }
    // Globale starts ticked, so a fresh frame calculates over the whole file.
    m_periodItems.first()->setChecked(true);
    connect(m_periodItems[0], &QAction::triggered, this, &MDIForm1::selectGlobalPeriod);
    // Items 1 to 4 only move the tick through tickPeriod; Globale and Opzione get their own
    // handlers because they also change the calculation type or open the period dialog.
    for (int i = 1; i <= 4; ++i)
        connect(m_periodItems[i], &QAction::triggered, this,
                [this, i] { tickPeriod(PeriodItem(i)); });
    connect(m_periodItems[5], &QAction::triggered, this,
            &MDIForm1::mnuCalcolaPeriodoCalcoloOpzione);

    calc->addSeparator();
    // Each breakdown row carries the family number handed to breakdownCommand; for example,
    // "Dividi per trimestre" calls breakdownCommand(family::Quarters).
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
        int breakdownFamily;
    } breakdowns[] = {
        {"mnuDividi", "Dividi per &mese", "Ctrl+F8", family::Months},
        {"mnuCalcolaDividiTrimestre", "Dividi per &trimestre", "Ctrl+F9", family::Quarters},
        {"mnuCalcolaDividiSemestre", "Dividi per &semestre", "Ctrl+F11", family::Semesters},
        {"mnuAnni", "Dividi per &anno", "Ctrl+F12", family::Years},
    };
    // The family is copied into the lambda because b is a reference into the loop's table.
    for (const auto& b : breakdowns)
        connect(actions().addItem(calc, b.name, b.caption, QKeySequence(b.shortcut)),
                &QAction::triggered, this, [this, f = b.breakdownFamily] { breakdownCommand(f); });

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Visualizza"));
    view->setObjectName(QStringLiteral("mnuVisualizza"));
    connect(actions().addItem(view, "mnuVisualizzaGenerale", "G&enerale", QKeySequence("Ctrl+F1")),
            &QAction::triggered, this, &MDIForm1::mnuVisualizzaGenerale);
    connect(actions().addItem(view, "mnuVisualizzaSingola", "&Categoria", QKeySequence("Ctrl+F2")),
            &QAction::triggered, this, &MDIForm1::mnuVisualizzaSingola);
    connect(actions().addItem(view, "mnuVisualizzaArticolo", "A&rticolo", QKeySequence("Ctrl+F3")),
            &QAction::triggered, this, &MDIForm1::mnuVisualizzaArticolo);
    connect(actions().addItem(view, "mnuVisualizzaCombi", "Categoria/Articolo",
                              QKeySequence("Ctrl+F4")),
            &QAction::triggered, this, &MDIForm1::mnuVisualizzaCombi);
    view->addSeparator();
    connect(actions().addItem(view, "mnuVisualizzaTotali", "Totale &categorie",
                              QKeySequence("Ctrl+F5")),
            &QAction::triggered, this, [this] { viewCommand(calcchoice::TotaleCategorie); });
    connect(actions().addItem(view, "mnuVisualizzaTotaliArticoli", "Totale &articoli",
                              QKeySequence("Ctrl+F6")),
            &QAction::triggered, this, [this] { viewCommand(calcchoice::TotaleArticoli); });
    view->addSeparator();
    connect(
        actions().addItem(view, "mnuViselezionaData", "&Opzione periodo", QKeySequence("Ctrl+F7")),
        &QAction::triggered, this, &MDIForm1::mnuViselezionaData);
    view->addSeparator();
    // The reports on the listed rows keep the names they had when they stood under "Calcola".
    actions().addItem(view, "mnuMedia", "&Risultati", QKeySequence("Ctrl+R"));
    actions().addItem(view, "mnuCalcolacomfronta", "&Confronto valori");
    actions().addItem(view, "mnuCalcolaClassificaEntrate", "Classifica entrate/uscite");
    view->addSeparator();
    // The table item only activates and raises the existing record list window; when none is open
    // it does nothing.
    connect(actions().addItem(view, "mnuVisualizzaTabella", "Ta&bella record"), &QAction::triggered,
            this, [this] {
                if (QMdiSubWindow* w = recordListWindow()) {
                    mdiArea()->setActiveSubWindow(w);
                    w->raise();
                }
            });
    actions().addItem(view, "mnuVisualizzaGrafico", "Grafico a &barre");
    actions().addItem(view, "mnuVisualizzaGraficoTorta", "Grafico a t&orta");
}

void MDIForm1::buildOtherMenus() {
    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Accessori"));
    tools->setObjectName(QStringLiteral("mnuStrum"));
    actions().addItem(tools, "mnuStrumCalcolatrice", "&Calcolatrice");
    actions().addItem(tools, "mnuStrumPercentometro", "&Percentometro");
    actions().addItem(tools, "mnuStrumAppunti", "&Appunti");
    actions().addItem(tools, "mnuStrumScadella", "&Scadella spesa");

    // Format sits between the accessories and the window menu; built by buildFormatMenu.
    m_windowMenu = new QMenu(QStringLiteral("Fi&nestra"), this);
    m_windowMenu->setObjectName(QStringLiteral("mnuFinestra"));
    // These three commands are the menu's first three actions, and rebuildWindowMenu keeps exactly
    // three, so adding a fixed item here means changing its starting index too.
    connect(actions().addItem(m_windowMenu, "mnuFinestraSovrapponi", "&Sovrapponi"),
            &QAction::triggered, mdiArea(), &QMdiArea::cascadeSubWindows);
    connect(actions().addItem(m_windowMenu, "mnuFinestraAffianca", "Affi&anca"),
            &QAction::triggered, this, &MDIForm1::tileHorizontally);
    connect(actions().addItem(m_windowMenu, "mnuFinestraDisponiicne", "&Disponi icone"),
            &QAction::triggered, this, &MDIForm1::arrangeIcons);
    // The window list is refreshed every time the menu is about to show, so it follows windows
    // opened or closed since.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &MDIForm1::rebuildWindowMenu);
}

void MDIForm1::buildFormatMenu() {
    QMenu* format = menuBar()->addMenu(QStringLiteral("F&ormato"));
    format->setObjectName(QStringLiteral("mnuFormato"));
    kit::widgets::FontMenuNames names;
    names.weightsCaption = QStringLiteral("&Tipo di carattere");
    names.weightsMenu = QStringLiteral("mnuTipoCarattere");
    names.weightItem = QStringLiteral("mnuTipo");
    // These object names are passed to addFontMenus to name the items it builds.
    names.sizeItem = QStringLiteral("mnuZize");
    addFontMenus(format, names);

    // The menu is added only now, after Formato, so that it sits to the right of it on the bar.
    menuBar()->addMenu(m_windowMenu);
    // The list is filled once at build time; from then on aboutToShow refreshes it.
    rebuildWindowMenu();

    addHelpMenu(QStringLiteral("mnuhelpinf"));
}

// The window list at the end of the menu follows the open child windows each time it opens.
void MDIForm1::rebuildWindowMenu() {
    // A copy of the action list is taken first so removing and deleting does not disturb the loop;
    // starting at index 3 keeps the three fixed commands and drops the previous separator and
    // window entries.
    const QList<QAction*> actions = m_windowMenu->actions();
    for (int i = 3; i < actions.size(); ++i) {
        m_windowMenu->removeAction(actions[i]);
        delete actions[i];
    }
    const auto windows = mdiArea()->subWindowList();
    // The separator appears only when at least one child window exists.
    if (!windows.isEmpty())
        m_windowMenu->addSeparator();
    int n = 1;
    for (QMdiSubWindow* w : windows) {
        // Entries are numbered from 1 with a mnemonic, and the active child window's entry is
        // checked.
        auto* a = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(w->windowTitle()));
        a->setCheckable(true);
        a->setChecked(w == mdiArea()->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { mdiArea()->setActiveSubWindow(w); });
    }
}

// Tiled horizontally: every window the full width of the area, one above the other.
void MDIForm1::tileHorizontally() {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : mdiArea()->subWindowList()) {
        // Hidden and minimised windows keep their place; only the others share the area.
        if (w->isVisible() && !w->isMinimized())
            windows << w;
    }
    if (windows.isEmpty())
        return;
    const QRect area = mdiArea()->viewport()->rect();
    // Integer division: three windows in a viewport 700 pixels high get 233 pixels each, and the
    // last pixel row stays empty.
    const int height = area.height() / int(windows.size());
    for (int i = 0; i < windows.size(); ++i) {
        // showNormal comes first so a maximised window can take the new geometry.
        windows[i]->showNormal();
        windows[i]->setGeometry(0, i * height, area.width(), height);
    }
}

// The minimised windows in rows along the bottom of the area, from the left.
void MDIForm1::arrangeIcons() {
    const QRect area = mdiArea()->viewport()->rect();
    // x is the left edge for the next icon in the current row, and row counts upward from the
    // bottom edge.
    int x = 0;
    int row = 0;
    for (QMdiSubWindow* w : mdiArea()->subWindowList()) {
        if (!w->isMinimized())
            continue;
        const QSize size = w->size();
        // A new row starts when the icon would pass the right edge, but never for the first icon
        // of a row; with a viewport 500 wide and icons 160 wide, icons go at x 0, 160 and 320, and
        // the fourth wraps to row 1.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            ++row;
        }
        // Row 0 sits on the bottom edge and each later row one icon height above it.
        w->move(x, area.height() - (row + 1) * size.height());
        x += size.width();
    }
}

void MDIForm1::buildToolbars() {
    using kit::widgets::ToolButton;
    // The third field of each entry is the object name of a menu action built above.
    const ToolButton bar1[] = {
        {"nuovo", "Nuovo database", "mnuFileNuovo"},
        {"apri", "Apri database", "mnuFileApri"},
        {"stampa", "Stampa", "mnuFileStampa"},
        {"aggiungi", "Aggiungi/Modifica record", "mnuEdita"},
        {"media", "Visualizza risultati", "mnuMedia"},
        {"comfronta", "Visualizza confronto valori", "mnuCalcolacomfronta"},
        {"entrate", "Visualizza classifica Entrate\\Uscite", "mnuCalcolaClassificaEntrate"},
        {"tabella", "Visualizza tabella record", "mnuVisualizzaTabella"},
        {"grafico", "Visualizza grafico a barre", "mnuVisualizzaGrafico"},
        {"graficotorta", "Visualizza grafico a torta", "mnuVisualizzaGraficoTorta"},
        {"calcolatrice", "Calcolatrice", "mnuStrumCalcolatrice"},
        {"percentometro", "Percentometro", "mnuStrumPercentometro"},
        {"scadella", "Scadella spesa", "mnuStrumScadella"},
        {"appunti", "Appunti", "mnuStrumAppunti"},
    };
    const ToolButton bar2[] = {
        {"periodoglobale", "Periodo di calcolo globale", "mnuCalcolaPeriodoCalcoloGlobale"},
        {"periodomese", "Periodo di calocolo mese corrente", "mnuCalcolaPeriodoCalcoloMese"},
        {"periodotrimestre", "Periodo di calocolo trimestre corrente",
         "mnuCalcolaPeriodoCalcoloTrimestre"},
        {"periodosemestre", "Periodo di calocolo semestre corrente",
         "mnuCalcolaPeriodoCalcoloSemestre"},
        {"periodoanno", "Periodo di calocolo anno corrente", "mnuCalcolaPeriodoCalcoloAnno"},
        {"periodoopzione", "Opzione periodo di calcolo", "mnuCalcolaPeriodoCalcoloOpzione"},
        {"generale", "Calcola generale", "mnuVisualizzaGenerale"},
        {"categoria", "Calcola categoria", "mnuVisualizzaSingola"},
        {"articolo", "Calcola articolo", "mnuVisualizzaArticolo"},
        {"biconto", "Calcola categoria\\articolo", "mnuVisualizzaCombi"},
        {"totali", "Calcola totale categorie", "mnuVisualizzaTotali"},
        {"totaliarticoli", "Calcola totale articoli", "mnuVisualizzaTotaliArticoli"},
        {"data", "Calcola periodo", "mnuViselezionaData"},
        {"mesi", "Dividi per mese", "mnuDividi"},
        {"trimestre", "Dividi per trimestre", "mnuCalcolaDividiTrimestre"},
        {"semestre", "Dividi per semestre", "mnuCalcolaDividiSemestre"},
        {"anni", "Dividi per anno", "mnuAnni"},
    };
    m_toolbar1 = addButtons(QStringLiteral("Toolbar1"), bar1);
    // The break puts Toolbar2 on its own line under Toolbar1.
    addToolBarBreak();
    m_toolbar2 = addButtons(QStringLiteral("Toolbar2"), bar2);
    // The separators before the "generale" and "mesi" buttons split the bar into period,
    // calculation and breakdown groups; the buttons are found by their first field.
    m_toolbar2->insertSeparator(toolbarAction(QStringLiteral("generale")));
    m_toolbar2->insertSeparator(toolbarAction(QStringLiteral("mesi")));
}

void MDIForm1::buildStatusBar() {
    // Panels are numbered from 1 to 8: 1, 3 and 6 hold labels, 2, 4 and 7 hold amounts, and 5 and
    // 8 hold percentages.
    m_statusBar1 = new StatusPanels(QStringLiteral("StatusBar1"), 8, this);
    statusBar()->addWidget(m_statusBar1, 1);
    statusBar()->setSizeGripEnabled(true);

    // Short labels are set first; setStatusLabels replaces them once the screen width is known.
    m_statusBar1->setText(1, QStringLiteral("Tot. entrate"));
    m_statusBar1->setText(3, QStringLiteral("Tot. uscite"));
    m_statusBar1->setText(6, QStringLiteral("Resto entr."));
    m_statusBar1->setToolTip(2, QStringLiteral("Totale entrate"));
    m_statusBar1->setToolTip(4, QStringLiteral("Totale uscite"));
    m_statusBar1->setToolTip(5, QStringLiteral("Percentuale uscite"));
    m_statusBar1->setToolTip(7, QStringLiteral("Resto entrate"));
    m_statusBar1->setToolTip(8, QStringLiteral("Percentuale resto entrate"));
    // Amount panels are 1600 twips wide and percentage panels 1000.
    for (int p : {2, 4, 7})
        m_statusBar1->setWidthTwips(p, 1600);
    for (int p : {5, 8})
        m_statusBar1->setWidthTwips(p, 1000);
}

void MDIForm1::setStatusLabels() {
    // Screens wider than 10000 twips get full labels in 1600-twip panels; narrower ones keep the
    // short labels in 1200-twip panels.
    const bool wide = windows().screenWidthTwips() > 10000;
    const int width = wide ? 1600 : 1200;
    m_statusBar1->setText(1,
                          wide ? QStringLiteral("Totale entrate") : QStringLiteral("Tot. entrate"));
    m_statusBar1->setText(3,
                          wide ? QStringLiteral("Totale uscite") : QStringLiteral("Tot. uscite"));
    m_statusBar1->setText(6,
                          wide ? QStringLiteral("Resto entrate") : QStringLiteral("Resto entr."));
    for (int p : {1, 3, 6})
        m_statusBar1->setWidthTwips(p, width);
}

} // namespace spesario
