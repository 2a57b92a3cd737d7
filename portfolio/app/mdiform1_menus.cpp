/*
 * Builds the frame's calculation, tools and format menus, the help menu, the toolbar and the first
 * status bar. Every item is registered under a name in actions(). The state table, the toolbar
 * buttons and the command connections all reach items only through these names. In the item and
 * button tables, a row of null pointers stands for a separator. buildStatusBar fixes the amount
 * panels, and setStatusLabels picks label texts and widths to suit the screen width.
 */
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

// The menu's object name is mnuView, while its items keep their own mnuView... names. The
// shortcuts run Ctrl+F1 to Ctrl+F8, plus Ctrl+R and Ctrl+A.
void MDIForm1::buildCalcMenu() {
    QMenu* calc = menuBar()->addMenu(QStringLiteral("&Calcola"));
    calc->setObjectName(QStringLiteral("mnuView"));
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
    } items[] = {
        {"mnuViewGenerale", "&Generale", "Ctrl+F1"},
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
    // Rows with a null name become separators, so the table's order is the menu's order.
    for (const auto& item : items) {
        if (item.name)
            actions().addItem(calc, QString::fromLatin1(item.name),
                              QString::fromLatin1(item.caption), QKeySequence(item.shortcut));
        else
            calc->addSeparator();
    }
}

// The tools items take no shortcuts and are opened by connectAccessories.
void MDIForm1::buildOtherMenus() {
    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Accessori"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    actions().addItem(tools, "mnuToolsCalcolatrice", "&Calcolatrice");
    actions().addItem(tools, "mnuToolsPercentometro", "&Percentometro");

    QMenu* format = menuBar()->addMenu(QStringLiteral("F&ormato"));
    format->setObjectName(QStringLiteral("mnuFormato"));
    // The font menus are built with these names for their submenus and items.
    kit::widgets::FontMenuNames names;
    names.weightsCaption = QStringLiteral("Tipo &carattere");
    names.weightsMenu = QStringLiteral("mnuWindowTipoCarattere");
    names.weightItem = QStringLiteral("mnuWindowTipo");
    names.sizesMenu = QStringLiteral("mnuWindowDimensione");
    names.sizeItem = QStringLiteral("mnuWindowDim");
    addFontMenus(format, names);
    // The about item's name is the one connectAccessories hands to the help commands.
    addHelpMenu(QStringLiteral("mnuHelpAbout"));
}

// Each button names its icon key, its text and the item it follows. The items must already exist,
// which is why the constructor builds the menus first.
void MDIForm1::buildToolbar() {
    const kit::widgets::ToolButton buttons[] = {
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
    addButtons(QStringLiteral("tbToolBar"), buttons);
}

// Panels 2, 4 and 6 get the amount tooltips and a width of 1900 twips. The odd panels receive
// their labels later, from setStatusLabels.
void MDIForm1::buildStatusBar() {
    m_sbStatusBar = new StatusPanels(QStringLiteral("sbStatusBar"), 6, this);
    statusBar()->addWidget(m_sbStatusBar, 1);
    statusBar()->setSizeGripEnabled(true);
    m_sbStatusBar->setToolTip(2, QStringLiteral("Totale Acquisto"));
    m_sbStatusBar->setToolTip(4, QStringLiteral("Totale Vendita"));
    m_sbStatusBar->setToolTip(6, QStringLiteral("Capitale maturato"));
    for (int p : {2, 4, 6})
        m_sbStatusBar->setWidthTwips(p, 1900);
}

void MDIForm1::setStatusLabels() {
    // Only a screen wider than 10000 twips takes the long labels. At exactly 10000 the short
    // labels are used, each 1500 twips wide.
    const bool wide = windows().screenWidthTwips() > 10000;
    const std::pair<const char*, const char*> labels[] = {
        {"Totale Acquisto", "Tot. Acquisto"},
        {"Totale Vendita", "Tot. Vendita"},
        {"Capitale maturato", "Cap. maturato"},
    };
    const int wideWidths[] = {1800, 1800, 1900};
    for (int i = 0; i < 3; ++i) {
        // i = 0, 1, 2 gives panels 1, 3, 5, the labels to the left of the amount panels 2, 4, 6.
        const int panel = 2 * i + 1;
        m_sbStatusBar->setText(panel, QString::fromUtf8(wide ? labels[i].first : labels[i].second));
        m_sbStatusBar->setWidthTwips(panel, wide ? wideWidths[i] : 1500);
    }
}

} // namespace quotella
