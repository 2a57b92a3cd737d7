/*
 * Builds Scadella's main window and switches among its three views: deadlines, notes and the month
 * calendar. Construction runs views, menus, toolbar, then help. Toolbar buttons and HelpCommands
 * find menu items by name through NamedActions, so the menus must exist before both. showView is
 * the one place that shows or hides the lists, status bars, view menus and toolbar buttons. It
 * also closes the windows that belong to the views being left and, once loading has finished,
 * refills the chosen view. It refuses any switch while the shared ReminderState reports an active
 * mode.
 */
#include "form1.h"

#include "autostart.h"
#include "calendarview.h"
#include "dialelenco.h"
#include "edita.h"
#include "icons.h"
#include "rowsmodel.h"
#include "startup.h"

#include "ui/rowcolours.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"
#include "widgets/dialappunti.h"
#include "widgets/help.h"
#include "widgets/toolbaricons.h"

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace scadella {

Form1::Form1(kit::ui::WindowService& ws, kit::SettingsStore& settings, Places places,
             QWidget* parent)
    : QMainWindow(parent), m_ws(ws), m_settings(settings), m_places(std::move(places)),
      m_actions(new kit::widgets::NamedActions(this)), m_normalIcon(normalIcon()),
      m_alertIcon(alertIcon()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Scadella"));
    setWindowIcon(m_normalIcon);
    // The window service takes this window as its parent window until the destructor clears it
    // again.
    m_ws.setParentWindow(this);
    buildViews();
    buildMenus();
    buildToolbar();
    connectHelp();
    // m_loaded is still false at this point, so this call only sets visibility, menus and checks;
    // no table is read.
    showView(View::Deadlines);
}

Form1::~Form1() {
    m_ws.setParentWindow(nullptr);
}

void Form1::buildMenus() {
    kit::widgets::NamedActions& a = *m_actions;
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // The lambda drops mnuFileStampa's bool, since a triggered handler returns nothing.
    connect(a.addItem(file, "mnuFileStampa", "&Stampa", QKeySequence("Ctrl+P")),
            &QAction::triggered, this, [this] { (void)mnuFileStampa(); });
    connect(a.addItem(file, "mnuFileImpostaStampante", "&Imposta stampante"), &QAction::triggered,
            this, &Form1::mnuFileImpostaStampante);
    file->addSeparator();
    // Both password items are created here but start hidden.
    QAction* addPassword = a.addItem(file, "mnuFileAggiungiPassword", "&Aggiungi password");
    addPassword->setVisible(false);
    connect(addPassword, &QAction::triggered, this, &Form1::mnuFileAggiungiPassword);
    QAction* changePassword = a.addItem(file, "mnuFileCambiaPassword", "&Cambia/Rimuovi password");
    changePassword->setVisible(false);
    connect(changePassword, &QAction::triggered, this, &Form1::mnuFileCambiaPassword);
    file->addSeparator();
    QMenu* options = file->addMenu(QStringLiteral("&Opzioni"));
    options->setObjectName(QStringLiteral("mnuFileOpzioni"));
    // A checkable item's triggered signal carries the new checked state, which becomes
    // switchAutostart's on argument.
    connect(
        a.addCheckableItem(options, "mnuFileAvvioAutomatico", "Verifica le scadenze all'&accesso"),
        &QAction::triggered, this, &Form1::switchAutostart);
    file->addSeparator();
    connect(a.addItem(file, "mnuFileEsci", "&Esci"), &QAction::triggered, this, &QWidget::close);

    m_recordMenu = menuBar()->addMenu(QStringLiteral("Record"));
    m_recordMenu->setObjectName(QStringLiteral("mnuRecord"));
    connect(a.addItem(m_recordMenu, "mnuRecordAggiungiModifica", "&Aggiungi/Modifica"),
            &QAction::triggered, this, &Form1::mnuAggiungiModifica);

    QMenu* views = menuBar()->addMenu(QStringLiteral("&Scadella"));
    views->setObjectName(QStringLiteral("mnuScadella"));
    // viewItems and captions are parallel arrays of three, matching the loop bound of 3. A new
    // view needs entries in both arrays and a larger bound.
    const std::pair<const char*, View> viewItems[] = {
        {"mnuScadellaScadenze", View::Deadlines},
        {"mnuScadellaAppunti", View::Notes},
        {"mnuScadellaCalendario", View::Calendar},
    };
    const char* captions[] = {"&Scadenze", "&Appunti", "&Calendario"};
    for (std::size_t i = 0; i < 3; ++i) {
        const View v = viewItems[i].second;
        // The view is captured by value per item; showView resets every check itself, so a refused
        // switch does not leave the clicked item checked.
        connect(a.addCheckableItem(views, viewItems[i].first, captions[i]), &QAction::triggered,
                this, [this, v] { showView(v); });
    }

    m_deadlineMenu = menuBar()->addMenu(QStringLiteral("&Scadenze"));
    m_deadlineMenu->setObjectName(QStringLiteral("mnuScadenze"));
    connect(a.addItem(m_deadlineMenu, "mnuScadenzeVerifica", "&Verifica"), &QAction::triggered,
            this, &Form1::mnuVerifica);

    m_calendarMenu = menuBar()->addMenu(QStringLiteral("&Calendario"));
    m_calendarMenu->setObjectName(QStringLiteral("mnuCalendario"));
    // "Vai a oggi" reloads the calendar only while the calendar view is shown.
    connect(a.addItem(m_calendarMenu, "mnuCalendarioOggi", "Vai a &oggi"), &QAction::triggered,
            this, [this] {
                if (m_view == View::Calendar)
                    m_calendar->CaricaCalendario();
            });
    connect(a.addItem(m_calendarMenu, "mnuCalendarioElenco", "&Elenco appunti"),
            &QAction::triggered, this, [this] { (void)openEntryList(); });
    // The calendar menu starts hidden; showView shows it only for the calendar view.
    m_calendarMenu->menuAction()->setVisible(false);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&?"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    // These items get no handler here; connectHelp names the manual and about items to
    // HelpCommands.
    a.addItem(help, "mnuHelpGuida", "&Guida in linea", QKeySequence(Qt::Key_F1));
    a.addItem(help, "mnuHelpAggiornamenti", "&Aggiornamenti");
    a.addItem(help, "mnuHelpSegnala", "&Segnala errori");
    a.addItem(help, "mnuHelpInformazioni", "&Informazioni su...");
}

// The "?" menu: the manual beside the program, the maker's site and mail, the modal about box.
void Form1::connectHelp() {
    kit::widgets::HelpMenu help;
    help.program = QStringLiteral("scadella");
    help.programFolder = QFileInfo(m_places.programPath).absolutePath();
    help.maker = {QUrl(QStringLiteral("https://contabilita.example.org/scadella/")),
                  QUrl(QStringLiteral("mailto:scadella@contabilita.example.org"))};
    help.identity = programIdentity();
    help.modalAbout = true;
    help.manualItem = QStringLiteral("mnuHelpGuida");
    help.aboutItem = QStringLiteral("mnuHelpInformazioni");
    // HelpCommands resolves item names through this lambda, which calls action(), so it relies on
    // buildMenus having run first.
    m_help = new kit::widgets::HelpCommands(
        *this, m_ws, m_settings, [this](const QString& name) { return action(name); },
        std::move(help));
}

void Form1::buildToolbar() {
    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(24, 24));
    // The key names both the toolbar action and its icon. An empty tip falls back to the caption,
    // so "Stampa" gets "Stampa" as its tooltip. The menu item named itemName is handed to
    // addButton.
    const auto button = [this](const char* key, const char* caption, const char* tip,
                               const char* itemName) {
        const QString k = QString::fromLatin1(key);
        const QString text = QString::fromLatin1(caption);
        const QString tipText = QString::fromUtf8(tip);
        QAction* b = m_actions->addButton(m_toolbar, k, tipText.isEmpty() ? text : tipText,
                                          action(QString::fromLatin1(itemName)),
                                          kit::widgets::toolbarIcon(k));
        // The caption under the icon is set after addButton, which was given the tooltip text.
        b->setText(text);
    };
    button("stampa", "Stampa", "", "mnuFileStampa");
    button("aggiungi", "Aggiungi/M.", "Aggiungi\\Modifica record", "mnuRecordAggiungiModifica");
    button("scadenze", "Scadenze", "Scadella scadenze", "mnuScadellaScadenze");
    button("appunti", "Appunti", "Scadella appunti", "mnuScadellaAppunti");
    button("calendario", "Calendario", "Scadella calendario", "mnuScadellaCalendario");
    // The separator is registered by name so showView can hide it in the notes view.
    m_actions->addNamed(m_toolbar->addSeparator(), QStringLiteral("separatore"));
    button("verifica", "Verifica", "Verifica scadenze", "mnuScadenzeVerifica");
    button("oggi", "Vai a oggi", "", "mnuCalendarioOggi");
    button("elenco", "Elenco", "Elenco appunti del calendario", "mnuCalendarioElenco");
    button("esci", "Esci", "", "mnuFileEsci");
}

