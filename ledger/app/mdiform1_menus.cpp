#include "mdiform1.h"

#include "calc/breakdown.h"

#include "edita.h"
#include "form1.h"
#include "ui/statuspanels.h"

#include "settings/settingsstore.h"
#include "ui/windowservice.h"
#include "widgets/filecommands.h"
#include "widgets/namedactions.h"
#include "widgets/toolbaricons.h"

#include <QActionGroup>
#include <QFontDatabase>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace spesario {

using kit::ui::twipsToPixels;

void MDIForm1::buildMenus() {
    buildFileMenu();
    buildCalcMenus();
    buildOtherMenus();
    buildFormatMenu();
    connectReports();
}

void MDIForm1::buildFileMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(m_actions->addItem(file, "mnuFileNuovo", "&Nuovo", QKeySequence("Ctrl+N")),
            &QAction::triggered, m_files, &kit::widgets::FileCommands::mnuFileNuovo);
    connect(m_actions->addItem(file, "mnuFileApri", "&Apri", QKeySequence("Ctrl+O")),
            &QAction::triggered, m_files, &kit::widgets::FileCommands::mnuFileApri);
    connect(m_actions->addItem(file, "mnuFileChiudi", "&Chiudi"), &QAction::triggered, this,
            [this] { (void)closeFile(); });
    file->addSeparator();

    QMenu* recent = file->addMenu(QStringLiteral("&Recente"));
    recent->setObjectName(QStringLiteral("mnuRecenti"));
    m_files->buildRecentMenu(recent, *m_actions);
    m_actions->addItem(file, "mnuFileSalva", "&Copia con nome");
    QMenu* options = file->addMenu(QStringLiteral("&Opzioni"));
    options->setObjectName(QStringLiteral("mnuFileOpzioni"));
    m_actions->addItem(options, "mnuFileApriautomaticamente", "Apri &automaticamente all'avvio")
        ->setCheckable(true);

    m_actions->addNamed(file->addSeparator(), QStringLiteral("mnuSpazioVisibile"));
    m_actions->addItem(file, "mnuFileAggiungiPassword", "&Aggiungi password")->setVisible(false);
    m_actions->addItem(file, "mnuFileCambiaPassword", "&Cambia/Rimuovi password")
        ->setVisible(false);
    file->addSeparator();
    connect(m_actions->addItem(file, "mnuFileStampa", "&Stampa", QKeySequence("Ctrl+P")),
            &QAction::triggered, this, &MDIForm1::mnuFileStampa);
    connect(m_actions->addItem(file, "mnuFileImpostaStampante", "&Imposta stampante"),
            &QAction::triggered, this, &MDIForm1::mnuFileImpostaStampante);
    file->addSeparator();
    connect(m_actions->addItem(file, "mnuFileEsci", "&Esci", QKeySequence("Ctrl+Q")),
            &QAction::triggered, this, &QWidget::close);

    m_recordMenu = menuBar()->addMenu(QStringLiteral("&Record"));
    m_recordMenu->setObjectName(QStringLiteral("mnu_dati"));
    connect(
        m_actions->addItem(m_recordMenu, "mnuEdita", "&Aggiungi/Modifica", QKeySequence("Ctrl+M")),
        &QAction::triggered, this, &MDIForm1::mnuEdita);
    m_recordMenu->addSeparator();
    m_actions->addItem(m_recordMenu, "mnuCopia", "Copia in un &altro database");
    m_actions->addItem(m_recordMenu, "mnuCopiaNuovo", "Copia in un &nuovo database");
}

