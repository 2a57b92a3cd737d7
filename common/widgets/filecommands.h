#pragma once

#include "core/result.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class QAction;
class QMenu;

namespace kit {
class SettingsStore;
namespace db {
class Database;
}
namespace ui {
class WindowService;
}
} // namespace kit

namespace kit::widgets {

class NamedActions;

// The state every program keeps about its file, under the names the programs share.
struct FileState {
    QString currentDatabasePath;
    QString lastDialogPath;
    bool databaseOpen = false;
    bool editorOpen = false; // while the record editor is open, New, Open and Recent wait
};

// The steps of a file's life that belong to the program: its tables, its windows, its states.
class FileProgram {
public:
    virtual ~FileProgram() = default;
    // Creates the file with the program's tables and holds it exclusively; only then closes the
    // file that was open. Never replaces an existing file (Error::Code::Exists).
    virtual Status createFile(const QString& path, const QString& engineKey) = 0;
    // Closes the file that was open, then opens and holds this one. A refused file is left as it
    // was; the error says why.
    virtual Status openFile(const QString& path, const QString& engineKey) = 0;
    // The open file's database, which "&Copia con nome" copies; null while no file is open.
    virtual const db::Database* openDatabase() const = 0;
    // The writes an accepted file may need (newer tables, repairs of the format); false when they
    // failed and the program said so.
    virtual bool upgradeOpened() = 0;
    // The user password of the file, if it has one, asked before upgradeOpened() or anything
    // else writes to the file; false when it was not given or cannot be read.
    virtual bool login() = 0;
    // The file is open: the states, windows and first view of a new or an opened file.
    virtual void showCreated() = 0;
    virtual void showOpened() = 0;
    // Closes the file, its cursors and the windows that show it: the state without a file.
    virtual void fileChiuso() = 0;
    // The record editor's one way out, with its question about a typed record; false when the
    // editor stays open because that record could not be written. Also run before New, Open and
    // the recent files leave the open file, for the windows that write to it.
    virtual bool closeEditor() = 0;
};

struct FileOptions {
    QString programTitle; // "Impossibile utilizzare <path> con <programTitle>."
    QString newFilter;
    QString openFilter;
    QString suffix = QStringLiteral("mdb"); // given to a new name typed without one
    QString defaultEngineKey;               // unless the setting "ChiaveMotore" holds another
    QString emptyRecentCaption = QStringLiteral("V&uoto"); // mnuRecentFile(0) before any file
    // "&Copia con nome" onto the open file itself ends without a word, instead of being refused
    // as a name that exists.
    bool copyWithNameSkipsOpenFile = false;
};

// New, Open, the recent files, Close, "&Copia con nome" and the automatic opening at start, the
// same in every program that works on files it chooses.
class FileCommands : public QObject {
    Q_OBJECT
public:
    FileCommands(FileState& state, FileProgram& program, ui::WindowService& ws,
                 SettingsStore& settings, FileOptions options, QObject* parent = nullptr);

    void mnuFileNuovo();
    void mnuFileApri();
    // Opens a file named outside the Open dialog (the command line) as Open opens the one
    // chosen in it.
    void openNamedFile(const QString& path);
    // Opens currentDatabasePath.
    void ApriFile();
    // Close: the editor's way out first; false when it stayed open.
    bool mnuFileChiudi();
    // "&Copia con nome": a copy of the open file, as committed, under a new name (newFilter); the
    // open file stays open. Never over an existing file.
    void copyWithName();

    // The items mnuRecentFile(0) to (5) of the "&Recente" menu.
    void buildRecentMenu(QMenu* menu, NamedActions& actions);
    void LeggiFileRecenti();
    void openRecentFile(int index);

    // At start: the dialogs' folder, and the last file when the user asked for it (the item is
    // ticked from the setting). At exit: the same settings back.
    void loadSettings(QAction* autoOpenItem);
    void openLastFile(const QAction* autoOpenItem);
    void saveSettings(const QAction* autoOpenItem);

    QString engineKey() const;
    static QString refusedMessage(const QString& path, const QString& programTitle);
    // "Un database con il nome '<file name>' esiste gia. Utilizzare un'altro nome."
    static QString existsMessage(const QString& path);
    // Whether a file, or a link even to nothing, has the name: a new file never takes it.
    static bool nameTaken(const QString& path);
    // path with "." + suffix added when it has no suffix and suffix is not empty.
    static QString withSuffix(const QString& path, const QString& suffix);

private:
    std::optional<QString> chooseFile(bool save);
    // Puts path at the head of the recent files, in the settings and in the menu.
    void rememberRecent(const QString& path);

    FileState& m_state;
    FileProgram& m_program;
    ui::WindowService& m_ws;
    SettingsStore& m_settings;
    FileOptions m_options;
    QList<QAction*> m_recent;
};

} // namespace kit::widgets
