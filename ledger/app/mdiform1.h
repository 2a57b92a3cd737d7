#pragma once

#include "ledgerstate.h"

#include "ui/statuspanels.h"
#include "ui/windowservice.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QActionGroup;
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
} // namespace kit

namespace spesario {

using kit::ui::Attesa;
using kit::ui::pixelsToTwips;
using kit::ui::StatusPanels;
using kit::ui::twipsToPixels;
class Edita;
class Form1;

// The ledger's frame: menus, the two toolbars, the two status bars and the child windows.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    MDIForm1(kit::ui::WindowService& ws, kit::SettingsStore& settings, QWidget* parent = nullptr);
    ~MDIForm1() override;

    // Start-up after construction: settings, states, and the automatic opening.
    void load();

    LedgerState& state() { return m_state; }
    kit::ui::WindowService& windows() { return m_ws; }
    kit::SettingsStore& settings() { return m_settings; }
    QAction* action(const QString& name) const; // a menu item by its name
    QAction* toolbarAction(const QString& key) const;
    StatusPanels* statusBar1() const { return m_statusBar1; }
    StatusPanels* statusBar2() const { return m_statusBar2; }
    QMdiArea* mdiArea() const { return m_mdi; }
    Form1* recordTable() const;
    Edita* editor() const;
    Attesa* attesa();
    void closeAttesa();

    // File commands.
    void mnuFileNuovo();
    void mnuFileApri();
    void ApriFile();
    void mnuFileChiudi();
    void openRecentFile(int index);

    // States of the frame.
    void fileChiuso();
    void FileZeroDati();
    void fileConDati();

    // false when the records could not be read: the file cannot be used.
    bool ControllaDate();
    void Aggiorna();
    void PressedToolbar();
    void LeggiFileRecenti();

    // Calculation.
    void CalcoloNormale();
    void RisultatiStatusbar();
    void mnuVisualizzaGenerale();
    void selectGlobalPeriod();
    void runCurrentCalculation();

    // Editor.
    void mnuEdita();
    void editorClosed();
    void showRecordNumber();

    // The record table's list font, by the Format menu.
    void applyListFont(const QString& family, std::optional<bool> bold, std::optional<int> size);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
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
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption,
                     const QKeySequence& shortcut = {});
    void setEnabled(const QStringList& names, bool on);
    void setToolbarKeyNames(QToolBar* bar);

    void closeDatabase();
    void installLedger(std::unique_ptr<Ledger> ledger);
    void showRecordTable();
    bool closeEditorFirst();
    QString engineKey() const;
    kit::ui::FileDialogOptions fileDialog(const QString& title, const QString& filter) const;
    void showLoginItems();
    bool finishOpen();
    bool refreshListed();
    void showCalculation();

    kit::ui::WindowService& m_ws;
    kit::SettingsStore& m_settings;
    LedgerState m_state;

    QMdiArea* m_mdi = nullptr;
    StatusPanels* m_statusBar1 = nullptr;
    StatusPanels* m_statusBar2 = nullptr;
    QToolBar* m_toolbar1 = nullptr;
    QToolBar* m_toolbar2 = nullptr;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QAction*> m_toolbarActions;
    QList<QAction*> m_recent;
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
    bool m_closing = false;
};

} // namespace spesario
