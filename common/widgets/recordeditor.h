#pragma once

#include "core/result.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <cstdint>

class QLineEdit;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class QVBoxLayout;

namespace kit::db {
class Table;
}
namespace kit::ui {
class StatusPanels;
class WindowService;
} // namespace kit::ui

namespace kit::widgets {

class NamedActions;

// The machinery the programs' record editors share: one record of a table at a time, browsed
// with First, Previous, Next and Last, and New, Change, Save, Cancel and Delete; the boxes
// locked at rest; the mode text blinking in the status bar while a record is typed; Up and Down
// moving between the boxes from any control; and one way out that asks about a typed record.
//
// A program's editor derives from it, builds its boxes and commands with the helpers below and
// supplies the table, the display of the current row and the writes.
class RecordEditor : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Browse, Adding, Changing };
    // What storing a typed record came to: Refused is a record the program turned down with
    // its message (nothing was written); Failed is a write that did not happen, and the typed
    // record stays pending so that nothing is lost.
    enum class Stored { Done, Refused, Failed };

    struct Texts {
        QString adding = QStringLiteral("   Nuovo record");
        QString changing = QStringLiteral("   Modifica record");
        QString closingQuestion =
            QStringLiteral("L'ultimo record non è stato aggiornato! Aggiornare il record?");
    };

    // The names of the commands and the status bar's panels. The defaults are the record
    // editor's; an empty item name leaves that command out.
    struct Layout {
        QString recordMenu = QStringLiteral("mRecord");
        QString newItem = QStringLiteral("mNuovo");
        QString changeItem = QStringLiteral("mModifica");
        QString changeCaption = QStringLiteral("&Modifica");
        QString saveItem = QStringLiteral("mAggiorna");
        QString cancelItem = QStringLiteral("mAnnulla");
        QString deleteItem = QStringLiteral("mTaglia");
        bool moves = true;            // First, Previous, Next and Last
        bool arrowsCycleBoxes = true; // Up and Down move between the boxes from any control
        int panels = 5;
        QList<std::pair<int, QString>> labels = {{1, QStringLiteral(" Record N°")},
                                                 {3, QStringLiteral("     di")}};
        // Where the record number, the record count and the blinking mode text go; 0: nowhere.
        int numberPanel = 2;
        int countPanel = 4;
        int modePanel = 5;
    };

    struct Options {
        // A move while a record is typed saves it first; without, moves wait for the rest.
        bool saveBeforeMove = true;
        // Cancel of a change shows the changed record again where it is, instead of going back
        // to the first record as it does after an addition.
        bool cancelKeepsChangedRecord = false;
        // Cancel of an addition or a change shows again the record that was current when it
        // began, at its position, instead of going back to the first record.
        bool cancelShowsStartRecord = false;
        // A record the program refuses on Save or New stays typed, in its mode, until it is put
        // right, cancelled or the window closes; without, Save ends the mode.
        bool refusalKeepsTyping = false;
    };
    // The captions of the "Seleziona" menu and its four moves.
    struct MoveCaptions {
        QString menu;
        QString first;
        QString previous;
        QString next;
        QString last;
    };

    ~RecordEditor() override;

    Mode mode() const { return m_mode; }
    bool editPending() const { return m_mode != Mode::Browse; }
    QAction* item(const QString& name) const;
    QAction* button(const QString& key) const;
    ui::StatusPanels* statusBar() const { return m_status; }

    void nuovo();
    void modifica();
    void aggiorna();
    void annulla();
    void elimina();
    void primo();
    void precedente();
    void successivo();
    void ultimo();

    // Shows the current row of the table, or empty boxes.
    virtual void BoxText() = 0;

signals:
    // The window has gone, by whatever way out; a typed record was stored or dropped as the
    // user answered.
    void left();

