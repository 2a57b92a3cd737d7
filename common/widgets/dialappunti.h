#pragma once

#include "widgets/recordeditor.h"

#include <QDate>

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace kit::widgets {

// The text-entry editor: one short text at a time (Text1) with its date (Label1), on the
// record-editor skeleton. The programs' notes windows and the reminder program's calendar-day
// entries are this window with other options.
class DialAppunti : public RecordEditor {
    Q_OBJECT
public:
    // Where a new entry's date comes from.
    enum class NewDate {
        Shown,    // the text of Label1, which shows today in full ("dddd d mmmm yyyy")
        Today,    // today's short date
        GivenDay, // the short date of the day the owner gives, such as a selected calendar day
    };

    // What differs between the windows built on it. The defaults are the ledger's notes.
    struct Options {
        // The cursor on the table; null without an open file.
        std::function<db::Table*()> table;
        QString textField = QStringLiteral("Testo");
        QString dateField = QStringLiteral("Data");
        NewDate newDate = NewDate::Shown;
        // The day of NewDate::GivenDay, asked when a new entry is begun; today when it gives
        // no valid day.
        std::function<QDate()> givenDay;
        // Stored short dates shown in full ("dddd d mmmm yyyy"); without, as they are stored.
        bool fullDates = false;
        // The reminder program's capital initial, which keeps trailing blanks.
        bool keepTrailingBlanks = false;
        bool minimizeButton = true;
        QString objectName = QStringLiteral("DialAppunti");
        QString caption = QStringLiteral("Appunti");
        QString changeCaption = QStringLiteral("&Modifica");
        // First, Previous, Next and Last, with the "Seleziona" menu; without, neither.
        bool moves = true;
        MoveCaptions moveCaptions = {QStringLiteral("&Seleziona"), QStringLiteral("&Primo record"),
                                     QStringLiteral("Record pr&ecedente"),
                                     QStringLiteral("Record &successivo"),
                                     QStringLiteral("&Ultimo record")};
    };

    static constexpr int kAskedLength = 250;
    static constexpr int kStoredLength = 255;

    DialAppunti(QWidget* owner, ui::WindowService& ws, Options options);

    // The opening state: the first entry, or empty boxes and 0 of 0.
    void showFirst();
    // The entry the cursor was moved to from outside (a click in a list of them), at rest.
    void showCurrent(int position);

    QPlainTextEdit* text() const { return m_text; }
    QLabel* dateLabel() const { return m_date; }

    void BoxText() override;

signals:
    // The edit mode: 0 idle, 1 adding, 2 changing.
    void modeSwitched(int mode);
    void positionShown(int position);
    void countShown(int count);
    // An entry was written (added or changed), or deleted.
    void noteSaved();
    void noteDeleted();

protected:
    db::Table* table() const override;
    Stored storeNew() override;
    Stored storeChange(std::int64_t rowId) override;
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
    QDate newDay() const;
    Stored write(db::Table& t, const QString& note, const QString& date);
    void showCount();

    Options m_options;
    QPlainTextEdit* m_text;
    QLabel* m_date;
    QDate m_newDay; // the day Label1 shows for the entry being added
};

} // namespace kit::widgets
