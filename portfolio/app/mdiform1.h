#pragma once

#include "portfolioframe.h"
#include "portfoliostate.h"

#include "ui/statuspanels.h"
#include "widgets/mdiframe.h"

namespace quotella {

using kit::ui::Attesa;
using kit::ui::StatusPanels;
class Edita;
class frmMain;

// The portfolio's frame "Quotella": menus, the toolbar, the two status bars and the record table.
class MDIForm1 : public kit::widgets::MdiFrame, public PortfolioFrame {
    Q_OBJECT
public:
    MDIForm1(kit::ui::WindowService& ws, kit::SettingsStore& settings, QWidget* parent = nullptr);
    ~MDIForm1() override;

    PortfolioState& state() override { return m_state; }
    void showRecordNumber() override;
    void showRecordCount() override;
    Edita* editor() const override;
    void openTodayValues() override;

    StatusPanels* sbStatusBar() const { return m_sbStatusBar; }
    frmMain* recordTable() const;

    // The states of the frame.
    void fileChiuso() override;
    void fileZeroDati();
    void fileConDati();

    void mnuViewGenerale();
    // Recalculates the current view after the editor changed the file.
    void Aggiorna();

private:
    void connectAccessories();
    void loadProgram() override;
    void saveProgramSettings() override;
    void releaseFile() override;
    kit::widgets::RecordEditor* makeEditor() override;
    bool fileOpen() const override { return m_state.portfolio != nullptr; }
    void editorClosed() override;

    // The steps of the file's life that are the portfolio's own.
    kit::Status createFile(const QString& path, const QString& engineKey) override;
    kit::Status openFile(const QString& path, const QString& engineKey) override;
    bool upgradeOpened() override;
    kit::Result<kit::db::Table*> loginTable() const override;
    bool& loginPassed() override { return m_state.loginPassed; }
    bool& loginTargetIsCopy() override { return m_state.loginTargetIsCopy; }
    const kit::db::Database* openDatabase() const override {
        return m_state.portfolio ? m_state.portfolio->db.get() : nullptr;
    }
    void showCreated() override;
    void showOpened() override;

    void buildCalcMenu();
    void buildOtherMenus();
    void buildToolbar();
    void buildStatusBar();
    void setStatusLabels();
    void emptyTotals();

    void showRecordTable();
    void runCurrentCalculation();
    void showTotals();

    PortfolioState m_state;
    StatusPanels* m_sbStatusBar = nullptr;
};

} // namespace quotella