protected:
    RecordEditor(QWidget* owner, ui::WindowService& ws, const QString& name);
    RecordEditor(QWidget* owner, ui::WindowService& ws, const QString& name, Texts texts);
    // An empty closing question stores a pending record on the way out without asking.
    RecordEditor(QWidget* owner, ui::WindowService& ws, const QString& name, Texts texts,
                 Layout commands);
    RecordEditor(QWidget* owner, ui::WindowService& ws, const QString& name, Texts texts,
                 Options options);
    RecordEditor(QWidget* owner, ui::WindowService& ws, const QString& name, Texts texts,
                 Layout commands, Options options);

    // Building, in the program's constructor, in the order the commands should appear.
    QMenu* addFileMenu();   // "&File" with mnuFileEsci
    QMenu* addRecordMenu(); // "&Record" with mNuovo, mModifica, mAggiorna, mAnnulla, mTaglia
    // The moves as menu items mPrimo, mPrecedente, mSuccessivo, mUltimo (Shift+F1 to Shift+F4);
    // the buttons primo ... ultimo then run them.
    QMenu* addSelectMenu(const MoveCaptions& captions);
    void addRecordButtons(); // nuovo ... elimina, then primo ... ultimo
    void addExitButton();    // esci
    QAction* addButton(const QString& key, const QString& tip, QAction* item = nullptr);
    void addToolbarSeparator();
    QMenuBar* menus() const { return m_menuBar; }
    QToolBar* toolbar() const { return m_toolbar; }
    NamedActions& actions() const { return *m_actions; }
    // The place for the program's controls, between the toolbar and the status bar.
    QWidget* content() const { return m_content; }
    // The boxes of the record, in the order Up and Down go through them; hidden ones are
    // skipped. They are locked at rest.
    void setBoxes(const QList<QLineEdit*>& boxes);
    const QList<QLineEdit*>& boxes() const { return m_boxes; }
    // Last step of building: every control passes its keys to the window first.
    void finishBuilding();

    // What the program supplies.
    virtual db::Table* table() const = 0; // the table the editor browses; null without a file
    virtual Stored storeNew() = 0;
    // Writes the change into the row that was current when the change began, wherever another
    // window has moved the shared cursor since; the written row becomes current.
    virtual Stored storeChange(std::int64_t rowId) = 0;
    virtual QString deleteQuestion() const = 0;
    // Deletes the row that was current when Delete was chosen.
    virtual Status deleteRecord(std::int64_t rowId) = 0;
    // Called whenever mode() changes, for program-wide flags that follow it.
    virtual void modeChanged() {}
    // Items the program adds that are on only at rest (mode switches and the like).
    virtual QStringList restItems() const { return {}; }
    // Controls of the program that are on only while a record is typed, besides the boxes.
    virtual void setTypingControls(bool typing) { (void)typing; }
    virtual void changeStarted() {}
    virtual void recordDeleted() {}
    // False while the editor is held on its current record by whoever opened it: New, Delete
    // and the moves do nothing and stay off, and Cancel goes back to that record.
    virtual bool browsingAllowed() const { return true; }
    // After Save has stored or refused the typed record (never after a failed write), and after
    // Cancel.
    virtual void afterSave(Stored result) { (void)result; }
    virtual void afterCancel() {}
    // The position shown in panel 2; a program may keep it elsewhere as well.
    virtual int number() const { return m_number; }
    virtual void setNumber(int n);

    ui::WindowService& windows() const { return m_ws; }
    int recordCount() const;
    void setMode(Mode mode);
    void setBoxesLocked(bool locked);
    // The empty editor: boxes cleared, number 0, only New and the rest items on.
    virtual void emptyState();
    void restState();
    void clearBoxes();
    // A cursor move's failure is reported; true when it moved.
    bool moved(const Status& status);
    Stored storePending();
    // Whether a store that came to result leaves the typed record pending.
    bool keepsTyping(Stored result) const;
    // Saves a pending record before a move; false when its write failed and it stays pending.
    bool saveBeforeMove(bool restartAfterAdding);

    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool leave();
    void blink();
    void moveFocus(bool down);
    // The named items that exist in this window's layout.
    QStringList present(const QStringList& names) const;
    QStringList moves() const;

    bool movesAllowed();

    ui::WindowService& m_ws;
    Texts m_texts;
    Layout m_layout;
    Options m_options;
    Mode m_mode = Mode::Browse;
    std::int64_t m_changingRow = 0; // the row a change is written to
    std::int64_t m_startRow = 0;    // current when the edit began
    int m_startNumber = 0;
    int m_number = 0;
    bool m_blinkOn = false;
    int m_focusIndex = 0;
    QList<QLineEdit*> m_boxes;
    NamedActions* m_actions;
    QMenuBar* m_menuBar;
    QToolBar* m_toolbar;
    QWidget* m_content;
    ui::StatusPanels* m_status;
    QTimer* m_timer;
};

} // namespace kit::widgets
