#pragma once

#include "widgets/recordeditor.h"

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace kit::widgets {

// The notes window: one short note at a time (Text1) with the date it was written (Label1), on
// the record-editor skeleton. The notes table is read by position: the text is its first field,
// the date its second.
class DialAppunti : public RecordEditor {
    Q_OBJECT
public:
    // What differs between the programs that keep notes.
    struct Options {
        // The cursor on the notes table; null without an open file.
        std::function<db::Table*()> table;
        // False (ledger): a new note stores the date as Label1 shows it, and a stored date is
        // shown as it is. True (reminder program): a new note stores today's short date, and
        // stored dates are shown in full ("dddd d mmmm yyyy").
        bool shortDates = false;
        // The reminder program's capital initial, which keeps trailing blanks.
        bool keepTrailingBlanks = false;
        bool minimizeButton = true;
    };

    static constexpr int kAskedLength = 250;
    static constexpr int kStoredLength = 255;

    DialAppunti(QWidget* owner, ui::WindowService& ws, Options options);

    // The opening state: the first note, or empty boxes and 0 of 0.
    void showFirst();
    // The note the cursor was moved to from outside (a click in a list of the notes), at rest.
    void showCurrent(int position);

    QPlainTextEdit* text() const { return m_text; }
    QLabel* dateLabel() const { return m_date; }

    void BoxText() override;

signals:
    // The edit mode: 0 idle, 1 adding, 2 changing.
    void modeSwitched(int mode);
    void positionShown(int position);
    void countShown(int count);
    // A note was written (added or changed), or deleted.
    void noteSaved();
    void noteDeleted();

protected:
    db::Table* table() const override;
    Stored storeNew() override;
    Stored storeChange() override;
    QString deleteQuestion() const override;
    Status deleteRecord(std::int64_t rowId) override;
    void modeChanged() override;
    void setTypingControls(bool typing) override;
    void afterSave(Stored result) override;
    void recordDeleted() override;
    void setNumber(int n) override;
    void emptyState() override;

private:
    // The typed text as it is stored, after the length warning; empty when nothing was typed.
    QString typedNote();
    Stored write(db::Table& t, const QString& note, const QString& date);
    void showCount();

    Options m_options;
    QPlainTextEdit* m_text;
    QLabel* m_date;
};

} // namespace kit::widgets