void MDIForm1::buildCalcMenus() {
    QMenu* calc = menuBar()->addMenu(QStringLiteral("&Calcola"));
    calc->setObjectName(QStringLiteral("mnuCalcola"));
    QMenu* period = calc->addMenu(QStringLiteral("Periodo di &calcolo"));
    period->setObjectName(QStringLiteral("mnuCalcolaPeriodo"));
    const std::pair<const char*, const char*> periods[] = {
        {"mnuCalcolaPeriodoCalcoloGlobale", "&Globale"},
        {"mnuCalcolaPeriodoCalcoloMese", "&Mese corrente"},
        {"mnuCalcolaPeriodoCalcoloTrimestre", "&Trimestre corrente"},
        {"mnuCalcolaPeriodoCalcoloSemestre", "&Semestre corrente"},
        {"mnuCalcolaPeriodoCalcoloAnno", "&Anno corrente"},
        {"mnuCalcolaPeriodoCalcoloOpzione", "&Opzione periodo"},
    };
    for (const auto& [name, caption] : periods) {
        m_periodItems.append(m_actions->addCheckableItem(period, name, caption));
    }
    m_periodItems.first()->setChecked(true);
    connect(m_periodItems[0], &QAction::triggered, this, &MDIForm1::selectGlobalPeriod);
    for (int i = 1; i <= 4; ++i)
        connect(m_periodItems[i], &QAction::triggered, this,
                [this, i] { tickPeriod(PeriodItem(i)); });
    connect(m_periodItems[5], &QAction::triggered, this,
            &MDIForm1::mnuCalcolaPeriodoCalcoloOpzione);

    calc->addSeparator();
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
    for (const auto& b : breakdowns)
        connect(m_actions->addItem(calc, b.name, b.caption, QKeySequence(b.shortcut)),
                &QAction::triggered, this, [this, f = b.breakdownFamily] { breakdownCommand(f); });
    calc->addSeparator();
    m_actions->addItem(calc, "mnuMedia", "&Risultati", QKeySequence("Ctrl+R"));
    m_actions->addItem(calc, "mnuCalcolacomfronta", "&Confronto valori");
    m_actions->addItem(calc, "mnuCalcolaClassificaEntrate", "Classifica entrate/uscite");

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Visualizza"));
    view->setObjectName(QStringLiteral("mnuVisualizza"));
    connect(m_actions->addItem(view, "mnuVisualizzaGenerale", "G&enerale", QKeySequence("Ctrl+F1")),
            &QAction::triggered, this, &MDIForm1::mnuVisualizzaGenerale);
    connect(m_actions->addItem(view, "mnuVisualizzaSingola", "&Categoria", QKeySequence("Ctrl+F2")),
            &QAction::triggered, this, &MDIForm1::mnuVisualizzaSingola);
    connect(m_actions->addItem(view, "mnuVisualizzaArticolo", "A&rticolo", QKeySequence("Ctrl+F3")),
            &QAction::triggered, this, &MDIForm1::mnuVisualizzaArticolo);
    connect(m_actions->addItem(view, "mnuVisualizzaCombi", "Categoria/Articolo",
                               QKeySequence("Ctrl+F4")),
            &QAction::triggered, this, &MDIForm1::mnuVisualizzaCombi);
    view->addSeparator();
    connect(m_actions->addItem(view, "mnuVisualizzaTotali", "Totale &categorie",
                               QKeySequence("Ctrl+F5")),
            &QAction::triggered, this, [this] { viewCommand(calcchoice::TotaleCategorie); });
    connect(m_actions->addItem(view, "mnuVisualizzaTotaliArticoli", "Totale &articoli",
                               QKeySequence("Ctrl+F6")),
            &QAction::triggered, this, [this] { viewCommand(calcchoice::TotaleArticoli); });
    view->addSeparator();
    connect(
        m_actions->addItem(view, "mnuViselezionaData", "&Opzione periodo", QKeySequence("Ctrl+F7")),
        &QAction::triggered, this, &MDIForm1::mnuViselezionaData);
    view->addSeparator();
    connect(m_actions->addItem(view, "mnuVisualizzaTabella", "Ta&bella record"),
            &QAction::triggered, this, [this] {
                if (m_form1Window) {
                    m_mdi->setActiveSubWindow(m_form1Window);
                    m_form1Window->raise();
                }
            });
    m_actions->addItem(view, "mnuVisualizzaGrafico", "Grafico a &barre");
    m_actions->addItem(view, "mnuVisualizzaGraficoTorta", "Grafico a t&orta");
}

void MDIForm1::buildOtherMenus() {
    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Accessori"));
    tools->setObjectName(QStringLiteral("mnuStrum"));
    m_actions->addItem(tools, "mnuStrumCalcolatrice", "&Calcolatrice");
    m_actions->addItem(tools, "mnuStrumPercentometro", "&Percentometro");
    m_actions->addItem(tools, "mnuStrumAppunti", "&Appunti");
    m_actions->addItem(tools, "mnuStrumScadella", "&Scadella spesa");

    // Format sits between the accessories and the window menu; built by buildFormatMenu.
    m_windowMenu = new QMenu(QStringLiteral("Fi&nestra"), this);
    m_windowMenu->setObjectName(QStringLiteral("mnuFinestra"));
    connect(m_actions->addItem(m_windowMenu, "mnuFinestraSovrapponi", "&Sovrapponi"),
            &QAction::triggered, m_mdi, &QMdiArea::cascadeSubWindows);
    connect(m_actions->addItem(m_windowMenu, "mnuFinestraAffianca", "Affi&anca"),
            &QAction::triggered, this, &MDIForm1::tileHorizontally);
    connect(m_actions->addItem(m_windowMenu, "mnuFinestraDisponiicne", "&Disponi icone"),
            &QAction::triggered, this, &MDIForm1::arrangeIcons);
    connect(m_windowMenu, &QMenu::aboutToShow, this, &MDIForm1::rebuildWindowMenu);
}

