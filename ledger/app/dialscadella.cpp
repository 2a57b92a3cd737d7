/*
 * Runs the shopping-list window, a frame-owned window that is deleted on close. In list mode,
 * clicking an entry in List1 adds a category and article row to m_rows, which ListView1 shows.
 * Edit mode, entered through mnuDataModifica and left through OK, changes the catalogue itself by
 * adding and deleting entries. m_view picks whether List1 shows all catalogue entries or only
 * those of the category in Combo1. A new entry stays pending, with a blinking status panel, until
 * it is stored or cancelled, and view switches are ignored meanwhile.
 */
#include "dialscadella.h"

#include "edita.h"
#include "ledgerframe.h"
#include "ledgerstate.h"

#include "records/catalogue.h"
#include "ui/rowcolours.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"
#include "widgets/namedactions.h"
#include "widgets/toolbaricons.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>

namespace spesario {

namespace {

// This is the category of rows added in the all-articles view, and it is also status panel 3's
// text in that view.
const QString kGenerale = QStringLiteral("Generale");
// While an entry is pending, panel 4 alternates between this text and empty.
const QString kNuovoRecord = QStringLiteral("Nuovo record");

// Each toolbar button and the menu item it runs.
struct Command {
    // key names the toolbar button and its icon, tip is its tooltip, and item names the menu
    // action it runs; a null item marks a separator.
    const char* key;
    const char* tip;
    const char* item;
};
// This order is the toolbar's order. Every item named here must already exist, so buildMenus has
// to run before buildToolbar.
const Command kCommands[] = {
    {"modifica", "Aggiungi\\Rimuovi", "mnuDataModifica"},
    {"separa1", nullptr, nullptr},
    {"nuovo", "Nuovo record", "mnuDataNuovo"},
    {"aggiorna", "Aggiorna record", "mnuDataAggiorna"},
    {"annulla", "Annulla", "mnuDataAnnulla"},
    {"taglia", "Elimina record", "mnuDataTaglia"},
    {"separa2", nullptr, nullptr},
    {"generale", "Visualizza tutti gli articoli", "mnuMostraArticoli"},
    {"biconto", "Visualizza categoria e articoli", "mnuMostraBiconto"},
    {"separa3", nullptr, nullptr},
    {"salva", "Salva in archivio", "mnuListaSalva"},
    {"richiama", "Richiama lista", "mnuListaRichiama"},
    {"separa4", nullptr, nullptr},
    {"togli", "Cancella articolo", "mnuListaElimina"},
    {"cancella", "Cancella tutto", "mnuListaCancella"},
    {"separa5", nullptr, nullptr},
    {"stampa", "Stampa elenco spesa", "mnuListaStampa"},
    {"copia", "Copia elenco spesa", "mnuListaCopia"},
    {"separa6", nullptr, nullptr},
    {"esci", "Esci", "mnuFileEsci"},
};

// What edit mode shows and list mode hides, and the reverse.
const QStringList kEditOnly = {"nuovo",          "aggiorna",      "annulla",
                               "taglia",         "mnuDataNuovo",  "mnuDataAggiorna",
                               "mnuDataAnnulla", "mnuDataTaglia", "separa1"};
// Holds menu items, toolbar buttons, separators and two whole menus, mnuMostra and mnuLista, which
// buildMenus registers through their menu actions.
const QStringList kListOnly = {"modifica",  "mnuDataModifica", "mnuDataCopia", "generale",
                               "biconto",   "salva",           "richiama",     "togli",
                               "cancella",  "stampa",          "copia",        "esci",
                               "mnuMostra", "mnuLista",        "mnuFileEsci",  "separa2",
                               "separa3",   "separa4",         "separa5",      "separa6"};
// These commands are enabled only while the shopping list has rows.
const QStringList kListCommands = {"mnuListaCancella", "mnuListaStampa", "mnuListaImpostaStampante",
                                   "mnuListaCopia", "mnuListaSalva"};

// stable_sort keeps names that differ only in case in the order they were given; for example
// "pane" stays before "Pane" if it came first.
QStringList sortedIgnoringCase(QStringList names) {
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

} // namespace

DialScadella::DialScadella(LedgerFrame& frame, QWidget* parent)
    // A window of the frame's own, so that the frame's message boxes never hide it.
    : QMainWindow(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_frame(frame), m_actions(new kit::widgets::NamedActions(this)) {
    setObjectName(QStringLiteral("DialScadella"));
    setWindowTitle(QStringLiteral("Scadella spesa"));
    // The window is destroyed after it closes; closeEvent emits left() before that happens.
    setAttribute(Qt::WA_DeleteOnClose);
    // The order matters: the toolbar looks up the menu actions, and Load needs the controls to
    // exist.
    buildMenus();
    buildToolbar();
    buildControls();
    Load();
}

QAction* DialScadella::action(const QString& name) const {
    if (QAction* a = m_actions->item(name))
        return a;
    return m_actions->button(name);
}

Ledger* DialScadella::ledger() const {
    return m_frame.state().ledger.get();
}

// Converts twips to pixels for this window's screen; twips() below converts the other way.
int DialScadella::pixels(int twips) const {
    return kit::ui::twipsToPixels(twips, this);
}

int DialScadella::twips(int pixels) const {
    return kit::ui::pixelsToTwips(pixels, this);
}

void DialScadella::buildMenus() {
    // Connects an item to a member slot and returns the item, so one table row builds and wires
    // each command.
    auto connectItem = [this](QAction* a, void (DialScadella::*slot)()) {
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // Esci closes the window, which runs closeEvent and its handling of a pending entry.
    connect(m_actions->addItem(file, QStringLiteral("mnuFileEsci"), QStringLiteral("&Esci")),
            &QAction::triggered, this, &QWidget::close);

    m_recordMenu = menuBar()->addMenu(QStringLiteral("&Record"));
    m_recordMenu->setObjectName(QStringLiteral("mnuData"));
    const struct {
        const char* name;
        const char* caption;
        const char* keys;
        void (DialScadella::*slot)();
    } record[] = {
        {"mnuDataModifica", "&Aggiungi/Rimuovi", "Ctrl+M", &DialScadella::mnuDataModifica},
        {"mnuDataNuovo", "&Nuovo", "Ctrl+N", &DialScadella::mnuDataNuovo},
        {"mnuDataAggiorna", "&Aggiorna", "Ctrl+A", &DialScadella::mnuDataAggiorna},
        {"mnuDataAnnulla", "&Annulla", "Ctrl+Z", &DialScadella::mnuDataAnnulla},
        {"mnuDataTaglia", "Elimina", "Ctrl+X", &DialScadella::mnuDataTaglia},
        {"mnuDataCopia", "Copia in un altro database", "", &DialScadella::mnuDataCopia},
    };
    // Entries with an empty key string get an empty key sequence, so they have no shortcut.
    for (const auto& r : record)
        connectItem(m_actions->addItem(m_recordMenu, QString::fromLatin1(r.name),
                                       QString::fromLatin1(r.caption),
                                       QKeySequence(QString::fromLatin1(r.keys))),
                    r.slot);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Visualizza"));
    view->setObjectName(QStringLiteral("mnuMostra"));
    // The menu's own action is registered under the menu's name, so a mode switch can hide the
    // whole menu.
    m_actions->addNamed(view->menuAction(), QStringLiteral("mnuMostra"));
    connectItem(m_actions->addCheckableItem(view, QStringLiteral("mnuMostraArticoli"),
                                            QStringLiteral("&Tutti gli articoli"), true),
                &DialScadella::mnuMostraArticoli);
    connectItem(m_actions->addCheckableItem(view, QStringLiteral("mnuMostraBiconto"),
                                            QStringLiteral("&Categoria e articoli")),
                &DialScadella::mnuMostraBiconto);

    m_listMenu = menuBar()->addMenu(QStringLiteral("&Lista"));
    m_listMenu->setObjectName(QStringLiteral("mnuLista"));
    m_actions->addNamed(m_listMenu->menuAction(), QStringLiteral("mnuLista"));
    const struct {
        const char* name;
        const char* caption;
        const char* keys;
        void (DialScadella::*slot)();
    } list[] = {
        {"mnuListaSalva", "&Salva in archivio", "Ctrl+S", &DialScadella::mnuListaSalva},
        {"mnuListaRichiama", "&Richiama archivio", "Ctrl+R", &DialScadella::mnuListaRichiama},
        {"mnuListaElimina", "Cancella ar&ticolo", "", &DialScadella::mnuListaElimina},
        {"mnuListaCancella", "Cancella t&utto", "", &DialScadella::mnuListaCancella},
        {"mnuListaStampa", "&Stampa", "Ctrl+P", &DialScadella::mnuListaStampa},
        {"mnuListaImpostaStampante", "&Imposta stampante", "",
         &DialScadella::mnuListaImpostaStampante},
        {"mnuListaCopia", "&Copia", "Ctrl+C", &DialScadella::mnuListaCopia},
    };
    for (const auto& r : list)
        connectItem(m_actions->addItem(m_listMenu, QString::fromLatin1(r.name),
                                       QString::fromLatin1(r.caption),
                                       QKeySequence(QString::fromLatin1(r.keys))),
                    r.slot);
}

void DialScadella::buildToolbar() {
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar1"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    for (const Command& c : kCommands) {
        // A separator is registered under its key, so a mode switch can hide it with its group.
        if (!c.item) {
            m_actions->addNamed(bar->addSeparator(), QString::fromLatin1(c.key));
            continue;
        }
        // The button is given the menu action named by item to run.
        m_actions->addButton(bar, QString::fromLatin1(c.key), QString::fromLatin1(c.tip),
                             m_actions->item(QString::fromLatin1(c.item)),
                             kit::widgets::toolbarIcon(QString::fromLatin1(c.key)));
    }
}

void DialScadella::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);

