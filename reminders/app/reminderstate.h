#pragma once

#include "records/reminderfile.h"

#include <QDate>

#include <memory>

namespace scadella {

// deadlineMode: what the deadline windows are doing.
namespace deadline {
constexpr int Idle = 0;
constexpr int Adding = 1;
constexpr int Changing = 2;
constexpr int Due = 3; // the due-deadline window holds a deadline; the editor saves into it
} // namespace deadline

// Program-wide state of the reminder program, owned by the main window and handed to the
// windows that need it.
struct ReminderState {
    std::unique_ptr<ReminderDb> reminders; // the database and its four cursors

    bool loginPassed = false;
    int deadlinePosition = 0; // 1-based position of deadlineSet's record; 0 when empty
    QDate checkDate;          // the day of the last deadline check
    int dueCount = 0;         // due deadlines still ahead, the one shown included
    int dueTotal = 0;         // due deadlines found by the check, less those deleted since
    bool dueShown = false;
    bool dueBlinking = false;
    int deadlineMode = deadline::Idle;
    int noteMode = 0;          // the notes window: 0 idle, 1 adding, 2 changing
    int calendarEntryMode = 0; // the calendar-day entry window, likewise
    QDate editorDefaultDate;   // the deadline editor's picker date, kept between openings
    bool listDirty = false;    // an editor saved: its list is refilled when it closes

    // The calendar: the selected day (or today) and the month drawn.
    QDate calendarDate;
    int calendarDay = 1;
    int calendarMonth = 1;
    int calendarYear = 2000;
    bool dayListShown = false; // the entries of a selected day are listed

    kit::db::Table* deadlines() const { return reminders ? reminders->deadlineSet.get() : nullptr; }
    int deadlineCount() const { return deadlines() ? int(deadlines()->recordCount()) : 0; }
    // A record is being typed in an editor, or the due-deadline window holds one.
    bool anyModeActive() const { return deadlineMode > 0 || noteMode > 0 || calendarEntryMode > 0; }
};

} // namespace scadella