void MDIForm1::buildFormatMenu() {
    QMenu* format = menuBar()->addMenu(QStringLiteral("F&ormato"));
    format->setObjectName(QStringLiteral("mnuFormato"));
    QMenu* fonts = format->addMenu(QStringLiteral("&Carattere"));
    fonts->setObjectName(QStringLiteral("mnuCarattere"));
    QMenu* weights = format->addMenu(QStringLiteral("&Tipo di carattere"));
    weights->setObjectName(QStringLiteral("mnuTipoCarattere"));
    QMenu* sizes = format->addMenu(QStringLiteral("&Dimensione"));
    sizes->setObjectName(QStringLiteral("mnuDimensione"));

    const QStringList families = QFontDatabase::families();
    for (int i = 0; i < families.size(); ++i) {
        auto* a = fonts->addAction(families[i]);
        m_actions->addNamed(a, QStringLiteral("mnuFontName(%1)").arg(i));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this,
                [this, a] { applyListFont(a->text(), std::nullopt, std::nullopt); });
        m_fontItems.append(a);
    }
    const QStringList weightNames = {QStringLiteral("Normale"), QStringLiteral("Grassetto")};
    for (int i = 0; i < weightNames.size(); ++i) {
        auto* a = weights->addAction(weightNames[i]);
        m_actions->addNamed(a, QStringLiteral("mnuTipo(%1)").arg(i));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this,
                [this, i] { applyListFont({}, i == 1, std::nullopt); });
        m_weightItems.append(a);
    }
    const int sizeValues[] = {8, 9, 10, 11, 12, 14, 16, 18, 20};
    for (int i = 0; i < 9; ++i) {
        auto* a = sizes->addAction(QString::number(sizeValues[i]));
        m_actions->addNamed(a, QStringLiteral("mnuZize(%1)").arg(i));
        a->setCheckable(true);
        const int size = sizeValues[i];
        connect(a, &QAction::triggered, this,
                [this, size] { applyListFont({}, std::nullopt, size); });
        m_sizeItems.append(a);
    }

    menuBar()->addMenu(m_windowMenu);
    rebuildWindowMenu();

    QMenu* help = menuBar()->addMenu(QStringLiteral("&?"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    m_actions->addItem(help, "mnuHelpSommario", "&Guida in linea", QKeySequence(Qt::Key_F1));
    m_actions->addItem(help, "mnuHelpAggiornamenti", "&Aggiornamenti");
    m_actions->addItem(help, "mnuHelpSegnala", "&Segnala errori");
    help->addSeparator();
    m_actions->addItem(help, "mnuhelpinf", "Inf&ormazioni su...");
}

// The window list at the end of the menu follows the open child windows each time it opens.
void MDIForm1::rebuildWindowMenu() {
    const QList<QAction*> actions = m_windowMenu->actions();
    for (int i = 3; i < actions.size(); ++i) {
        m_windowMenu->removeAction(actions[i]);
        delete actions[i];
    }
    const auto windows = m_mdi->subWindowList();
    if (!windows.isEmpty())
        m_windowMenu->addSeparator();
    int n = 1;
    for (QMdiSubWindow* w : windows) {
        auto* a = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(w->windowTitle()));
        a->setCheckable(true);
        a->setChecked(w == m_mdi->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { m_mdi->setActiveSubWindow(w); });
    }
}

// Tiled horizontally: every window the full width of the area, one above the other.
void MDIForm1::tileHorizontally() {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : m_mdi->subWindowList()) {
        if (w->isVisible() && !w->isMinimized())
            windows << w;
    }
    if (windows.isEmpty())
        return;
    const QRect area = m_mdi->viewport()->rect();
    const int height = area.height() / int(windows.size());
    for (int i = 0; i < windows.size(); ++i) {
        windows[i]->showNormal();
        windows[i]->setGeometry(0, i * height, area.width(), height);
    }
}