    m_list1 = new QListWidget(central);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->setAccessibleName(QStringLiteral("Articoli"));
    m_list1->setStyleSheet(QStringLiteral("QListWidget { background: #F2F4F2; }"));
    // A right-click on List1 pops up the Record menu, and one on ListView1 pops up the Lista menu.
    m_list1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { List1Click(item->text()); });
    connect(m_list1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_recordMenu->popup(m_list1->mapToGlobal(at)); });

    m_listView1 = new QTreeWidget(central);
    m_listView1->setObjectName(QStringLiteral("ListView1"));
    m_listView1->setAccessibleName(QStringLiteral("Elenco spesa"));
    m_listView1->setHeaderLabels({QStringLiteral("Categoria"), QStringLiteral("Articolo")});
    m_listView1->setRootIsDecorated(false);
    m_listView1->setContextMenuPolicy(Qt::CustomContextMenu);
    kit::ui::applyRowColours(m_listView1);
    connect(m_listView1, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Selecting a row enables its deletion; the item is disabled again by the deletion itself
        // and by clearing the list.
        if (!m_listView1->selectedItems().isEmpty())
            m_actions->setEnabled({QStringLiteral("mnuListaElimina")}, true);
    });
    connect(m_listView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        m_listMenu->popup(m_listView1->viewport()->mapToGlobal(at));
    });

    m_combo1 = new QComboBox(central);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setAccessibleName(QStringLiteral("Categoria"));
    m_combo1->setEditable(true);
    // NoInsert means typing never adds an item to the combo; the typed text is tracked in
    // m_currentCategory instead.
    m_combo1->setInsertPolicy(QComboBox::NoInsert);
    m_combo1->hide();
    connect(m_combo1, &QComboBox::activated, this,
            [this](int index) { Combo1Click(m_combo1->itemText(index)); });
    connect(m_combo1, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // Empty text is ignored, so clearing the combo keeps the last category.
        if (!text.isEmpty())
            m_currentCategory = text;
    });

    m_label1 = new QLabel(QStringLiteral("Categoria"), central);
    m_label2 = new QLabel(QStringLiteral("Articolo"), central);
    m_text1 = new QLineEdit(central);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text2 = new QLineEdit(central);
    m_text2->setObjectName(QStringLiteral("Text2"));
    m_label1->setBuddy(m_text1);
    m_label2->setBuddy(m_text2);
    m_command5 = new QPushButton(QStringLiteral(">"), central);
    m_command5->setObjectName(QStringLiteral("Command5"));
    m_command5->setToolTip(QStringLiteral("Aggiungi categoria"));
    m_command5->setAccessibleName(QStringLiteral("Aggiungi categoria"));
    // ">" copies the combo's category into the category box.
    connect(m_command5, &QPushButton::clicked, this,
            [this] { m_text1->setText(m_combo1->currentText()); });
    m_check1 = new QCheckBox(QStringLiteral("Aggiungi categoria automaticamente"), central);
    m_check1->setObjectName(QStringLiteral("Check1"));
    // Ctrl+A saves from the boxes too, as the menu says, instead of selecting their text.
    for (QWidget* box : std::initializer_list<QWidget*>{m_text1, m_text2, m_combo1})
        m_actions->keepKeysIn(box);
    m_okButton = new QPushButton(QStringLiteral("&OK"), central);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->hide();
    connect(m_okButton, &QPushButton::clicked, this, &DialScadella::OKButtonClick);
    // The entry boxes start hidden and are shown only while a new entry is pending.
    setEntryBoxesVisible(false);

    // Only measures the clipboard's second column; never shown.
    m_label3 = new QLabel(central);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label3->hide();

    // Four panels: 1 holds a caption, 2 the count of List1, 3 the view, and 4 the pending-record
    // blink.
    m_statusBar1 = new kit::ui::StatusPanels(QStringLiteral("StatusBar1"), 4, this);
    statusBar()->addWidget(m_statusBar1, 1);
    m_statusBar1->setText(1, QStringLiteral("Numero articoli"));
    m_statusBar1->setToolTip(2, QStringLiteral("Quantita di record"));

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    // Every 400 ms, panel 4 toggles between "Nuovo record" and empty.
    m_timer1->setInterval(400);
    connect(m_timer1, &QTimer::timeout, this, [this] {
        m_statusBar1->setText(4, m_statusBar1->text(4).isEmpty() ? kNuovoRecord : QString());
    });
}

