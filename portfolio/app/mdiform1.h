#pragma once

#include "portfolioframe.h"
#include "portfoliostate.h"

#include "ui/statuspanels.h"
#include "widgets/filecommands.h"
#include "widgets/namedactions.h"

#include <QMainWindow>
#include <QPointer>

#include <optional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace kit {
class SettingsStore;
namespace ui {
class Attesa;
class WindowService;
} // namespace ui
namespace widgets {
class FileCommands;
class FontMenus;
class NamedActions;
} // namespace widgets
} // namespace kit

namespace quotella {

using kit::ui::Attesa;
using kit::ui::StatusPanels;
class Edita;
class frmMain;

// The portfolio's frame "Quotella": menus, the toolbar, the two status bars and the record table.
class MDIForm1 : public QMainWindow, public PortfolioFrame, private kit::widgets::FileProgram {
    Q_OBJECT
public:
    MDIForm1(kit::ui::WindowService& ws, kit::SettingsStore& settings, QWidget* parent = nullptr);
    ~MDIForm1() override;

    // Start-up after construction: settings, states, and the automatic opening.
    void load();

    PortfolioState& state() override { return m_state; }
    kit::ui::WindowService& windows() override { return m_ws; }
    kit::SettingsStore& settings() override { return m_settings; }
    void showRecordNumber() override;
    void showRecordCount() override;
    void openEditor() override { mnuEditModifica(); }
    Edita* editor() const override;
    QMenu* recordMenu() const override { return m_recordMenu; }
    bool closeFile() override;
    void openTodayValues() override;

    QAction* action(const QString& name) const; // a menu item by its name
    QAction* toolbarAction(const QString& key) const;
    StatusPanels* sbStatusBar() const { return m_sbStatusBar; }
    StatusPanels* statusBar2() const { return m_statusBar2; }
    QMdiArea* mdiArea() const { return m_mdi; }
    frmMain* recordTable() const;

    // The states of the frame.
    void fileChiuso() override;
    void fileZeroDati();
    void fileConDati();

    void mnuEditModifica();
    void mnuViewGenerale();
    // Recalculates the current view after the editor changed the file.
    void Aggiorna();

    // The record table's list font, as chosen in the Format menu.
    void applyListFont(const QString& family, std::optional<bool> bold, std::optional<int> size);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The steps of the file's life that are the portfolio's own.
    kit::Status createFile(const QString& path, const QString& engineKey) override;
    kit::Status openFile(const QString& path, const QString& engineKey) override;
    bool upgradeOpened() override;
    bool login() override;
    void showCreated() override;
    void showOpened() override;
    bool closeEditor() override;

    void buildFileMenu();
    void buildCalcMenu();
    void buildOtherMenus();
    void buildToolbar();
    void buildStatusBars();
    void setStatusLabels();
    void emptyTotals();
    void applyState(std::size_t state);

    Attesa* attesa();
    void closeAttesa();
    void closeDatabase();
    void showRecordTable();
    void showLoginItems();
    void editorLeft();
    void runCurrentCalculation();
    void showTotals();

    kit::ui::WindowService& m_ws;
    kit::SettingsStore& m_settings;
    PortfolioState m_state;
    kit::widgets::NamedActions* m_actions = nullptr;
    kit::widgets::FileCommands* m_files = nullptr;
    kit::widgets::FontMenus* m_fontMenus = nullptr;
    kit::widgets::StateTable m_stateTable;

    QMdiArea* m_mdi = nullptr;
    StatusPanels* m_sbStatusBar = nullptr;
    StatusPanels* m_statusBar2 = nullptr;
    QToolBar* m_toolbar = nullptr;
    QMenu* m_recordMenu = nullptr;
    QPointer<frmMain> m_frmMain;
    QPointer<QMdiSubWindow> m_frmMainWindow;
    QPointer<Edita> m_edita;
    QPointer<Attesa> m_attesa;
    bool m_closing = false;
};

} // namespace quotella
