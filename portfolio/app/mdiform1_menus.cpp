#include "mdiform1.h"

#include "ui/statuspanels.h"
#include "ui/windowservice.h"
#include "widgets/filecommands.h"
#include "widgets/fontmenus.h"
#include "widgets/namedactions.h"
#include "widgets/toolbaricons.h"

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace quotella {

void MDIForm1::buildFileMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(m_actions->addItem(file, "mnuFileNew", "&Nuovo", QKeySequence("Ctrl+N")),
            &QAction::triggered, m_files, &kit::widgets::FileCommands::mnuFileNuovo);
    connect(m_actions->addItem(file, "mnuFileOpen", "&Apri", QKeySequence("Ctrl+O")),
            &QAction::triggered, m_files, &kit::widgets::FileCommands::mnuFileApri);
    connect(m_actions->addItem(file, "mnuFileChiudi", "&Chiudi"), &QAction::triggered, this,
            [this] { (void)closeFile(); });
    file->addSeparator();
    QMenu* recent = file->addMenu(QStringLiteral("&Recente"));
    recent->setObjectName(QStringLiteral("mnuRecenti"));
    m_files->buildRecentMenu(recent, *m_actions);
    m_actions->addItem(file, "mnuFileSalvaNome", "&Copia con nome");
    QMenu* options = file->addMenu(QStringLiteral("&Opzioni"));
    options->setObjectName(QStringLiteral("mnuFileOpzioni"));
    m_actions->addCheckableItem(options, "mnuFileApriautomaticamente",
                                "Apri &automaticamente all'avvio");
    m_actions->addNamed(options->addSeparator(), QStringLiteral("mnuSpazioVisibile"));
    m_actions->addItem(options, "mnuFileAggiungiPassword", "&Aggiungi password")->setVisible(false);
    m_actions->addItem(options, "mnuFileCambiaPassword", "&Cambia/Rimuovi password")
        ->setVisible(false);
    file->addSeparator();
    m_actions->addItem(file, "mnuFileStampa", "&Stampa", QKeySequence("Ctrl+P"));
    m_actions->addItem(file, "mnuFileImpostaStampante", "&Imposta stampante");
    file->addSeparator();
    connect(m_actions->addItem(file, "mnuFileClose", "&Esci", QKeySequence("Ctrl+Q")),
            &QAction::triggered, this, &QWidget::close);

    m_recordMenu = menuBar()->addMenu(QStringLiteral("&Record"));
    m_recordMenu->setObjectName(QStringLiteral("mnuEdit"));
    connect(m_actions->addItem(m_recordMenu, "mnuEditModifica", "&Aggiungi/Modifica",
                               QKeySequence("Ctrl+M")),
            &QAction::triggered, this, &MDIForm1::mnuEditModifica);
    m_recordMenu->addSeparator();
    m_actions->addItem(m_recordMenu, "mnuCopiaVecchio", "&Copia in un altro database");
    m_actions->addItem(m_recordMenu, "mnuCopiaNuovo", "&Copia in un nuovo database");
}

void MDIForm1::buildCalcMenu() {
    QMenu* calc = menuBar()->addMenu(QStringLiteral("&Calcola"));
    calc->setObjectName(QStringLiteral("mnuView"));
    connect(m_actions->addItem(calc, "mnuViewGenerale", "&Generale", QKeySequence("Ctrl+F1")),
            &QAction::triggered, this, &MDIForm1::mnuViewGenerale);
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
    } others[] = {
        {"mnuViewAzione", "&Azione", "Ctrl+F2"},
        {"mnuViewAcquisto", "A&cquisto", "Ctrl+F3"},
        {"mnuViewVendita", "&Vendita", "Ctrl+F4"},
        {"mnuViewAcquistoAzione", "A&cquisto azione", "Ctrl+F5"},
        {"mnuViewVenditaAzione", "&Vendita azione", "Ctrl+F6"},
        {nullptr, nullptr, nullptr},
        {"mnuViewTotale", "&Totale azioni", "Ctrl+F7"},
        {"mnuViewIntervallo", "&Opzione periodo", "Ctrl+F8"},
        {nullptr, nullptr, nullptr},
        {"mnuViewRisultati", "&Risultati", "Ctrl+R"},
        {"mnuViewAndamento", "&Rendimento azione", "Ctrl+A"},
    };
    for (const auto& item : others) {
        if (item.name)
            m_actions->addItem(calc, QString::fromLatin1(item.name),
                               QString::fromLatin1(item.caption), QKeySequence(item.shortcut));
        else
            calc->addSeparator();
    }
}

