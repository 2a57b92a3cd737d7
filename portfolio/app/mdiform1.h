#pragma once

#include "portfolioframe.h"
#include "portfoliostate.h"

#include "portfolio/calc/calckinds.h"
#include "ui/statuspanels.h"
#include "widgets/mdiframe.h"

#include <QPointer>

namespace quotella {

using kit::ui::Attesa;
using kit::ui::StatusPanels;
class Edita;
class frmMain;
class InfoDialog;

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
    void openTodayValues(QWidget* owner) override;
    bool chooseShare(QWidget* owner) override;
    void openQuoteArchive() override;

    StatusPanels* sbStatusBar() const { return m_sbStatusBar; }
    frmMain* recordTable() const;

    // The states of the frame.
    void fileChiuso() override;
    void fileZeroDati();
    void fileConDati();

    // A calculation command of the menu or toolbar (calcType 1, 2, 3, 4, 9, 10); nothing while
    // the editor has an operation pending.
    void calculate(int calcType);
    void mnuViewIntervallo();
    void mnuViewRisultati();
    // Recalculates the current view after the editor changed the file.
    void Aggiorna();
    // The information window open beside the frame, if any.
    InfoDialog* infoWindow() const;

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

    void connectCalculations();
    void showRecordTable();
    void runCalculation(int calcType);
    void showTotals(const KindRules& rules);
    void afterCalculation(const KindRules& rules);
    void openInfoWindow(InfoWindow kind);
    void closeInfoWindow();

    PortfolioState m_state;
    StatusPanels* m_sbStatusBar = nullptr;
    QPointer<InfoDialog> m_info;
};

} // namespace quotella
