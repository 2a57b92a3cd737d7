/*
 * Carries out the file commands a program shares: New, Open, opening a named or recent file,
 * Close, copying the open file under a new name, and the settings read at start and written at
 * exit. FileCommands changes the caller's FileState and hands every program-specific step to
 * FileProgram. That means closeEditor before leaving a file, then createFile or openFile, then
 * login and upgradeOpened, and finally showCreated, showOpened or fileChiuso. WindowService
 * supplies the dialogs, messages and busy pointer. A created or opened file goes into the recent
 * list in the settings and into the actions that buildRecentMenu made, so the menu must be built
 * before any file is opened.
 */
#include "widgets/filecommands.h"

#include "widgets/namedactions.h"

#include "db/copying.h"
#include "db/database.h"
#include "settings/recentfiles.h"
#include "settings/settingsstore.h"
#include "ui/windowservice.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace kit::widgets {

namespace {
const QString kSettings = QStringLiteral("Settings");
}

FileCommands::FileCommands(FileState& state, FileProgram& program, ui::WindowService& ws,
                           SettingsStore& settings, FileOptions options, QObject* parent)
    : QObject(parent), m_state(state), m_program(program), m_ws(ws), m_settings(settings),
      m_options(std::move(options)) {}

QString FileCommands::engineKey() const {
    // A setting only so that it can change without a new build; the user never sees it.
    const QString key = m_settings.value(kSettings, QStringLiteral("ChiaveMotore"));
    // An empty setting falls back to the option, so the setting can replace the default but never
    // clear it.
    return key.isEmpty() ? m_options.defaultEngineKey : key;
}

QString FileCommands::refusedMessage(const QString& path, const QString& programTitle) {
    return QStringLiteral("Impossibile utilizzare ") + path + QStringLiteral(" con ") +
           programTitle + QLatin1Char('.');
}

QString FileCommands::existsMessage(const QString& path) {
    return QStringLiteral("Un database con il nome '") + QFileInfo(path).fileName() +
           QStringLiteral("' esiste gia. Utilizzare un'altro nome.");
}