// Lists are read-only and select whole single rows. A right-click opens the record menu at the
// click point.
QTreeView* Form1::makeList(const char* name, RowsModel* model) {
    auto* view = new QTreeView(this);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->header()->setSectionsMovable(false);
    view->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    kit::ui::applyRowColours(view);
    // The view is captured because the point arrives in that view's coordinates and must be mapped
    // to screen coordinates.
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { m_recordMenu->popup(view->mapToGlobal(at)); });
    return view;
}

void Form1::buildViews() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);

    m_deadlineRows = new RowsModel(
        {QStringLiteral("Scadenza"), QStringLiteral("Oggetto"), QStringLiteral("Descrizione")},
        this);
    m_listView1 = makeList("ListView1", m_deadlineRows);
    connect(m_listView1, &QTreeView::clicked, this, &Form1::SelezionaRigaScadenze);
    connect(m_listView1, &QTreeView::doubleClicked, this, &Form1::deadlineDoubleClicked);

    m_noteRows = new RowsModel({QStringLiteral("Data"), QStringLiteral("Descrizione")}, this);
    m_listView2 = makeList("ListView2", m_noteRows);
    m_listView2->setColumnWidth(0, kit::ui::twipsToPixels(2400, this));
    connect(m_listView2, &QTreeView::clicked, this, &Form1::SelezionaRigaAppunti);
    connect(m_listView2, &QTreeView::doubleClicked, this, &Form1::noteDoubleClicked);

    // The calendar's entry list gets the same click, double-click and context-menu handling as the
    // two plain lists.
    m_calendar = new CalendarView(m_state, m_ws, central);
    QTreeView* entries = m_calendar->entryList();
    connect(entries, &QTreeView::clicked, this, &Form1::SelezionaRigaCalendario);
    connect(entries, &QTreeView::doubleClicked, this, &Form1::entryDoubleClicked);
    // Double-clicking a day opens the day's entries window; the returned pointer is not needed
    // here.
    connect(m_calendar, &CalendarView::dayDoubleClicked, this,
            [this] { (void)openCalendarEntries(); });
    connect(entries, &QWidget::customContextMenuRequested, this,
            [this, entries](const QPoint& at) { m_recordMenu->popup(entries->mapToGlobal(at)); });

    // Five panels read as " Record N°", position, "   di", count, view name; the two number
    // panels, 2 and 4, are 800 twips wide.
    const auto panels = [this](const char* name, const char* last) {
        auto* bar = new kit::ui::StatusPanels(QString::fromLatin1(name), 5, this);
        bar->setText(1, QStringLiteral(" Record N°"));
        bar->setText(3, QStringLiteral("   di"));
        bar->setText(5, QString::fromLatin1(last));
        bar->setWidthTwips(2, 800);
        bar->setWidthTwips(4, 800);
        return bar;
    };
    m_statusBar1 = panels("StatusBar1", "Scadenze");
    m_statusBar2 = panels("StatusBar2", "Appunti");

    // All three views share one layout with stretch 1. showView keeps just one visible, and that
    // one takes the space.
    layout->addWidget(m_listView1, 1);
    layout->addWidget(m_listView2, 1);
    layout->addWidget(m_calendar, 1);
    layout->addWidget(m_statusBar1);
    layout->addWidget(m_statusBar2);
    setCentralWidget(central);
}

