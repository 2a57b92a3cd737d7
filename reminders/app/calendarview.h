#pragma once

#include "records/entries.h"

#include <QDate>
#include <QFrame>
#include <QLabel>

#include <vector>

class QComboBox;
class QTimer;
class QToolButton;
class QTreeView;

namespace kit::ui {
class WindowService;
}

namespace scadella {

class RowsModel;
struct ReminderState;

// A day's number or name on the month sheet.
class DayLabel : public QLabel {
    Q_OBJECT
public:
    DayLabel(int day, QWidget* parent);
    int day() const { return m_day; }

signals:
    void clicked(int day);
    void doubleClicked(int day);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_day;
};

// The calendar view (Contenitore): the month's days 1 to 15 on the left, the rest on the right,
// holidays in red and the selected day framed; in the middle the month and year with their
// arrows and choosers, and the entries of the selected day (ListView3).
class CalendarView : public QFrame {
    Q_OBJECT
public:
    CalendarView(ReminderState& state, kit::ui::WindowService& ws, QWidget* parent = nullptr);

    // The month of today, with today selected and its entries listed ("Vai a oggi").
    void CaricaCalendario();
    // Draws the month of calendarMonth and calendarYear; today is selected when it is there.
    void CaricaMese();
    // Lists the entries of calendarDate.
    void ApriAppunti();
    // Draws the month of a day and selects the day.
    void showDay(const QDate& day);

    void previousMonth();
    void nextMonth();
    void previousYear();
    void nextYear();

    QTreeView* entryList() const { return m_listView3; }
    RowsModel* entries() const { return m_entries; }
    // The record a row of the day's entries stands for; 0 for none.
    std::int64_t entryRecord(int row) const { return firstWithText(m_dayEntries, row); }
    DayLabel* numberLabel(int day) const; // Label1(d) or Label3(d)
    DayLabel* nameLabel(int day) const;   // Label2(d) or Label4(d)
    QDate shownMonth() const;

signals:
    void dayDoubleClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMiddle();
    void selectDay(int day);
    void clearEntries();
    void monthChosen(int index);
    void yearChosen(int index);
    void showYearInChooser(int year);
    void placeMiddle();

    ReminderState& m_state;
    kit::ui::WindowService& m_ws;
    QWidget* m_picture1;
    QWidget* m_picture2;
    QWidget* m_picture3;
    QLabel* m_label5 = nullptr; // month
    QLabel* m_label6 = nullptr; // year
    QComboBox* m_combo1 = nullptr;
    QComboBox* m_combo2 = nullptr;
    QToolButton* m_monthBack = nullptr;
    QToolButton* m_monthOn = nullptr;
    QToolButton* m_yearBack = nullptr;
    QToolButton* m_yearOn = nullptr;
    QFrame* m_topLine = nullptr;
    QFrame* m_bottomLine = nullptr;
    QTreeView* m_listView3 = nullptr;
    RowsModel* m_entries = nullptr;
    std::vector<DayEntry> m_dayEntries; // the rows of ListView3
    QTimer* m_timer;
    std::vector<DayLabel*> m_numbers; // index day - 1
    std::vector<DayLabel*> m_names;
};

} // namespace scadella