void DialScadella::Load() {
    // Load resets to list mode in the all-articles view, with every edit item hidden and the list
    // commands disabled.
    m_actions->setVisible({"mnuDataNuovo", "mnuDataAggiorna", "mnuDataAnnulla", "mnuDataTaglia",
                           "nuovo", "aggiorna", "annulla", "taglia", "separa1"},
                          false);
    m_actions->setEnabled({"mnuDataAggiorna", "mnuDataAnnulla", "mnuDataTaglia", "mnuDataCopia",
                           "mnuListaSalva", "mnuListaRichiama", "mnuListaElimina",
                           "mnuListaCancella", "mnuListaStampa", "mnuListaImpostaStampante",
                           "mnuListaCopia"},
                          false);
    m_view = View::AllArticles;
    m_editMode = false;
    if (Ledger* l = ledger()) {
        kit::Result<std::vector<CatalogueEntry>> archive = shoppingArchive(*l);
        // Richiama is enabled only when the ledger has an archive with entries; a read error
        // leaves it disabled.
        if (archive && !archive->empty())
            m_actions->setEnabled({QStringLiteral("mnuListaRichiama")}, true);
        // Without a ledger, List1 stays empty and the combo has no categories.
        showCatalogue();
    }
    fillCombo();
    // The current category starts as the first sorted category, or as the combo's earlier text
    // when there are none.
    m_currentCategory = m_combo1->currentText();
    m_statusBar1->setText(3, kGenerale);
    afterListChange();
}