void MDIForm1::buildOtherMenus() {
    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Accessori"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    m_actions->addItem(tools, "mnuToolsCalcolatrice", "&Calcolatrice");
    m_actions->addItem(tools, "mnuToolsPercentometro", "&Percentometro");

    QMenu* format = menuBar()->addMenu(QStringLiteral("F&ormato"));
    format->setObjectName(QStringLiteral("mnuFormato"));
    kit::widgets::FontMenuNames names;
    names.weightsCaption = QStringLiteral("Tipo &carattere");
    names.weightsMenu = QStringLiteral("mnuWindowTipoCarattere");
    names.weightItem = QStringLiteral("mnuWindowTipo");
    names.sizesMenu = QStringLiteral("mnuWindowDimensione");
    names.sizeItem = QStringLiteral("mnuWindowDim");
    m_fontMenus = new kit::widgets::FontMenus(format, *m_actions, names, this);
    connect(m_fontMenus, &kit::widgets::FontMenus::chosen, this, &MDIForm1::applyListFont);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&?"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    m_actions->addItem(help, "mnuHelpSommario", "&Guida in linea", QKeySequence(Qt::Key_F1));
    m_actions->addItem(help, "mnuHelpAggiornamenti", "&Aggiornamenti");
    m_actions->addItem(help, "mnuHelpSegnala", "&Segnala errori");
    help->addSeparator();
    m_actions->addItem(help, "mnuHelpAbout", "Inf&ormazioni su...");
}

void MDIForm1::buildToolbar() {
    const struct {
        const char* key;
        const char* tip;
        const char* item;
    } buttons[] = {
        {"nuovo", "Nuovo", "mnuFileNew"},
        {"apri", "Apri", "mnuFileOpen"},
        {"stampa", "Stampa", "mnuFileStampa"},
        {"modifica", "Aggiungi/Modifica", "mnuEditModifica"},
        {nullptr, nullptr, nullptr},
        {"generale", "Calcola generale", "mnuViewGenerale"},
        {"azione", "Calcola azione", "mnuViewAzione"},
        {"acquisto", "Calcola acquisto", "mnuViewAcquisto"},
        {"vendita", "Calcola vendita", "mnuViewVendita"},
        {"acquistoazione", "Calcola acquisto azione", "mnuViewAcquistoAzione"},
        {"venditaazione", "Calcola vendita azione", "mnuViewVenditaAzione"},
        {"totale", "Calcola totale azioni", "mnuViewTotale"},
        {"intervallo", "Calcola periodo", "mnuViewIntervallo"},
        {"risultati", "Risultati", "mnuViewRisultati"},
        {"andamento", "Rendimento azione", "mnuViewAndamento"},
        {nullptr, nullptr, nullptr},
        {"calcolatrice", "Calcolatrice", "mnuToolsCalcolatrice"},
        {"percentometro", "Percentometro", "mnuToolsPercentometro"},
    };
    m_toolbar = addToolBar(QStringLiteral("tbToolBar"));
    m_toolbar->setObjectName(QStringLiteral("tbToolBar"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(24, 24));
    for (const auto& b : buttons) {
        if (!b.key) {
            m_toolbar->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        m_actions->addButton(m_toolbar, key, QString::fromLatin1(b.tip),
                             action(QString::fromLatin1(b.item)), kit::widgets::toolbarIcon(key));
    }
}

void MDIForm1::buildStatusBars() {
    m_statusBar2 = new StatusPanels(QStringLiteral("StatusBar2"), 7, this);
    m_sbStatusBar = new StatusPanels(QStringLiteral("sbStatusBar"), 6, this);
    statusBar()->addWidget(m_sbStatusBar, 1);
    statusBar()->setSizeGripEnabled(true);

    m_statusBar2->setText(2, QStringLiteral("Q.ta"));
    m_statusBar2->setText(6, QStringLiteral("di"));
    m_statusBar2->setToolTip(1, QStringLiteral("Tipo di calcolo"));
    m_statusBar2->setToolTip(3, QStringLiteral("Quantita di record visualizzati"));
    m_statusBar2->setToolTip(5, QStringLiteral("Record corrente"));
    m_statusBar2->setToolTip(7, QStringLiteral("Record totali"));
    m_statusBar2->panel(1)->setMinimumWidth(kit::ui::twipsToPixels(4800, this));
    for (int p : {3, 5, 7})
        m_statusBar2->setWidthTwips(p, 1000);

    m_sbStatusBar->setToolTip(2, QStringLiteral("Totale Acquisto"));
    m_sbStatusBar->setToolTip(4, QStringLiteral("Totale Vendita"));
    m_sbStatusBar->setToolTip(6, QStringLiteral("Capitale maturato"));
    for (int p : {2, 4, 6})
        m_sbStatusBar->setWidthTwips(p, 1900);
}

void MDIForm1::setStatusLabels() {
    const bool wide = m_ws.screenWidthTwips() > 10000;
    m_statusBar2->setText(4, wide ? QStringLiteral("Record N°") : QStringLiteral("R.N°"));
    m_statusBar2->setWidthTwips(4, wide ? 1600 : 600);
    const std::pair<const char*, const char*> labels[] = {
        {"Totale Acquisto", "Tot. Acquisto"},
        {"Totale Vendita", "Tot. Vendita"},
        {"Capitale maturato", "Cap. maturato"},
    };
    const int wideWidths[] = {1800, 1800, 1900};
    for (int i = 0; i < 3; ++i) {
        const int panel = 2 * i + 1;
        m_sbStatusBar->setText(panel, QString::fromUtf8(wide ? labels[i].first : labels[i].second));
        m_sbStatusBar->setWidthTwips(panel, wide ? wideWidths[i] : 1500);
    }
}

} // namespace quotella