// The minimised windows in rows along the bottom of the area, from the left.
void MDIForm1::arrangeIcons() {
    const QRect area = m_mdi->viewport()->rect();
    int x = 0;
    int row = 0;
    for (QMdiSubWindow* w : m_mdi->subWindowList()) {
        if (!w->isMinimized())
            continue;
        const QSize size = w->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            ++row;
        }
        w->move(x, area.height() - (row + 1) * size.height());
        x += size.width();
    }
}

void MDIForm1::buildToolbars() {
    struct Button {
        const char* key;
        const char* tip;
        const char* item;
    };
    const Button bar1[] = {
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
    const Button bar2[] = {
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
    auto build = [this](const char* name, const auto& buttons) {
        auto* bar = addToolBar(QString::fromLatin1(name));
        bar->setObjectName(QString::fromLatin1(name));
        bar->setMovable(false);
        bar->setIconSize(QSize(24, 24));
        for (const Button& b : buttons) {
            const QString key = QString::fromLatin1(b.key);
            m_actions->addButton(bar, key, QString::fromLatin1(b.tip),
                                 action(QString::fromLatin1(b.item)),
                                 kit::widgets::toolbarIcon(key));
        }
        return bar;
    };
    m_toolbar1 = build("Toolbar1", bar1);
    addToolBarBreak();
    m_toolbar2 = build("Toolbar2", bar2);
    m_toolbar2->insertSeparator(toolbarAction(QStringLiteral("generale")));
    m_toolbar2->insertSeparator(toolbarAction(QStringLiteral("mesi")));
}

void MDIForm1::buildStatusBars() {
    m_statusBar2 = new StatusPanels(QStringLiteral("StatusBar2"), 7, this);
    m_statusBar1 = new StatusPanels(QStringLiteral("StatusBar1"), 8, this);
    statusBar()->addWidget(m_statusBar1, 1);
    statusBar()->setSizeGripEnabled(true);

    m_statusBar2->setText(2, QStringLiteral("Q.ta"));
    m_statusBar2->setText(4, QStringLiteral("R.N°"));
    m_statusBar2->setText(6, QStringLiteral("di"));
    m_statusBar2->setToolTip(1, QStringLiteral("Tipo di calcolo"));
    m_statusBar2->setToolTip(3, QStringLiteral("Quantita di record visualizzati"));
    m_statusBar2->setToolTip(5, QStringLiteral("Record corrente"));
    m_statusBar2->setToolTip(7, QStringLiteral("Record totali"));
    m_statusBar2->panel(1)->setMinimumWidth(twipsToPixels(4800, this));
    for (int p : {3, 5, 7})
        m_statusBar2->setWidthTwips(p, 1000);

    m_statusBar1->setText(1, QStringLiteral("Tot. entrate"));
    m_statusBar1->setText(3, QStringLiteral("Tot. uscite"));
    m_statusBar1->setText(6, QStringLiteral("Resto entr."));
    m_statusBar1->setToolTip(2, QStringLiteral("Totale entrate"));
    m_statusBar1->setToolTip(4, QStringLiteral("Totale uscite"));
    m_statusBar1->setToolTip(5, QStringLiteral("Percentuale uscite"));
    m_statusBar1->setToolTip(7, QStringLiteral("Resto entrate"));
    m_statusBar1->setToolTip(8, QStringLiteral("Percentuale resto entrate"));
    for (int p : {2, 4, 7})
        m_statusBar1->setWidthTwips(p, 1600);
    for (int p : {5, 8})
        m_statusBar1->setWidthTwips(p, 1000);
}

void MDIForm1::setStatusLabels() {
    const bool wide = m_ws.screenWidthTwips() > 10000;
    m_statusBar2->setText(4, wide ? QStringLiteral("Record N°") : QStringLiteral("R.N°"));
    m_statusBar2->setWidthTwips(4, wide ? 1600 : 600);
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

void MDIForm1::tickFormatMenus() {
    const QString font = m_settings.value("Settings", "Carattere");
    for (auto* a : m_fontItems)
        a->setChecked(a->text() == font);
    const bool normal = m_settings.value("Settings", "Grassetto").left(4) == QLatin1String("Fals");
    m_weightItems[0]->setChecked(normal);
    m_weightItems[1]->setChecked(!normal);
    const auto size = m_settings.number("Settings", "Dimensione");
    for (auto* a : m_sizeItems)
        a->setChecked(size && a->text().toInt() == int(std::nearbyint(*size)));
}

} // namespace spesario