bool FileCommands::nameTaken(const QString& path) {
    // QFileInfo::exists follows links, so a link to nothing reports false; isSymLink catches that
    // case as a taken name too.
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

QString FileCommands::withSuffix(const QString& path, const QString& suffix) {
    // With suffix mdb, /d/nuovo becomes /d/nuovo.mdb, while /d/a.txt keeps its own suffix and
    // comes back as typed.
    if (suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

// The file dialogs start in the last folder chosen, with no name typed in.
std::optional<QString> FileCommands::chooseFile(bool save) {
    ui::FileDialogOptions dialog;
    dialog.title = save ? QStringLiteral("Nuovo") : QStringLiteral("Apri");
    dialog.filter = save ? m_options.newFilter : m_options.openFilter;
    dialog.initialPath = m_state.lastDialogPath;
    std::optional<QString> chosen = save ? m_ws.saveFileName(dialog) : m_ws.openFileName(dialog);
    // An empty name from the service counts as a cancel, so callers only ever get a path that was
    // chosen.
    if (chosen && chosen->isEmpty())
        return std::nullopt;
    return chosen;
}

void FileCommands::mnuFileNuovo() {
    if (m_state.editorOpen)
        return;
    const std::optional<QString> chosen = chooseFile(true);
    if (!chosen)
        return;
    const QString path = withSuffix(*chosen, m_options.suffix);
    // This is kept before the checks, so even a refused name starts the next dialog in its folder.
    m_state.lastDialogPath = path;

    if (nameTaken(path)) {
        m_ws.message(existsMessage(path), ui::Icon::Exclamation);
        return;
    }
    // The editor is closed only once the name is known to be free; false leaves the file and the
    // editor as they were.
    if (!m_program.closeEditor())
        return;
    // The busy pointer lives only inside the lambda, so it is gone before any message box appears.
    Status created = [&] {
        ui::BusyPointer busy(m_ws);
        return m_program.createFile(path, engineKey());
    }();
    if (!created) {
        // The name may have appeared between the test and the creation.
        if (created.error().code == Error::Code::Exists)
            m_ws.message(existsMessage(path), ui::Icon::Exclamation);
        else
            m_ws.message(QStringLiteral("Impossibile creare il database '") + path +
                             QStringLiteral("'.\n") + created.error().message,
                         ui::Icon::Exclamation);
        return;
    }
    m_state.currentDatabasePath = path;
    m_state.databaseOpen = true;
    rememberRecent(path);
    m_program.showCreated();
}

void FileCommands::mnuFileApri() {
    if (m_state.editorOpen)
        return;
    if (const std::optional<QString> chosen = chooseFile(false))
        openNamedFile(*chosen);
}

void FileCommands::openNamedFile(const QString& path) {
    if (m_state.editorOpen || !m_program.closeEditor())
        return;
    m_state.currentDatabasePath = path;
    m_state.lastDialogPath = path;
    ApriFile();
}

void FileCommands::ApriFile() {
    const QString path = m_state.currentDatabasePath;
    // Cleared first, so that while openFile, login and upgradeOpened run, and after any failure,
    // the state never claims an open file.
    m_state.databaseOpen = false;
    const Status opened = [&] {
        ui::BusyPointer busy(m_ws);
        return m_program.openFile(path, engineKey());
    }();
    if (!opened) {
        QString text = refusedMessage(path, m_options.programTitle);
        if (!opened.error().message.isEmpty())
            text += QLatin1Char('\n') + opened.error().message;
        m_ws.message(text, ui::Icon::Exclamation);
        // fileChiuso runs even for a refused file, so the program always ends in its state without
        // a file.
        m_program.fileChiuso();
        return;
    }
    // login must come before upgradeOpened, which writes to the file; the short circuit skips the
    // upgrade when no password is given. Either failure closes the file with no further message
    // here.
    if (!m_program.login() || !m_program.upgradeOpened()) {
        m_program.fileChiuso();
        return;
    }
    m_state.databaseOpen = true;
    rememberRecent(path);
    m_program.showOpened();
}

bool FileCommands::mnuFileChiudi() {
    if (!m_program.closeEditor())
        return false;
    m_program.fileChiuso();
    return true;
}

// The copy is read through the open file's own connection, so the file stays open and held.
void FileCommands::copyWithName() {
    if (!m_program.openDatabase())
        return;
    ui::FileDialogOptions dialog;
    dialog.title = QStringLiteral("Copia con nome");
    dialog.filter = m_options.newFilter;
    dialog.initialPath = m_state.lastDialogPath;
    const std::optional<QString> chosen = m_ws.saveFileName(dialog);
    if (!chosen || chosen->isEmpty())
        return;
    const QString path = withSuffix(*chosen, m_options.suffix);
    // With the option set, the open file's own name ends the command silently; without it,
    // nameTaken refuses that name below.
    if (m_options.copyWithNameSkipsOpenFile && db::sameFile(path, m_state.currentDatabasePath))
        return;
    if (nameTaken(path)) {
        m_ws.message(existsMessage(path), ui::Icon::Exclamation);
        return;
    }
    const db::Database* open = m_program.openDatabase();
    if (!open)
        return;
    const Status copied = [&] {
        ui::BusyPointer busy(m_ws);
        return open->copyTo(path);
    }();
    if (!copied)
        m_ws.message(copied.error().code == Error::Code::Exists
                         ? existsMessage(path)
                         : QStringLiteral("Impossibile copiare il database in '") + path +
                               QStringLiteral("'.\n") + copied.error().message,
                     ui::Icon::Exclamation);
}

void FileCommands::buildRecentMenu(QMenu* menu, NamedActions& actions) {
    // Six actions, 0 to 5, are made: item 0 starts visible and disabled with the empty caption,
    // and the others stay hidden until a path fills them.
    for (int i = 0; i <= 5; ++i) {
        QAction* a = menu->addAction(i == 0 ? m_options.emptyRecentCaption : QString());
        actions.addNamed(a, QStringLiteral("mnuRecentFile(%1)").arg(i));
        a->setEnabled(i != 0);
        a->setVisible(i == 0);
        connect(a, &QAction::triggered, this, [this, i] { openRecentFile(i); });
        m_recent.append(a);
    }
}

void FileCommands::rememberRecent(const QString& path) {
    // The list is saved with every file opened; a failure is told, or the user would find the
    // list forgotten at the next start.
    if (!SalvaFileRecente(m_settings, path))
        ui::reportSettingsNotSaved(m_ws, m_settings);
    LeggiFileRecenti();
}

void FileCommands::LeggiFileRecenti() {
    const QStringList paths = kit::LeggiFileRecenti(m_settings);
    // Fills at most the first five actions, in the order the settings give, starting with item 0,
    // which then loses its empty caption.
    for (int i = 0; i < m_recent.size() && i < 5; ++i) {
        QAction* a = m_recent[i];
        if (i < paths.size()) {
            // Doubling & keeps it from being taken as a mnemonic: A&B.mdb becomes A&&B.mdb and
            // shows as typed. The data keeps the raw path for opening.
            a->setText(QString(paths[i]).replace(QLatin1Char('&'), QLatin1String("&&")));
            a->setData(paths[i]);
            a->setVisible(true);
            a->setEnabled(true);
        }
    }
}

void FileCommands::openRecentFile(int index) {
    if (m_state.editorOpen || index < 0 || index >= m_recent.size())
        return;
    const QString path = m_recent[index]->data().toString();
    // An action that was never filled has no data and does nothing; closeEditor runs only for a
    // real path.
    if (path.isEmpty() || !m_program.closeEditor())
        return;
    m_state.currentDatabasePath = path;
    ApriFile();
}

void FileCommands::loadSettings(QAction* autoOpenItem) {
    m_state.lastDialogPath = m_settings.value(kSettings, QStringLiteral("filePercorso"));
    autoOpenItem->setChecked(m_settings.boolValue(kSettings, QStringLiteral("apriFile"), false));
}

// A last file that is gone is passed over without a word.
void FileCommands::openLastFile(const QAction* autoOpenItem) {
    if (!autoOpenItem->isChecked())
        return;
    m_state.currentDatabasePath = m_settings.value(kSettings, QStringLiteral("nomeFile"));
    if (!m_state.currentDatabasePath.isEmpty() && QFileInfo(m_state.currentDatabasePath).isFile())
        ApriFile();
}

void FileCommands::saveSettings(const QAction* autoOpenItem) {
    m_settings.setValue(kSettings, QStringLiteral("filePercorso"), m_state.lastDialogPath);
    m_settings.setBool(kSettings, QStringLiteral("apriFile"), autoOpenItem->isChecked());
    // An empty current path leaves the stored last file alone, so a session without a file keeps
    // the previous one for the next start.
    if (!m_state.currentDatabasePath.isEmpty())
        m_settings.setValue(kSettings, QStringLiteral("nomeFile"), m_state.currentDatabasePath);
}

} // namespace kit::widgets