void DialScadella::fillCombo() {
    // The typed text is kept so that an empty category list does not blank the combo.
    const QString text = m_combo1->currentText();
    // Signals are blocked so that clearing and refilling neither runs Combo1Click nor changes
    // m_currentCategory.
    m_combo1->blockSignals(true);
    m_combo1->clear();
    if (Ledger* l = ledger()) {
        if (kit::Result<QStringList> names = categoryNames(*l))
            m_combo1->addItems(sortedIgnoringCase(*names));
    }
    // When there are names, the first is selected; when there are none, the earlier text is put
    // back.
    m_combo1->setCurrentIndex(m_combo1->count() > 0 ? 0 : -1);
    if (m_combo1->count() == 0)
        m_combo1->setEditText(text);
    m_combo1->blockSignals(false);
}

void DialScadella::showEntries(const QStringList& entries) {
    m_list1->clear();
    m_list1->addItems(sortedIgnoringCase(entries));
}

void DialScadella::showCatalogue() {
    if (Ledger* l = ledger()) {
        kit::Result<QStringList> entries = catalogueEntries(*l);
        // A read error is shown, and List1 keeps what it already showed.
        if (!entries) {
            m_frame.windows().message(entries.error().message, kit::ui::Icon::Exclamation);
            return;
        }
        showEntries(*entries);
    }
}

void DialScadella::showCategory(const QString& categoria) {
    if (Ledger* l = ledger()) {
        kit::Result<QStringList> entries = catalogueEntriesOf(*l, categoria);
        if (!entries) {
            m_frame.windows().message(entries.error().message, kit::ui::Icon::Exclamation);
            return;
        }
        showEntries(*entries);
    }
}

