#include "mdiform1.h"

#include "edita.h"
#include "form1.h"
#include "toolbaricons.h"
#include "ui/statuspanels.h"

#include "settings/settingsstore.h"
#include "ui/windowservice.h"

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

QAction* MDIForm1::addItem(QMenu* menu, const QString& name, const QString& caption,
                           const QKeySequence& shortcut) {
    auto* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    m_actions.insert(name, a);
    return a;
}

void MDIForm1::buildMenus() {
    buildFileMenu();
    buildCalcMenus();
    buildOtherMenus();
    buildFormatMenu();
}

void MDIForm1::buildFileMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(addItem(file, "mnuFileNuovo", "&Nuovo", QKeySequence("Ctrl+N")), &QAction::triggered,
            this, &MDIForm1::mnuFileNuovo);
    connect(addItem(file, "mnuFileApri", "&Apri", QKeySequence("Ctrl+O")), &QAction::triggered,
            this, &MDIForm1::mnuFileApri);
    connect(addItem(file, "mnuFileChiudi", "&Chiudi"), &QAction::triggered, this,
            &MDIForm1::mnuFileChiudi);
    file->addSeparator();

    QMenu* recent = file->addMenu(QStringLiteral("&Recente"));
    recent->setObjectName(QStringLiteral("mnuRecenti"));
    for (int i = 0; i <= 5; ++i) {
        auto* a = recent->addAction(i == 0 ? QStringLiteral("V&uoto") : QString());
        a->setObjectName(QStringLiteral("mnuRecentFile(%1)").arg(i));
        a->setEnabled(i != 0);
        a->setVisible(i == 0);
        connect(a, &QAction::triggered, this, [this, i] { openRecentFile(i); });
        m_recent.append(a);
    }
    addItem(file, "mnuFileSalva", "&Copia con nome");
    QMenu* options = file->addMenu(QStringLiteral("&Opzioni"));
    options->setObjectName(QStringLiteral("mnuFileOpzioni"));
    addItem(options, "mnuFileApriautomaticamente", "Apri &automaticamente all'avvio")
        ->setCheckable(true);

    auto* space = file->addSeparator();
    space->setObjectName(QStringLiteral("mnuSpazioVisibile"));
    m_actions.insert(space->objectName(), space);
    addItem(file, "mnuFileAggiungiPassword", "&Aggiungi password")->setVisible(false);
    addItem(file, "mnuFileCambiaPassword", "&Cambia/Rimuovi password")->setVisible(false);
    file->addSeparator();
    addItem(file, "mnuFileStampa", "&Stampa", QKeySequence("Ctrl+P"));
    addItem(file, "mnuFileImpostaStampante", "&Imposta stampante");
    file->addSeparator();
    connect(addItem(file, "mnuFileEsci", "&Esci", QKeySequence("Ctrl+Q")), &QAction::triggered,
            this, &QWidget::close);

    m_recordMenu = menuBar()->addMenu(QStringLiteral("&Record"));
    m_recordMenu->setObjectName(QStringLiteral("mnu_dati"));
    connect(addItem(m_recordMenu, "mnuEdita", "&Aggiungi/Modifica", QKeySequence("Ctrl+M")),
            &QAction::triggered, this, &MDIForm1::mnuEdita);
    m_recordMenu->addSeparator();
    addItem(m_recordMenu, "mnuCopia", "Copia in un &altro database");
    addItem(m_recordMenu, "mnuCopiaNuovo", "Copia in un &nuovo database");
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
        auto* a = addItem(period, name, caption);
        a->setCheckable(true);
        m_periodItems.append(a);
    }
    m_periodItems.first()->setChecked(true);
    connect(m_periodItems.first(), &QAction::triggered, this, &MDIForm1::selectGlobalPeriod);
    // The other periods come with the period dialog; until then a click keeps the tick where
    // it was.
    for (int i = 1; i < m_periodItems.size(); ++i)
        connect(m_periodItems[i], &QAction::triggered, this, [this, i] {
            m_periodItems[i]->setChecked(false);
            PressedToolbar();
        });

    calc->addSeparator();
    addItem(calc, "mnuDividi", "Dividi per &mese", QKeySequence("Ctrl+F8"));
    addItem(calc, "mnuCalcolaDividiTrimestre", "Dividi per &trimestre", QKeySequence("Ctrl+F9"));
    addItem(calc, "mnuCalcolaDividiSemestre", "Dividi per &semestre", QKeySequence("Ctrl+F11"));
    addItem(calc, "mnuAnni", "Dividi per &anno", QKeySequence("Ctrl+F12"));
    calc->addSeparator();
    addItem(calc, "mnuMedia", "&Risultati", QKeySequence("Ctrl+R"));
    addItem(calc, "mnuCalcolacomfronta", "&Confronto valori");
    addItem(calc, "mnuCalcolaClassificaEntrate", "Classifica entrate/uscite");

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Visualizza"));
    view->setObjectName(QStringLiteral("mnuVisualizza"));
    connect(addItem(view, "mnuVisualizzaGenerale", "G&enerale", QKeySequence("Ctrl+F1")),
            &QAction::triggered, this, &MDIForm1::mnuVisualizzaGenerale);
    addItem(view, "mnuVisualizzaSingola", "&Categoria", QKeySequence("Ctrl+F2"));
    addItem(view, "mnuVisualizzaArticolo", "A&rticolo", QKeySequence("Ctrl+F3"));
    addItem(view, "mnuVisualizzaCombi", "Categoria/Articolo", QKeySequence("Ctrl+F4"));
    view->addSeparator();
    addItem(view, "mnuVisualizzaTotali", "Totale &categorie", QKeySequence("Ctrl+F5"));
    addItem(view, "mnuVisualizzaTotaliArticoli", "Totale &articoli", QKeySequence("Ctrl+F6"));
    view->addSeparator();
    addItem(view, "mnuViselezionaData", "&Opzione periodo", QKeySequence("Ctrl+F7"));
    view->addSeparator();
    connect(addItem(view, "mnuVisualizzaTabella", "Ta&bella record"), &QAction::triggered, this,
            [this] {
                if (m_form1Window) {
                    m_mdi->setActiveSubWindow(m_form1Window);
                    m_form1Window->raise();
                }
            });
    addItem(view, "mnuVisualizzaGrafico", "Grafico a &barre");
    addItem(view, "mnuVisualizzaGraficoTorta", "Grafico a t&orta");
}

