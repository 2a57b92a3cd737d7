#pragma once

#include "calc/shoppinglist.h"

#include <QMainWindow>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace kit::ui {
class StatusPanels;
}
namespace kit::widgets {
class NamedActions;
}

namespace spesario {

class LedgerFrame;
struct Ledger;

// The shopping list window: the catalogue of things bought, by category, on the left, edited in
// place; the shopping list on the right, which lives in the window until it is saved to the
// archive, and is printed and copied as text.
class DialScadella : public QMainWindow {
    Q_OBJECT
public:
    enum class View { AllArticles, CategoryAndArticles };

    DialScadella(LedgerFrame& frame, QWidget* parent = nullptr);

    QAction* action(const QString& name) const; // a menu item or a toolbar button
    View view() const { return m_view; }
    bool editMode() const { return m_editMode; }
    bool newEntryPending() const { return m_pending; }
    const std::vector<ShoppingRow>& shoppingList() const { return m_rows; }
    QListWidget* list1() const { return m_list1; }
    QTreeWidget* listView1() const { return m_listView1; }
    QComboBox* combo1() const { return m_combo1; }
    QLineEdit* text1() const { return m_text1; }
    QLineEdit* text2() const { return m_text2; }
    QCheckBox* check1() const { return m_check1; }
    QPushButton* okButton() const { return m_okButton; }
    kit::ui::StatusPanels* statusBar1() const { return m_statusBar1; }

    // A click on an entry of the catalogue: onto the shopping list, or selected in edit mode.
    void List1Click(const QString& entry);
    void Combo1Click(const QString& categoria);

    // The commands.
    void mnuDataModifica();
    void mnuDataNuovo();
    void mnuDataAggiorna();
    void mnuDataAnnulla();
    void mnuDataTaglia();
    void OKButtonClick();
    void mnuMostraArticoli();
    void mnuMostraBiconto();
    void mnuListaElimina();
    void mnuListaCancella();
    void mnuListaSalva();
    void mnuListaRichiama();
    void mnuListaStampa();
    void mnuListaImpostaStampante();
    void mnuListaCopia();
    void mnuDataCopia();

    // The shopping list's clipboard text, measured as Label3 draws it.
    QString clipboardText() const;

signals:
    void left();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Ledger* ledger() const;
    void buildMenus();
    void buildToolbar();
    void buildControls();
    void Load();
    void layOut();
    void showEntries(const QStringList& entries);
    void showCatalogue();
    void showCategory(const QString& categoria);
    void fillCombo();
    void afterListChange();
    void showShoppingList();
    void setListCommands(bool hasRows);
    void setEntryBoxesVisible(bool shown);
    void setListModeItems(bool listMode);
    void afterEntryDone();
    bool storeNewEntry();
    void printList();
    int twips(int pixels) const;
    int pixels(int twips) const;

    LedgerFrame& m_frame;
    kit::widgets::NamedActions* m_actions;
    QListWidget* m_list1;
    QTreeWidget* m_listView1;
    QComboBox* m_combo1;
    QLineEdit* m_text1;
    QLineEdit* m_text2;
    QLabel* m_label1;
    QLabel* m_label2;
    QLabel* m_label3;
    QPushButton* m_command5;
    QCheckBox* m_check1;
    QPushButton* m_okButton;
    kit::ui::StatusPanels* m_statusBar1;
    QTimer* m_timer1;
    QMenu* m_recordMenu = nullptr;
    QMenu* m_listMenu = nullptr;

    View m_view = View::AllArticles;
    bool m_editMode = false;
    bool m_pending = false;
    QString m_currentCategory;
    QString m_currentEntry;
    std::vector<ShoppingRow> m_rows;
};

} // namespace spesario