// Panel 2 and the catalogue copy follow what List1 shows.
void DialScadella::afterListChange() {
    m_statusBar1->setText(2, QString::number(m_list1->count()));
    // Copying the catalogue is enabled only while List1 shows at least one entry.
    m_actions->setEnabled({QStringLiteral("mnuDataCopia")}, m_list1->count() > 0);
}

void DialScadella::mnuMostraArticoli() {
    // Ignored while a new entry is pending.
    if (m_pending)
        return;
    m_view = View::AllArticles;
    showCatalogue();
    m_combo1->hide();
    m_statusBar1->setText(3, kGenerale);
    // Delete is disabled because no entry has been chosen in the newly shown list.
    m_actions->setEnabled({QStringLiteral("mnuDataTaglia")}, false);
    action(QStringLiteral("mnuMostraArticoli"))->setChecked(true);
    action(QStringLiteral("mnuMostraBiconto"))->setChecked(false);
    layOut();
    afterListChange();
}

void DialScadella::mnuMostraBiconto() {
    if (m_pending)
        return;
    m_view = View::CategoryAndArticles;
    // This view always starts from the first category, not the one used last.
    if (m_combo1->count() > 0)
        m_combo1->setCurrentIndex(0);
    m_currentCategory = m_combo1->currentText();
    showCategory(m_currentCategory);
    m_combo1->show();
    m_statusBar1->setText(3, QStringLiteral("Categoria\\Articolo"));
    action(QStringLiteral("mnuMostraArticoli"))->setChecked(false);
    action(QStringLiteral("mnuMostraBiconto"))->setChecked(true);
    layOut();
    afterListChange();
}

void DialScadella::Combo1Click(const QString& categoria) {
    m_currentCategory = categoria;
    showCategory(categoria);
    afterListChange();
}

void DialScadella::List1Click(const QString& entry) {
    m_currentEntry = entry;
    // In edit mode, a click only chooses the entry for deleting.
    if (m_editMode) {
        m_actions->setEnabled({QStringLiteral("mnuDataTaglia")}, true);
        return;
    }
    // In the all-articles view the row's category is "Generale"; otherwise it is the combo's
    // current category.
    const ShoppingRow row{m_view == View::AllArticles ? kGenerale : m_currentCategory, entry};
    // A row that is already on the list is not added a second time.
    if (std::find(m_rows.begin(), m_rows.end(), row) != m_rows.end())
        return;
    // shoppingInsertPosition chooses the row's place from its category, and the view is rebuilt
    // from m_rows.
    m_rows.insert(m_rows.begin() + std::ptrdiff_t(shoppingInsertPosition(m_rows, row.categoria)),
                  row);
    showShoppingList();
    setListCommands(true);
}

void DialScadella::showShoppingList() {
    m_listView1->clear();
    QList<QTreeWidgetItem*> items;
    for (const ShoppingRow& row : m_rows)
        items << new QTreeWidgetItem(QStringList{row.categoria, row.articolo});
    m_listView1->addTopLevelItems(items);
}

void DialScadella::setListCommands(bool hasRows) {
    m_actions->setEnabled(kListCommands, hasRows);
}

void DialScadella::mnuListaElimina() {
    QTreeWidgetItem* selected = m_listView1->currentItem();
    // Both a current item and a selection are needed, because the current item can remain after
    // the selection is cleared.
    if (!selected || m_listView1->selectedItems().isEmpty())
        return;
    const int at = m_listView1->indexOfTopLevelItem(selected);
    // The item index matches m_rows because showShoppingList builds one item per row, in order.
    if (at < 0 || std::size_t(at) >= m_rows.size())
        return;
    m_rows.erase(m_rows.begin() + at);
    showShoppingList();
    m_actions->setEnabled({QStringLiteral("mnuListaElimina")}, false);
    // Removing a row enables saving; if the list becomes empty, setListCommands then disables
    // saving again along with the others.
    m_actions->setEnabled({QStringLiteral("mnuListaSalva")}, true);
    if (m_rows.empty())
        setListCommands(false);
}