void MDIForm1::buildOtherMenus() {
    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Accessori"));
    tools->setObjectName(QStringLiteral("mnuStrum"));
    addItem(tools, "mnuStrumCalcolatrice", "&Calcolatrice");
    addItem(tools, "mnuStrumPercentometro", "&Percentometro");
    addItem(tools, "mnuStrumAppunti", "&Appunti");
    addItem(tools, "mnuStrumScadella", "&Scadella spesa");

    // Format sits between the accessories and the window menu; built by buildFormatMenu.
    m_windowMenu = new QMenu(QStringLiteral("Fi&nestra"), this);
    m_windowMenu->setObjectName(QStringLiteral("mnuFinestra"));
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
        a->setObjectName(QStringLiteral("mnuFontName(%1)").arg(i));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this,
                [this, a] { applyListFont(a->text(), std::nullopt, std::nullopt); });
        m_fontItems.append(a);
    }
    const QStringList weightNames = {QStringLiteral("Normale"), QStringLiteral("Grassetto")};
    for (int i = 0; i < weightNames.size(); ++i) {
        auto* a = weights->addAction(weightNames[i]);
        a->setObjectName(QStringLiteral("mnuTipo(%1)").arg(i));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this,
                [this, i] { applyListFont({}, i == 1, std::nullopt); });
        m_weightItems.append(a);
    }
    const int sizeValues[] = {8, 9, 10, 11, 12, 14, 16, 18, 20};
    for (int i = 0; i < 9; ++i) {
        auto* a = sizes->addAction(QString::number(sizeValues[i]));
        a->setObjectName(QStringLiteral("mnuZize(%1)").arg(i));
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
    addItem(help, "mnuHelpSommario", "&Guida in linea", QKeySequence(Qt::Key_F1));
    addItem(help, "mnuHelpAggiornamenti", "&Aggiornamenti");
    addItem(help, "mnuHelpSegnala", "&Segnala errori");
    help->addSeparator();
    addItem(help, "mnuhelpinf", "Inf&ormazioni su...");
}

void MDIForm1::rebuildWindowMenu() {
    m_windowMenu->clear();
    connect(addItem(m_windowMenu, "mnuFinestraSovrapponi", "&Sovrapponi"), &QAction::triggered,
            m_mdi, &QMdiArea::cascadeSubWindows);
    connect(addItem(m_windowMenu, "mnuFinestraAffianca", "Affi&anca"), &QAction::triggered, m_mdi,
            &QMdiArea::tileSubWindows);
    connect(addItem(m_windowMenu, "mnuFinestraDisponiicne", "&Disponi icone"), &QAction::triggered,
            this, [this] {
                // Minimised windows are lined up again along the bottom edge.
                for (auto* w : m_mdi->subWindowList())
                    if (w->isMinimized())
                        w->showMinimized();
            });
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
            QAction* item = m_actions.value(QString::fromLatin1(b.item));
            // The button is its own action so that its tooltip and picture stay apart from
            // the menu item's caption, and follows the item's enabling.
            auto* a =
                bar->addAction(toolbarIcon(QString::fromLatin1(b.key)), QString::fromLatin1(b.tip));
            a->setObjectName(QString::fromLatin1(b.key));
            a->setToolTip(QString::fromLatin1(b.tip));
            a->setEnabled(item->isEnabled());
            connect(item, &QAction::enabledChanged, a, &QAction::setEnabled);
            connect(a, &QAction::triggered, item, &QAction::trigger);
            if (auto* button = bar->widgetForAction(a)) {
                button->setObjectName(QString::fromLatin1(b.key));
                button->setAccessibleName(QString::fromLatin1(b.tip));
            }
            m_toolbarActions.insert(QString::fromLatin1(b.key), a);
        }
        return bar;
    };
    m_toolbar1 = build("Toolbar1", bar1);
    addToolBarBreak();
    m_toolbar2 = build("Toolbar2", bar2);
    for (int i = 0; i < 6; ++i)
        m_toolbarActions.value(QString::fromLatin1(bar2[i].key))->setCheckable(true);
    m_toolbar2->insertSeparator(m_toolbarActions.value(QStringLiteral("generale")));
    m_toolbar2->insertSeparator(m_toolbarActions.value(QStringLiteral("mesi")));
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
