/*
 * Builds the program's main MDI window: a count bar above an MDI area, a name-keyed registry of
 * actions and toolbar buttons, and the file, record, font and help menus. A program constructs it,
 * calls useFileState to create FileCommands, builds its menus and buttons, then calls load, which
 * reads settings and opens a file. The record list subwindow and the editor are tied to flags in
 * the shared FileState. It also runs the password windows at login and from the File menu.
 * closeEvent shuts down in a fixed order: the editor, settings, subwindows, database, then file
 * settings.
 */
#include "widgets/mdiframe.h"

#include "widgets/fontmenus.h"
#include "widgets/login.h"
#include "widgets/program.h"
#include "widgets/recordeditor.h"
#include "widgets/recordlistwindow.h"
#include "widgets/toolbaricons.h"

#include "db/userpassword.h"
#include "settings/settingsstore.h"
#include "ui/attesa.h"
#include "ui/statuspanels.h"
#include "ui/windowservice.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace kit::widgets {

MdiFrame::MdiFrame(ui::WindowService& ws, SettingsStore& settings, FrameOptions options,
                   QWidget* parent)
    : QMainWindow(parent), m_ws(ws), m_settings(settings), m_fileOptions(std::move(options.files)),
      m_actions(new NamedActions(this)) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(options.title);
    const QIcon icon = programIcon(options.iconKey);
    // With no program icon the toolbar icon under the same key is used.
    setWindowIcon(icon.isNull() ? toolbarIcon(options.iconKey) : icon);
    // The WindowService parents its messages to this frame from here until the destructor clears
    // it.
    m_ws.setParentWindow(this);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    buildCountBar();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_statusBar2);
    layout->addWidget(m_mdi, 1);
    setCentralWidget(central);
    // A minimum width of 3000 twips, converted for this window's screen.
    setMinimumWidth(ui::twipsToPixels(3000, this));
}

// Must run before buildFileMenu, load, login or closeEvent, which use m_files and m_fileState, set
// only here. The state is held by pointer, so it must outlive the frame.
void MdiFrame::useFileState(FileState& state) {
    m_fileState = &state;
    m_files = new FileCommands(state, *this, m_ws, m_settings, m_fileOptions, this);
}

MdiFrame::~MdiFrame() {
    m_ws.setParentWindow(nullptr);
}

QAction* MdiFrame::action(const QString& name) const {
    return m_actions->item(name);
}

QAction* MdiFrame::toolbarAction(const QString& key) const {
    return m_actions->button(key);
}

// Made on first use and kept until closeAttesa discards it.
ui::Attesa* MdiFrame::attesa() {
    if (!m_attesa)
        m_attesa = new ui::Attesa(this);
    return m_attesa;
}

// Each showing starts from the window's own texts again, as a newly loaded window would.
void MdiFrame::closeAttesa() {
    // The pointer is cleared before hiding, so a later attesa() builds a fresh window; deleteLater
    // leaves the deletion to the event loop.
    if (ui::Attesa* wait = m_attesa) {
        m_attesa = nullptr;
        wait->hide();
        wait->deleteLater();
    }
}

// The second picture and the update text are set on every call because each call may get a new
// window; work runs synchronously while it shows.
void MdiFrame::withUpdateWindow(const std::function<void()>& work) {
    ui::Attesa* wait = attesa();
    wait->useSecondPicture(true);
    wait->setText(ui::Attesa::kAggiornamento);
    work();
    closeAttesa();
}

// Seven panels: 2, 4 and 6 hold fixed captions; 1, 3, 5 and 7 hold values with tooltips. Panel 1
// is at least 4800 twips and the three counts are 1000 each.
void MdiFrame::buildCountBar() {
    m_statusBar2 = new ui::StatusPanels(QStringLiteral("StatusBar2"), 7, this);
    m_statusBar2->setText(2, QStringLiteral("Q.ta"));
    m_statusBar2->setText(4, QStringLiteral("R.N°"));
    m_statusBar2->setText(6, QStringLiteral("di"));
    m_statusBar2->setToolTip(1, QStringLiteral("Tipo di calcolo"));
    m_statusBar2->setToolTip(3, QStringLiteral("Quantita di record visualizzati"));
    m_statusBar2->setToolTip(5, QStringLiteral("Record corrente"));
    m_statusBar2->setToolTip(7, QStringLiteral("Record totali"));
    m_statusBar2->panel(1)->setMinimumWidth(ui::twipsToPixels(4800, this));
    for (int p : {3, 5, 7})
        m_statusBar2->setWidthTwips(p, 1000);
}

