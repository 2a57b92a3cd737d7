#pragma once

#include "calc/calcstate.h"
#include "calc/chartfigures.h"
#include "calc/period.h"
#include "records/ledgerfile.h"
#include "widgets/filecommands.h"

#include <QDate>
#include <QString>

#include <memory>

namespace spesario {

// Program-wide state of the ledger, owned by the frame and handed to the windows that need it.
// The file's own names (currentDatabasePath, lastDialogPath, databaseOpen, editorOpen) come from
// the kit's file state.
struct LedgerState : kit::widgets::FileState {
    std::unique_ptr<Ledger> ledger; // the open file and its cursors; null while none is open

    int currentRecordNumber = 0;

    bool editorAdding = false;
    bool editorModifying = false;
    bool editorAddingInstalment = false;
    bool editorModifyingInstalment = false;
    bool suppressInfoWindow = false;
    QDate editorDate; // the record editor's picker date, shared for the whole run

    bool showResultsAfterCalc = true;
    bool loginPassed = false;
    bool loginTargetIsCopy = false;
    bool periodDialogUsed = false;
    int lastCalcChoice = 1;
    QDate periodPickerFrom;
    QDate periodPickerTo;
    OptionPeriod optionPeriod; // the period last confirmed in the period dialog

    CalcState calc;
    LegendColours legendColours; // the pie chart's, one sequence for the whole run

    bool editPending() const {
        return editorAdding || editorModifying || editorAddingInstalment ||
               editorModifyingInstalment;
    }
    std::int64_t recordCount() const {
        return ledger && ledger->generale ? ledger->generale->recordCount() : 0;
    }
};

} // namespace spesario