void DialScadella::mnuListaCancella() {
    // Only a Yes answer clears the list.
    if (m_frame.windows().message(QStringLiteral("Cancellare l'elenco spesa?"),
                                  kit::ui::Icon::Question,
                                  kit::ui::Buttons::YesNo) != kit::ui::Answer::Yes)
        return;
    m_rows.clear();
    showShoppingList();
    setListCommands(false);
    m_actions->setEnabled({QStringLiteral("mnuListaElimina")}, false);
}

void DialScadella::setEntryBoxesVisible(bool shown) {
    for (QWidget* w : {static_cast<QWidget*>(m_label1), static_cast<QWidget*>(m_label2),
                       static_cast<QWidget*>(m_text1), static_cast<QWidget*>(m_text2),
                       static_cast<QWidget*>(m_command5), static_cast<QWidget*>(m_check1)})
        w->setVisible(shown);
}

void DialScadella::setListModeItems(bool listMode) {
    m_actions->setVisible(kEditOnly, !listMode);
    m_actions->setVisible(kListOnly, listMode);
}

// Edit mode hides the shopping list, shows the combo, and shows List1 beneath it with the current
// category's entries.
void DialScadella::mnuDataModifica() {
    m_editMode = true;
    m_combo1->setEditText(m_currentCategory);
    m_text1->clear();
    m_text2->clear();
    m_okButton->show();
    m_listView1->hide();
    m_combo1->show();
    setListModeItems(false);
    layOut();
    showCategory(m_currentCategory);
    m_statusBar1->setText(2, QString::number(m_list1->count()));
}

void DialScadella::mnuDataNuovo() {
    // Starting a new entry while one is pending tries to store the pending one first. If it is
    // refused it is dropped, because the boxes are reset below either way.
    if (m_pending)
        (void)storeNewEntry();
    setEntryBoxesVisible(true);
    layOut();
    // With the check box ticked, the category box starts with the combo's category.
    m_text1->setText(m_check1->isChecked() ? m_combo1->currentText() : QString());
    m_text2->clear();
    m_pending = true;
    m_statusBar1->setText(4, kNuovoRecord);
    m_timer1->start();
    // OK is disabled, so edit mode cannot be left while an entry is pending.
    m_okButton->setEnabled(false);
    // Delete and copy stay disabled until the entry is stored or cancelled.
    m_actions->setEnabled({"mnuDataTaglia", "mnuDataCopia"}, false);
    m_actions->setEnabled({"mnuDataAggiorna", "mnuDataAnnulla"}, true);
    m_text2->setFocus();
    m_combo1->setEditText(m_currentCategory);
}

// False when the entry was refused (and stays pending) or could not be written.
bool DialScadella::storeNewEntry() {
    Ledger* l = ledger();
    if (!l)
        return false;
    kit::ui::WindowService& ws = m_frame.windows();
    kit::Result<StoredEntry> stored = addCatalogueEntry(*l, m_text1->text(), m_text2->text());
    if (!stored) {
        ws.message(stored.error().message, kit::ui::Icon::Exclamation);
        return false;
    }
    switch (stored->outcome) {
    case StoredEntry::Outcome::Invalid:
        // Invalid and Duplicate leave the entry pending with its boxes as typed, so it can be
        // corrected and updated again.
        ws.message(kMessaggioVoceNonValida, kit::ui::Icon::Exclamation);
        return false;
    case StoredEntry::Outcome::Duplicate:
        ws.message(existingEntryMessage(stored->categoria, stored->acquisti),
                   kit::ui::Icon::Information);
        return false;
    case StoredEntry::Outcome::Added:
        break;
    }
    // A category created by the entry reaches the combo by refilling it.
    if (stored->categoryAdded)
        fillCombo();
    m_actions->setEnabled({QStringLiteral("mnuDataTaglia")}, false);
    m_currentCategory = stored->categoria;
    // After a store, the entry's category becomes the current one and List1 shows its entries.
    showCategory(stored->categoria);
    m_combo1->setEditText(stored->categoria);
    return true;
}

void DialScadella::mnuDataAggiorna() {
    // A failed store keeps the entry pending and its boxes open.
    if (m_pending && !storeNewEntry())
        return;
    afterEntryDone();
}

void DialScadella::mnuDataAnnulla() {
    // Cancel drops the pending entry without storing it.
    afterEntryDone();
    layOut();
}