void MdiFrame::setCountLabels() {
    // A screen wider than 10000 twips gets the long caption in a 1600-twip panel, any other the
    // short one in 600.
    const bool wide = m_ws.screenWidthTwips() > 10000;
    m_statusBar2->setText(4, wide ? QStringLiteral("Record N°") : QStringLiteral("R.N°"));
    m_statusBar2->setWidthTwips(4, wide ? 1600 : 600);
}

void MdiFrame::buildFileMenu(const FrameMenuNames& names) {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // Item names come from FrameMenuNames per program; every item is registered so action(name)
    // finds it later.
    connect(m_actions->addItem(file, names.newItem, QStringLiteral("&Nuovo"),
                               QKeySequence(QStringLiteral("Ctrl+N"))),
            &QAction::triggered, m_files, &FileCommands::mnuFileNuovo);
    connect(m_actions->addItem(file, names.openItem, QStringLiteral("&Apri"),
                               QKeySequence(QStringLiteral("Ctrl+O"))),
            &QAction::triggered, m_files, &FileCommands::mnuFileApri);
    connect(m_actions->addItem(file, QStringLiteral("mnuFileChiudi"), QStringLiteral("&Chiudi")),
            &QAction::triggered, this, [this] { (void)closeFile(); });
    file->addSeparator();

    QMenu* recent = file->addMenu(QStringLiteral("&Recente"));
    recent->setObjectName(QStringLiteral("mnuRecenti"));
    m_files->buildRecentMenu(recent, *m_actions);
    connect(m_actions->addItem(file, names.saveAsItem, QStringLiteral("&Copia con nome")),
            &QAction::triggered, m_files, &FileCommands::copyWithName);
    QMenu* options = file->addMenu(QStringLiteral("&Opzioni"));
    options->setObjectName(QStringLiteral("mnuFileOpzioni"));
    m_actions->addCheckableItem(options, QStringLiteral("mnuFileApriautomaticamente"),
                                QStringLiteral("Apri &automaticamente all'avvio"));

    // The password items go into Opzioni or File as the program chooses; both start hidden until
    // showPasswordItems reveals one of them.
    QMenu* passwords = names.passwordsInOptions ? options : file;
    // The separator is registered under a name like the items.
    m_actions->addNamed(passwords->addSeparator(), QStringLiteral("mnuSpazioVisibile"));
    QAction* addPassword = m_actions->addItem(passwords, QStringLiteral("mnuFileAggiungiPassword"),
                                              QStringLiteral("&Aggiungi password"));
    addPassword->setVisible(false);
    connect(addPassword, &QAction::triggered, this, &MdiFrame::mnuFileAggiungiPassword);
    QAction* changePassword = m_actions->addItem(passwords, QStringLiteral("mnuFileCambiaPassword"),
                                                 QStringLiteral("&Cambia/Rimuovi password"));
    changePassword->setVisible(false);
    connect(changePassword, &QAction::triggered, this, &MdiFrame::mnuFileCambiaPassword);
    file->addSeparator();
    // The print items, like the copy items below, are only registered; no handler is connected to
    // them in this file.
    m_actions->addItem(file, QStringLiteral("mnuFileStampa"), QStringLiteral("&Stampa"),
                       QKeySequence(QStringLiteral("Ctrl+P")));
    m_actions->addItem(file, QStringLiteral("mnuFileImpostaStampante"),
                       QStringLiteral("&Imposta stampante"));
    file->addSeparator();
    connect(m_actions->addItem(file, names.exitItem, QStringLiteral("&Esci"),
                               QKeySequence(QStringLiteral("Ctrl+Q"))),
            &QAction::triggered, this, &QWidget::close);

    m_recordMenu = menuBar()->addMenu(QStringLiteral("&Record"));
    m_recordMenu->setObjectName(names.recordMenu);
    connect(m_actions->addItem(m_recordMenu, names.editItem, QStringLiteral("&Aggiungi/Modifica"),
                               QKeySequence(QStringLiteral("Ctrl+M"))),
            &QAction::triggered, this, &MdiFrame::openEditor);
    m_recordMenu->addSeparator();
    m_actions->addItem(m_recordMenu, names.copyOldItem, names.copyOldCaption);
    m_actions->addItem(m_recordMenu, QStringLiteral("mnuCopiaNuovo"), names.copyNewCaption);
}

