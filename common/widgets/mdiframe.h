#pragma once

#include "widgets/filecommands.h"
#include "widgets/framehost.h"
#include "widgets/namedactions.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>
#include <span>

class QMdiArea;
class QMdiSubWindow;
class QToolBar;

namespace kit::db {
class Table;
}

namespace kit::ui {
class Attesa;
class StatusPanels;
} // namespace kit::ui

namespace kit::widgets {

class FontMenus;
struct FontMenuNames;
class RecordEditor;
class RecordListWindow;

struct FrameOptions {
    QString title;   // the frame's caption
    QString iconKey; // the program's picture among the toolbar pictures
    FileOptions files;
};

// The names a program gives the items of its File and Record menus.
struct FrameMenuNames {
    QString newItem;
    QString openItem;
    QString saveAsItem; // "&Copia con nome"
    QString exitItem;
    bool passwordsInOptions = false; // the password items sit in the Options submenu
    QString recordMenu;
    QString editItem;
    QString copyOldItem;
    QString copyOldCaption;
    QString copyNewCaption;
};

// A toolbar button: its key, tooltip and the menu item it runs; a null key is a separator.
struct ToolButton {
    const char* key;
    const char* tip;
    const char* item;
};

// The frame of a program that works on files it chooses: the menus and toolbar made of named
// items, the record count bar under the toolbar, the record table as a child window, the record
// editor, the wait window, and the file's life (New, Open, Recent, Close, automatic opening)
// with the settings read at start and written at exit. A program's frame derives from it, builds
// its own commands and states, and supplies the steps of FileProgram.
class MdiFrame : public QMainWindow, public virtual FrameHost, protected FileProgram {
    Q_OBJECT
public:
    ~MdiFrame() override;

    // Start-up after construction: the recent files and settings, the program's own start
    // (loadProgram), and the automatic opening, or the file named on the command line instead.
    void load(const QString& startPath = {});

    ui::WindowService& windows() override { return m_ws; }
    SettingsStore& settings() override { return m_settings; }
    QMenu* recordMenu() const override { return m_recordMenu; }
    bool closeFile() override;
    void openEditor() override;
    bool checkTargetPassword(db::Table& targetLogin) override;
    // Replaces the password window that asks for the password of a copy's target.
    void setTargetPasswordCheck(TargetPasswordCheck check) {
        m_targetPasswordCheck = std::move(check);
    }

    QAction* action(const QString& name) const; // a menu item by its name
    QAction* toolbarAction(const QString& key) const;
    QMdiArea* mdiArea() const { return m_mdi; }
    // The bar under the toolbar: the calculation, the rows listed, the current record and the
    // record count.
    ui::StatusPanels* statusBar2() const { return m_statusBar2; }
    ui::Attesa* attesa();
    void closeAttesa();

signals:
    // A choice of the Format menu, which the record table has followed: for the other lists
    // that show the same font.
    void listFontChosen(const QString& family, std::optional<bool> bold, std::optional<int> size);

protected:
    MdiFrame(ui::WindowService& ws, SettingsStore& settings, FrameOptions options,
             QWidget* parent = nullptr);
    // The program's state, once it is made: first thing in the program's constructor.
    void useFileState(FileState& state);

    NamedActions& actions() const { return *m_actions; }
    FileCommands& files() const { return *m_files; }

    // Building, in the program's constructor.
    void buildFileMenu(const FrameMenuNames& names);
    void addFontMenus(QMenu* format, const FontMenuNames& names);
    void addHelpMenu(const QString& aboutItem);
    QToolBar* addButtons(const QString& name, std::span<const ToolButton> buttons);
    // Every item of the font menus, for the states that switch them together.
    QStringList fontItemNames() const;

    // What the program adds at start (its settings and first state) and at exit (its settings).
    virtual void loadProgram() = 0;
    virtual void saveProgramSettings() {}

    void applyState(std::size_t state) { m_actions->apply(m_stateTable, state); }
    StateTable m_stateTable;

    // The record table, shown maximised with its file's path in the title.
    void showRecordList(RecordListWindow* window, const QString& title, const QString& windowName,
                        const QString& iconKey);
    RecordListWindow* recordList() const;
    QMdiSubWindow* recordListWindow() const;
    // Closes the file and its windows (the record table saves its settings on its way out); the
    // state is the caller's to set.
    void closeDatabase();
    virtual void releaseFile() = 0;

    void showPasswordItems(bool hasPassword);
    // The open file's TabellaLogin: null while no file is open or an older file lacks the table,
    // an error when the table is there but cannot be read. The password items and the login act
    // on it and keep the program's loginPassed.
    virtual Result<db::Table*> loginTable() const = 0;
    virtual bool& loginPassed() = 0;
    // The program's flag that the password asked for is that of a copy's target.
    virtual bool& loginTargetIsCopy() = 0;
    // Asks for the password of the file being opened, before anything is written to it.
    bool login() override;
    void mnuFileAggiungiPassword();
    void mnuFileCambiaPassword();

    // The editor, made by the program when it is first opened on an open file.
    RecordEditor* recordEditor() const;
    virtual RecordEditor* makeEditor() = 0;
    virtual bool fileOpen() const = 0;
    // The editor has gone, by whichever way.
    virtual void editorClosed() = 0;
    bool closeEditor() override;

    // A recalculation after the editor changed the file, under the wait window's second face.
    void withUpdateWindow(const std::function<void()>& work);

    void closeEvent(QCloseEvent* event) override;

private:
    void buildCountBar();
    void setCountLabels();
    void editorLeft();

    ui::WindowService& m_ws;
    SettingsStore& m_settings;
    FileOptions m_fileOptions;
    FileState* m_fileState = nullptr;
    NamedActions* m_actions;
    FileCommands* m_files = nullptr;
    FontMenus* m_fontMenus = nullptr;
    QMdiArea* m_mdi = nullptr;
    ui::StatusPanels* m_statusBar2 = nullptr;
    QMenu* m_recordMenu = nullptr;
    QPointer<RecordListWindow> m_recordList;
    QPointer<QMdiSubWindow> m_recordListWindow;
    QPointer<RecordEditor> m_editor;
    QPointer<ui::Attesa> m_attesa;
    TargetPasswordCheck m_targetPasswordCheck; // empty: the password window asks the user
    bool m_closing = false;
};

} // namespace kit::widgets