void DialScadella::afterEntryDone() {
    m_pending = false;
    m_timer1->stop();
    m_statusBar1->setText(4, QString());
    setEntryBoxesVisible(false);
    m_okButton->setEnabled(true);
    m_actions->setEnabled({"mnuDataAggiorna", "mnuDataAnnulla"}, false);
    afterListChange();
}

void DialScadella::mnuDataTaglia() {
    Ledger* l = ledger();
    // This needs an entry chosen by a click in List1.
    if (!l || m_currentEntry.isEmpty())
        return;
    kit::Result<int> gone = deleteCatalogueEntry(*l, m_currentCategory, m_currentEntry);
    // A failed delete is shown, and the list is still refreshed.
    if (!gone)
        m_frame.windows().message(gone.error().message, kit::ui::Icon::Exclamation);
    showCategory(m_currentCategory);
    m_actions->setEnabled({QStringLiteral("mnuDataTaglia")}, false);
    afterListChange();
}

void DialScadella::OKButtonClick() {
    // Leaving edit mode restores the view that was chosen before, with List1 showing all entries
    // or the current category's.
    m_editMode = false;
    setEntryBoxesVisible(false);
    m_okButton->hide();
    m_listView1->show();
    setListModeItems(true);
    if (m_view == View::AllArticles) {
        showCatalogue();
        m_combo1->hide();
    } else {
        showCategory(m_currentCategory);
        m_combo1->show();
    }
    layOut();
    afterListChange();
}

void DialScadella::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layOut();
}

// Positions in twips inside the area between the toolbar and the status bar.
void DialScadella::layOut() {
    // Nothing is placed while minimized.
    if (isMinimized() || !centralWidget())
        return;
    const int w = twips(centralWidget()->width());
    const int h = twips(centralWidget()->height());
    // c is the combo's height in twips; List1 moves below the combo whenever the combo is shown.
    const int c = twips(m_combo1->sizeHint().height());
    const bool listBelowCombo = m_editMode || m_view == View::CategoryAndArticles;
    // Worked example: a central area 9000 twips wide gives List1 9000/3 − 100 = 2900 and ListView1
    // 9000·2/3 − 100 = 5900; neither goes below 300.
    const int listWidth = std::max(w / 3 - 100, 300);
    const int listTop = listBelowCombo ? c + 210 : 100;
    // For example, a height of 6000 with listTop 100 gives List1 a height of 5800.
    const int listHeight = std::max(h - listTop - 100, 300);
    auto place = [this](QWidget* widget, int left, int top, int width, int height) {
        widget->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
    };
    place(m_list1, 50, listTop, listWidth, listHeight);
    place(m_combo1, 50, 100, listWidth, c);
    const int viewWidth = std::max(w * 2 / 3 - 100, 300);
    place(m_listView1, listWidth + 100, 100, viewWidth, std::max(h - 200, 300));
    // The two columns split the view's width equally.
    m_listView1->setColumnWidth(0, pixels(viewWidth) / 2);
    m_listView1->setColumnWidth(1, pixels(viewWidth) / 2);

    const int boxWidth = 3000;
    const int boxHeight = twips(m_text1->sizeHint().height());
    // The entry controls are placed every time, whether shown or not, in the space ListView1
    // takes, which edit mode hides.
    place(m_command5, listWidth + 100, 100, 400, boxHeight);
    place(m_text1, listWidth + 550, 100, boxWidth, boxHeight);
    place(m_text2, listWidth + 550, 200 + boxHeight, boxWidth, boxHeight);
    place(m_label1, listWidth + boxWidth + 700, 100, 1500, boxHeight);
    place(m_label2, listWidth + boxWidth + 700, 200 + boxHeight, 1500, boxHeight);
    place(m_check1, listWidth + 550, 300 + 2 * boxHeight, 4500, boxHeight);
    place(m_okButton, listWidth + 1700, 500 + 3 * boxHeight, 1200, boxHeight + 60);
}

// A pending entry is stored before the record editor refills its categories, so that the
// editor offers a category the entry brought.
void DialScadella::closeEvent(QCloseEvent* event) {
    // A pending entry that is refused or cannot be written is dropped; the close goes ahead either
    // way.
    if (m_pending && !storeNewEntry()) {
        m_pending = false;
        m_timer1->stop();
    }
    if (Edita* editor = m_frame.editor())
        editor->ListaCategorie();
    event->accept();
    // Emitted last, after the record editor has refreshed its categories.
    emit left();
}

} // namespace spesario