void MdiFrame::addFontMenus(QMenu* format, const FontMenuNames& names) {
    m_fontMenus = new FontMenus(format, *m_actions, names, this);
    // A font choice applies to the record list when one is shown, then goes out as listFontChosen.
    connect(m_fontMenus, &FontMenus::chosen, this,
            [this](const QString& family, std::optional<bool> bold, std::optional<int> size) {
                if (m_recordList)
                    m_recordList->changeListFont(family, bold, size);
                emit listFontChosen(family, bold, size);
            });
}

QStringList MdiFrame::fontItemNames() const {
    return m_fontMenus ? m_fontMenus->itemNames() : QStringList();
}

void MdiFrame::addHelpMenu(const QString& aboutItem) {
    QMenu* help = menuBar()->addMenu(QStringLiteral("&?"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    m_actions->addItem(help, QStringLiteral("mnuHelpSommario"), QStringLiteral("&Guida in linea"),
                       QKeySequence(Qt::Key_F1));
    m_actions->addItem(help, QStringLiteral("mnuHelpAggiornamenti"),
                       QStringLiteral("&Aggiornamenti"));
    m_actions->addItem(help, QStringLiteral("mnuHelpSegnala"), QStringLiteral("&Segnala errori"));
    help->addSeparator();
    m_actions->addItem(help, aboutItem, QStringLiteral("Inf&ormazioni su..."));
}

QToolBar* MdiFrame::addButtons(const QString& name, std::span<const ToolButton> buttons) {
    QToolBar* bar = addToolBar(name);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));
    for (const ToolButton& b : buttons) {
        // A null key marks a separator. Any other button reuses the action named by item and the
        // icon under its key, so its menus must be built first.
        if (!b.key) {
            bar->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        m_actions->addButton(bar, key, QString::fromUtf8(b.tip),
                             action(QString::fromLatin1(b.item)), toolbarIcon(key));
    }
    return bar;
}

// The order matters: recent files, then the auto-open check from settings, font defaults written
// before the menus read them, loadProgram, and only then a file. That file is startPath when one
// is given, else the one openLastFile picks.
void MdiFrame::load(const QString& startPath) {
    QAction* autoOpen = action(QStringLiteral("mnuFileApriautomaticamente"));
    m_files->LeggiFileRecenti();
    m_files->loadSettings(autoOpen);
    setCountLabels();
    FontMenus::writeDefaults(m_settings);
    if (m_fontMenus)
        m_fontMenus->tick(m_settings);
    loadProgram();
    if (startPath.isEmpty())
        m_files->openLastFile(autoOpen);
    else
        m_files->openNamedFile(startPath);
}

// Leaving the program: the editor's question first, then the settings, the other windows
// (the record table closes the file on its way out) and the settings that need them closed.
void MdiFrame::closeEvent(QCloseEvent* event) {
    // A close request after the first one passed is accepted at once, without running the shutdown
    // again.
    if (m_closing) {
        event->accept();
        return;
    }
    if (!closeEditor()) {
        event->ignore(); // the editor kept a record whose write failed
        return;
    }
    m_closing = true;
    saveProgramSettings();
    auto windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    // Subwindows close newest first.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->close();
    closeDatabase();
    // File settings are written after the database closes; a sync failure does not stop the exit.
    m_files->saveSettings(action(QStringLiteral("mnuFileApriautomaticamente")));
    (void)ui::syncSettings(m_ws, m_settings);
    event->accept();
}

bool MdiFrame::closeFile() {
    return m_files->mnuFileChiudi();
}

void MdiFrame::showRecordList(RecordListWindow* window, const QString& title,
                              const QString& windowName, const QString& iconKey) {
    QMdiSubWindow* w = m_mdi->addSubWindow(window);
    // Deleted on close; closeDatabase clears the pointers kept to it.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setObjectName(windowName);
    w->setWindowTitle(title);
    w->setWindowIcon(toolbarIcon(iconKey));
    m_recordList = window;
    m_recordListWindow = w;
    w->showMaximized();
}

RecordListWindow* MdiFrame::recordList() const {
    return m_recordList;
}

QMdiSubWindow* MdiFrame::recordListWindow() const {
    return m_recordListWindow;
}

RecordEditor* MdiFrame::recordEditor() const {
    return m_editor;
}

void MdiFrame::closeDatabase() {
    if (m_recordList) {
        // The list unloads before its window closes; the pointers are cleared and the file
        // released even when no list was shown.
        m_recordList->unload();
        if (QMdiSubWindow* w = m_recordListWindow)
            w->close();
    }
    m_recordList = nullptr;
    m_recordListWindow = nullptr;
    releaseFile();
    m_fileState->databaseOpen = false;
}

void MdiFrame::showPasswordItems(bool hasPassword) {
    // Exactly one item is visible: change/remove when a password exists, add when none does.
    action(QStringLiteral("mnuFileAggiungiPassword"))->setVisible(!hasPassword);
    action(QStringLiteral("mnuFileCambiaPassword"))->setVisible(hasPassword);
}

// A password table that cannot be read lets nobody in. The wait window of the open steps aside
// while the user types.
bool MdiFrame::login() {
    // Reset first, so every early return leaves loginPassed false.
    bool& passed = loginPassed();
    passed = false;
    const Result<db::Table*> table = loginTable();
    // A table error carries over into has, and a null table counts as no password. A file without
    // a login table therefore opens with only the add item shown.
    Result<bool> has = table ? (*table ? db::hasPassword(**table) : Result<bool>(false))
                             : Result<bool>(table.error());
    if (!has) {
        closeAttesa();
        m_ws.message(FileCommands::refusedMessage(m_fileState->currentDatabasePath,
                                                  m_fileOptions.programTitle) +
                         QLatin1Char('\n') + has.error().message,
                     ui::Icon::Exclamation);
        return false;
    }
    if (*has) {
        closeAttesa();
        if (!verifyPassword(m_ws, this, **table, LoginVariant::Standard))
            return false;
    }
    passed = true;
    showPasswordItems(*has);
    return true;
}

bool MdiFrame::checkTargetPassword(db::Table& targetLogin) {
    bool& passed = loginPassed();
    // The flag is true only while the check runs, so code reading it meanwhile knows a copy's
    // target is being asked for.
    bool& asking = loginTargetIsCopy();
    passed = false;
    asking = true;
    // When set, m_targetPasswordCheck is asked instead of the verify window.
    const bool given = m_targetPasswordCheck
                           ? m_targetPasswordCheck(targetLogin)
                           : verifyPassword(m_ws, this, targetLogin, LoginVariant::Standard);
    asking = false;
    passed = given;
    return given;
}

void MdiFrame::mnuFileAggiungiPassword() {
    const Result<db::Table*> table = loginTable();
    // A table error goes to ui::succeeded; a null table returns without a message.
    if (!ui::succeeded(m_ws, table ? Status() : Status(table.error())) || !*table)
        return;
    bool& passed = loginPassed();
    passed = false;
    // After an add the change item shows; after a cancel the add item stays.
    passed = aggiungiPassword(m_ws, this, **table, LoginVariant::Standard);
    showPasswordItems(passed);
}

void MdiFrame::mnuFileCambiaPassword() {
    const Result<db::Table*> table = loginTable();
    if (!ui::succeeded(m_ws, table ? Status() : Status(table.error())) || !*table)
        return;
    bool& passed = loginPassed();
    // Only a removal, which makes the result false, swaps the items; a change or a cancel leaves
    // them.
    passed = true;
    passed = cambiaPassword(m_ws, this, **table, LoginVariant::Standard);
    if (!passed)
        showPasswordItems(false);
}

void MdiFrame::openEditor() {
    if (!fileOpen())
        return;
    // The flag is set before the editor is made or shown.
    m_fileState->editorOpen = true;
    // One editor at a time; an open one is brought to the front instead of a new one being made.
    if (!m_editor) {
        m_editor = makeEditor();
        m_editor->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_editor, &RecordEditor::left, this, &MdiFrame::editorLeft);
    }
    m_editor->show();
    m_editor->raise();
    m_editor->activateWindow();
}

// The editor deletes itself; the next opening loads a new one.
void MdiFrame::editorLeft() {
    m_fileState->editorOpen = false;
    m_editor = nullptr;
    editorClosed();
}

// True when no editor is open; otherwise true only if close() led to editorLeft clearing
// editorOpen, which closeEvent reads as permission to go on.
bool MdiFrame::closeEditor() {
    if (!m_editor || !m_fileState->editorOpen)
        return true;
    m_editor->close();
    return !m_fileState->editorOpen;
}

} // namespace kit::widgets
