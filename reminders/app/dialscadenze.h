#pragma once

#include "records/deadlines.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace kit::widgets {
class NamedActions;
}

namespace scadella {

class ReminderFrame;
struct ReminderState;

// The due-deadline window ("Scadenze in corso..."): the deadlines that have come due, one at a
// time in table order, with their count, blinking with the main window's icon. The user steps
// to the next one, changes the one shown in the deadline editor, deletes it, or looks again.
class DialScadenze : public QDialog {
    Q_OBJECT
public:
    DialScadenze(ReminderFrame& frame, QWidget* owner);
    ~DialScadenze() override;

    // Takes the due deadline that a check found (the cursor stands on it, the state holds the
    // counts): the counts in both labels, its fields (the date as stored, or written out in
    // full), the commands of a held deadline, and the blinking from its lit phase.
    void showDue(bool fullDate);
    // The boxes from a deadline as stored (after the editor saved it).
    void showDeadline(const Deadline& deadline);
    // Visible again after the editor, blinking.
    void showAgain();

    void avanti();
    void verificaScadenze();
    void modifica();
    void elimina();

    QAction* item(const QString& name) const;
    QAction* button(const QString& key) const;

signals:
    // The window has let its deadline go and is on its way out.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildControls();
    void buildCommands();
    void blink();
    void showLit(bool lit);
    void showCounts();
    void emptyBoxes();
    void holdCommands(bool held);
    void endReached();
    void showCurrent(bool fullDate);

    ReminderFrame& m_frame;
    ReminderState& m_state;
    kit::widgets::NamedActions* m_actions;
    bool m_nextLit = true;

    QLabel* m_label1 = nullptr; // "scadenze in corso..."
    QLabel* m_label5 = nullptr; // dueCount
    QLabel* m_label3 = nullptr; // dueTotal
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    QPlainTextEdit* m_text3 = nullptr;
    QPushButton* m_avanti = nullptr; // Label2
    QTimer* m_timer = nullptr;
};

} // namespace scadella