// The checks follow m_view, not the item just clicked.
void Form1::showViewChecks() {
    action("mnuScadellaScadenze")->setChecked(m_view == View::Deadlines);
    action("mnuScadellaAppunti")->setChecked(m_view == View::Notes);
    action("mnuScadellaCalendario")->setChecked(m_view == View::Calendar);
}

// A view changes only while no record is typed and no due deadline is held.
void Form1::showView(View view) {
    // A refused switch only restores the checks, because clicking a checkable item has already
    // toggled it.
    if (m_state.anyModeActive()) {
        showViewChecks();
        return;
    }
    m_view = view;
    showViewChecks();
    const bool deadlines = view == View::Deadlines;
    const bool notes = view == View::Notes;
    const bool calendar = view == View::Calendar;
    m_deadlineMenu->menuAction()->setVisible(deadlines);
    m_calendarMenu->menuAction()->setVisible(calendar);
    // In the notes view none of the buttons between the separator and Esci is visible, so the
    // separator is hidden too.
    m_actions->setVisible({"separatore"}, !notes);
    m_actions->setVisible({"verifica"}, deadlines);
    m_actions->setVisible({"oggi", "elenco"}, calendar);
    // Leaving the deadlines view closes the editor; leaving the calendar view closes the
    // day-entries and entry-list windows.
    if (!deadlines && m_edita)
        m_edita->close();
    if (!calendar) {
        if (m_dialCalendario)
            m_dialCalendario->close();
        if (m_dialElenco)
            m_dialElenco->close();
    }
    m_listView1->setVisible(deadlines);
    m_statusBar1->setVisible(deadlines);
    m_listView2->setVisible(notes);
    m_statusBar2->setVisible(notes);
    m_calendar->setVisible(calendar);
    showPrintCommands();
    // Before loading has finished, a switch only changes what is visible; afterwards each switch
    // refills the chosen view from the database.
    if (!m_loaded)
        return;
    if (deadlines)
        CaricaTabella();
    else if (notes)
        CaricaTabellaAppunti();
    else
        m_calendar->CaricaCalendario();
}

} // namespace scadella
