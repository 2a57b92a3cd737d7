#pragma once

#include "ledgerframe.h"
#include "ledgerstate.h"

#include "records/copyrecords.h"
#include "ui/statuspanels.h"
#include "widgets/copyrunner.h"
#include "widgets/mdiframe.h"

class QAction;
class QMenu;
class QToolBar;

namespace spesario {

using kit::ui::Attesa;
using kit::ui::StatusPanels;
class Accessori;
class DialRisultati;
class DialScadella;
class Edita;
class Form1;
class Form2;
struct ChartSource;

// The ledger's frame: menus, the two toolbars, the two status bars and the child windows.
class MDIForm1 : public kit::widgets::MdiFrame, public LedgerFrame {
    Q_OBJECT
public:
    MDIForm1(kit::ui::WindowService& ws, kit::SettingsStore& settings, QWidget* parent = nullptr);
    ~MDIForm1() override;

    LedgerState& state() override { return m_state; }
    void showRecordNumber() override;
    void showRecordCount() override;
    Edita* editor() const override;
    kit::db::EngineKey ledgerKey() const override;

    StatusPanels* statusBar1() const { return m_statusBar1; }
    Form1* recordTable() const;

    // The states of the frame.
    void fileChiuso() override;
    void FileZeroDati();
    void fileConDati();

    void ControllaDate();
    void CaricaRate();
    void Aggiorna();
    void PressedToolbar();

    // Calculation.
    void CalcoloNormale();
    void RisultatiStatusbar();
    void runCurrentCalculation();
    // Printing what the record table lists.
    void mnuFileStampa();
    void mnuFileImpostaStampante();
    // Copying the listed records into another or a new ledger.
    void mnuCopia();
    void mnuCopiaNuovo();
    // The shopping list window, maximised; one at a time.
    void mnuStrumScadella();
    DialScadella* shoppingWindow() const;
    // The breakdowns (family::Months ...) and the totals lists.
    void breakdownCommand(int breakdownFamily);
    void CalcoloVista();

    // The view commands: over the whole file when "&Globale" is ticked, else over the ticked
    // period, confirmed as the period dialog would be without showing it.
    void mnuVisualizzaGenerale() { viewCommand(calcchoice::Generale); }
    void mnuVisualizzaSingola() { viewCommand(calcchoice::Categoria); }
    void mnuVisualizzaArticolo() { viewCommand(calcchoice::Articolo); }
    void mnuVisualizzaCombi() { viewCommand(calcchoice::CategoriaArticolo); }

    // The calculation period.
    PeriodItem tickedPeriod() const;
    void tickPeriod(PeriodItem item);
    void selectGlobalPeriod();
    void mnuCalcolaPeriodoCalcoloOpzione();
    void mnuViselezionaData();

    // The reports on the listed rows.
    void mnuMedia();
    void mnuCalcolaClassificaEntrate();
    void mnuVisualizzaGrafico();
    void mnuVisualizzaGraficoTorta();
    void mnuCalcolacomfronta();
    QMdiSubWindow* barChart() const;
    QMdiSubWindow* comparison() const;
    QMdiSubWindow* pieChart() const;

private:
    void loadProgram() override;
    void saveProgramSettings() override;
    void releaseFile() override;
    kit::widgets::RecordEditor* makeEditor() override;
    bool fileOpen() const override { return m_state.ledger != nullptr; }
    void editorClosed() override;
    bool closeEditor() override;

    // The steps of the file's life that are the ledger's own.
    kit::Status createFile(const QString& path, const QString& engineKey) override;
    kit::Status openFile(const QString& path, const QString& engineKey) override;
    bool upgradeOpened() override;
    kit::Result<kit::db::Table*> loginTable() const override;
    bool& loginPassed() override { return m_state.loginPassed; }
    bool& loginTargetIsCopy() override { return m_state.loginTargetIsCopy; }
    const kit::db::Database* openDatabase() const override {
        return m_state.ledger ? m_state.ledger->db.get() : nullptr;
    }
    void showCreated() override;
    void showOpened() override;

    void buildCalcMenus();
    void buildOtherMenus();
    void buildFormatMenu();
    void buildToolbars();
    void buildStatusBar();
    void setStatusLabels();
    void rebuildWindowMenu();
    void tileHorizontally();
    void arrangeIcons();
    void emptyTotals();

    void showRecordTable();
    bool refreshListed();
    void showCalculation();
    // What every calculation does once its rows are listed: the charts of the rows before go,
    // and the results window opens when wanted.
    void afterCalculation();
    void connectReports();
    void closeComparison();
    ChartSource chartSource() const;
    void showChart(QPointer<QMdiSubWindow>& window, QWidget* chart, const QString& kind,
                   const QString& iconKey);
    void showView(bool totals);
    kit::Status showListed();
    void viewCommand(int calcChoice);
    void runCalcChoice(int calcChoice);
    void showPicker(int calcChoice);
    void showPeriodDialog();
    void showHelpOpzione();
    bool recordsListed() const;
    std::vector<RecordFields> listedRecords() const;
    bool copyListedInto(Ledger& target, const kit::widgets::CopyRun& run, ArticleMatch articles);

    LedgerState m_state;
    StatusPanels* m_statusBar1 = nullptr;
    QToolBar* m_toolbar1 = nullptr;
    QToolBar* m_toolbar2 = nullptr;
    QList<QAction*> m_periodItems;
    QMenu* m_windowMenu = nullptr;
    QPointer<QWidget> m_helpOpzione;
    Accessori* m_accessori = nullptr;
    QPointer<DialRisultati> m_results;
    QPointer<DialScadella> m_dialScadella;
    QPointer<QMdiSubWindow> m_barChart;
    QPointer<QMdiSubWindow> m_pieChart;
    QPointer<QMdiSubWindow> m_comparison;
};

} // namespace spesario
