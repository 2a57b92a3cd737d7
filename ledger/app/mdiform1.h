#pragma once

#include "ledgerframe.h"
#include "ledgerstate.h"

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
class NamedActions;
} // namespace widgets
} // namespace kit

namespace spesario {

using kit::ui::Attesa;
using kit::ui::StatusPanels;
class Accessori;
class DialRisultati;
class Edita;
class Form1;
struct ChartSource;

// The ledger's frame: menus, the two toolbars, the two status bars and the child windows.
class MDIForm1 : public QMainWindow, public LedgerFrame, private kit::widgets::FileProgram {
    Q_OBJECT
public:
    MDIForm1(kit::ui::WindowService& ws, kit::SettingsStore& settings, QWidget* parent = nullptr);
    ~MDIForm1() override;

    // Start-up after construction: settings, states, and the automatic opening.
    void load();

    LedgerState& state() override { return m_state; }
    kit::ui::WindowService& windows() override { return m_ws; }
    kit::SettingsStore& settings() override { return m_settings; }
    void showRecordNumber() override;
    void showRecordCount() override;
    void openEditor() override { mnuEdita(); }
    Edita* editor() const override;
    QMenu* recordMenu() const override { return m_recordMenu; }
    bool closeFile() override;

    QAction* action(const QString& name) const; // a menu item by its name
    QAction* toolbarAction(const QString& key) const;
    StatusPanels* statusBar1() const { return m_statusBar1; }
    StatusPanels* statusBar2() const { return m_statusBar2; }
    QMdiArea* mdiArea() const { return m_mdi; }
    Form1* recordTable() const;
    Attesa* attesa();
    void closeAttesa();

    // The states of the frame.
    void fileChiuso() override;
    void FileZeroDati();
    void fileConDati();

    void ControllaDate();
    void Aggiorna();
    void PressedToolbar();

    // Calculation.
    void CalcoloNormale();
    void RisultatiStatusbar();
    void runCurrentCalculation();
    // Printing what the record table lists.
    void mnuFileStampa();
    void mnuFileImpostaStampante();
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

    void mnuEdita();

    // The reports on the listed rows.
    void mnuMedia();
    void mnuCalcolaClassificaEntrate();
    void mnuVisualizzaGrafico();
    void mnuVisualizzaGraficoTorta();
    QMdiSubWindow* barChart() const;
    QMdiSubWindow* pieChart() const;

    // The record table's list font, by the Format menu.
    void applyListFont(const QString& family, std::optional<bool> bold, std::optional<int> size);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The steps of the file's life that are the ledger's own.
    kit::Status createFile(const QString& path, const QString& engineKey) override;
    kit::Status openFile(const QString& path, const QString& engineKey) override;
    bool upgradeOpened() override;
    bool login() override;
    void showCreated() override;
    void showOpened() override;
    bool closeEditor() override;

    void buildMenus();
    void buildFileMenu();
    void buildCalcMenus();
    void buildOtherMenus();
    void buildFormatMenu();
    void buildToolbars();
    void buildStatusBars();
    void setStatusLabels();
    void tickFormatMenus();
    void rebuildWindowMenu();
    void tileHorizontally();
    void arrangeIcons();
    void emptyTotals();
    void applyState(std::size_t state);

    void closeDatabase();
    void showRecordTable();
    void showLoginItems();
    void editorLeft();
    bool refreshListed();
    void showCalculation();
    // What every calculation does once its rows are listed: the charts of the rows before go,
    // and the results window opens when wanted.
    void afterCalculation();
    void connectReports();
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

    kit::ui::WindowService& m_ws;
    kit::SettingsStore& m_settings;
    LedgerState m_state;
    kit::widgets::NamedActions* m_actions = nullptr;
    kit::widgets::FileCommands* m_files = nullptr;
    kit::widgets::StateTable m_stateTable;

    QMdiArea* m_mdi = nullptr;
    StatusPanels* m_statusBar1 = nullptr;
    StatusPanels* m_statusBar2 = nullptr;
    QToolBar* m_toolbar1 = nullptr;
    QToolBar* m_toolbar2 = nullptr;
    QList<QAction*> m_fontItems;
    QList<QAction*> m_weightItems;
    QList<QAction*> m_sizeItems;
    QList<QAction*> m_periodItems;
    QMenu* m_windowMenu = nullptr;
    QMenu* m_recordMenu = nullptr;
    QPointer<Form1> m_form1;
    QPointer<QMdiSubWindow> m_form1Window;
    QPointer<Edita> m_edita;
    QPointer<Attesa> m_attesa;
    QPointer<QWidget> m_helpOpzione;
    Accessori* m_accessori = nullptr;
    QPointer<DialRisultati> m_results;
    QPointer<QMdiSubWindow> m_barChart;
    QPointer<QMdiSubWindow> m_pieChart;
    bool m_closing = false;
};

} // namespace spesario
