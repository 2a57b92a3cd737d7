#pragma once

#include "records/records.h"

#include <QDialog>
#include <QHash>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenuBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace kit::db {
class Table;
}
namespace kit::ui {
class StatusPanels;
}

namespace spesario {

class MDIForm1;
struct LedgerState;

// The record editor: adds, changes, deletes and browses the records of the ledger, or, in
// instalment mode, the monthly instalments.
class Edita : public QDialog {
    Q_OBJECT
public:
    static constexpr int kNormalHeightTwips = 4605;
    static constexpr int kInstalmentHeightTwips = 5055;

    explicit Edita(MDIForm1& frame);
    ~Edita() override;

    // Shows the current row of the mode's table in the boxes; amounts formatted, or as stored.
    void BoxText(bool formatted = true);
    void FileZeroDati();
    void showRecordNumber();
    void ListaCategorie();
    void ListaArticoli();

    bool instalmentMode() const { return m_instalmentMode; }
    QAction* item(const QString& name) const;
    QAction* button(const QString& key) const;
    kit::ui::StatusPanels* statusBar() const { return m_status; }

    // The operations of the toolbar and the Record menu.
    void nuovo();
    void modifica();
    void aggiorna();
    void annulla();
    void elimina();
    void primo();
    void precedente();
    void successivo();
    void ultimo();
    void setInstalmentMode(bool on);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Stored { Done, Refused, Failed };

    void buildUi();
    void applyModeLayout(bool instalments);
    void buildMenusAndToolbar();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption,
                     const QKeySequence& shortcut = {});
    void addButton(const QString& key, const QString& tip, QAction* item);
    void setEnabled(const QStringList& names, bool on);
    void setBoxesLocked(bool locked);
    void setEditingControls(bool editing);
    void browseState();
    void blink();

    kit::db::Table& table() const;
    bool& addingFlag();
    bool& modifyingFlag();
    bool addingPending() const;
    bool modifyingPending() const;
    int number() const;
    void setNumber(int n);
    RecordInput input() const;
    void showStored(const NormalisedRecord& rec, const RecordInput& typed);

    Stored AggiungiDato();
    Stored Modifica();
    Stored storePending();
    bool saveBeforeMove(bool restartAfterAdding);

    MDIForm1& m_frame;
    LedgerState& m_state;
    bool m_instalmentMode = false;
    int m_instalmentNumber = 0;
    bool m_blinkOn = false;

    QLineEdit* m_text[7] = {};
    QLabel* m_label[7] = {};
    QComboBox* m_combo1 = nullptr;
    QComboBox* m_combo2 = nullptr;
    QToolButton* m_pCategoria = nullptr;
    QToolButton* m_pArticolo = nullptr;
    QToolButton* m_pData = nullptr;
    QDateEdit* m_picker = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QToolBar* m_toolbar = nullptr;
    kit::ui::StatusPanels* m_status = nullptr;
    QTimer* m_timer = nullptr;
    QHash<QString, QAction*> m_items;
    QHash<QString, QAction*> m_buttons;
};

} // namespace spesario
