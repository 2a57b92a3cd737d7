#pragma once

#include "reminderframe.h"
#include "reminderstate.h"

#include "records/lists.h"
#include "widgets/namedactions.h"

#include <QIcon>
#include <QMainWindow>
#include <QPointer>

#include <vector>

class QMenu;
class QModelIndex;
class QToolBar;
class QTreeView;

namespace kit {
class SettingsStore;
namespace widgets {
class DialAppunti;
class HelpCommands;
} // namespace widgets
namespace ui {
class StatusPanels;
class WindowService;
} // namespace ui
} // namespace kit

namespace scadella {

class AutostartEntry;
class CalendarView;
class DialElenco;
class RowsModel;
struct ListedEntry;

// Where the program keeps and finds its files; the tests point them at a folder of their own.
struct Places {
    QString dataFolder;      // the per-user data folder, where the database lives
    QString templatePath;    // the empty database supplied with the program
    QString autostartFolder; // the desktop's autostart folder
    QString programPath;     // what the autostart entry starts
};

// Scadella's main window: the deadlines, the notes or the month calendar, one at a time.
class Form1 : public QMainWindow, public ReminderFrame {
    Q_OBJECT
public:
    enum class View { Deadlines, Notes, Calendar };

    Form1(kit::ui::WindowService& ws, kit::SettingsStore& settings, Places places,
          QWidget* parent = nullptr);
    ~Form1() override;

    // The start up to the database with all its tables; false when it cannot be used: the user
    // has been told and the program ends.
    bool load();
    // The rest of the start, once the window shows: note dates, the list, the due deadlines.
    void start();

    ReminderState& state() override { return m_state; }
    kit::ui::WindowService& windows() override { return m_ws; }
    void showDeadlinePosition() override;
    void showDeadlineCount() override;
    void CaricaTabella() override;
    void zeroRecord() override;
    void pulsantiNormali() override;
    bool findDue() override;
    Edita* editor() const override;
    Edita* openEditor(QWidget* owner) override;
    DialScadenze* dueWindow() const override;
    void setAlertIcon(bool alert) override;
    void activateMain() override;

    View view() const { return m_view; }
    void showView(View view);
    void CaricaTabellaAppunti();
    void mnuVerifica();
    void mnuAggiungiModifica();
    void SelezionaRigaScadenze(const QModelIndex& index);
    void SelezionaRigaAppunti(const QModelIndex& index);
    void SelezionaRigaCalendario(const QModelIndex& index);
    // The notes window, modeless, on the note the cursor of the notes is on.
    kit::widgets::DialAppunti* openNotes();
    kit::widgets::DialAppunti* notesWindow() const;
    // DialCalendario, modeless, for the selected day.
    kit::widgets::DialAppunti* openCalendarEntries();
    kit::widgets::DialAppunti* calendarEntriesWindow() const;
    // "Elenco appunti".
    DialElenco* openEntryList();
    DialElenco* entryListWindow() const;
    // "Stampa": the list of the view shown; false when nothing was printed.
    bool mnuFileStampa();
    void mnuFileImpostaStampante();
    kit::widgets::HelpCommands* help() const { return m_help; }

    QAction* action(const QString& name) const { return m_actions->item(name); }
    QAction* toolbarAction(const QString& key) const { return m_actions->button(key); }
    kit::ui::StatusPanels* statusBar1() const { return m_statusBar1; }
    kit::ui::StatusPanels* statusBar2() const { return m_statusBar2; }
    QTreeView* listView1() const { return m_listView1; }
    QTreeView* listView2() const { return m_listView2; }
    CalendarView* calendar() const { return m_calendar; }
    QMenu* recordMenu() const { return m_recordMenu; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildViews();
    QTreeView* makeList(const char* name, RowsModel* model);
    void readColumnWidths();
    void writeColumnWidths();
    void showViewChecks();
    void showLoginItems();
    bool login();
    void mnuFileAggiungiPassword();
    void mnuFileCambiaPassword();
    void openDueWindow(bool fullDate);
    void firstDeadline();
    void deadlineDoubleClicked(const QModelIndex& index);
    void noteDoubleClicked(const QModelIndex& index);
    void entryDoubleClicked(const QModelIndex& index);
    void entryChosen(const ListedEntry& entry);
    void calendarEntriesLeft();
    bool listPrintable() const;
    void showPrintCommands();
    void connectHelp();
    void showNotePosition(int position);
    void switchAutostart(bool on);

    kit::ui::WindowService& m_ws;
    kit::SettingsStore& m_settings;
    Places m_places;
    ReminderState m_state;
    kit::widgets::NamedActions* m_actions;
    View m_view = View::Deadlines;
    QIcon m_normalIcon;
    QIcon m_alertIcon;

    QToolBar* m_toolbar = nullptr;
    QMenu* m_recordMenu = nullptr;
    QMenu* m_deadlineMenu = nullptr;
    QMenu* m_calendarMenu = nullptr;
    QTreeView* m_listView1 = nullptr;
    QTreeView* m_listView2 = nullptr;
    RowsModel* m_deadlineRows = nullptr;
    RowsModel* m_noteRows = nullptr;
    std::vector<ListedRow> m_deadlines;
    std::vector<ListedRow> m_notes;
    kit::ui::StatusPanels* m_statusBar1 = nullptr;
    kit::ui::StatusPanels* m_statusBar2 = nullptr;
    CalendarView* m_calendar = nullptr;
    QPointer<Edita> m_edita;
    QPointer<DialScadenze> m_dialScadenze;
    QPointer<kit::widgets::DialAppunti> m_dialAppunti;
    QPointer<kit::widgets::DialAppunti> m_dialCalendario;
    QPointer<DialElenco> m_dialElenco;
    kit::widgets::HelpCommands* m_help = nullptr;
    bool m_notesDirty = false; // a note was written: the list is refilled when the window closes
    bool m_loaded = false;
};

} // namespace scadella
