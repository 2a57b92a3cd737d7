#pragma once

#include "records/deadlines.h"

#include "widgets/recordeditor.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace scadella {

class ReminderFrame;
struct ReminderState;

// The deadline editor ("Scadenze"): adds, changes, deletes and browses the deadlines of Generale
// one at a time, in table order. While the due-deadline window holds a deadline the editor only
// changes that one, and saving returns to that window.
class Edita : public kit::widgets::RecordEditor {
    Q_OBJECT
public:
    Edita(ReminderFrame& frame, QWidget* owner);
    ~Edita() override;

    void BoxText() override;
    // The current record, its position and the record count again, and the commands of the
    // rest, after the cursor moved under the editor; a record being typed is left alone.
    void followCursor();
    void showPosition();
    void showCount();

protected:
    kit::db::Table* table() const override;
    Stored storeNew() override;
    Stored storeChange(std::int64_t rowId) override;
    QString deleteQuestion() const override;
    kit::Status deleteRecord(std::int64_t rowId) override;
    void modeChanged() override;
    void changeStarted() override;
    void recordDeleted() override;
    bool browsingAllowed() const override;
    void afterSave(Stored result) override;
    void afterCancel() override;
    int number() const override;
    void setNumber(int n) override;

private:
    static Texts blinkTexts();
    static Options editorOptions();
    void buildBoxes();
    void buildCommands();
    bool dueMode() const;
    Deadline typed() const;
    void showDeadline(const Deadline& deadline);
    void leaving();

    ReminderFrame& m_frame;
    ReminderState& m_state;

    QLineEdit* m_scadenza = nullptr; // Text1
    QLineEdit* m_oggetto = nullptr;  // Text2
    QLineEdit* m_note = nullptr;     // Text3
    QPushButton* m_command1 = nullptr;
    QDateEdit* m_picker = nullptr;
};

} // namespace scadella
