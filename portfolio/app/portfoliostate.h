#pragma once

#include "portfolio/calc/calcstate.h"
#include "portfolio/records/portfoliofile.h"
#include "widgets/filecommands.h"

#include <QDate>

#include <memory>

namespace quotella {

// Program-wide state of the portfolio, owned by the frame and handed to the windows that need
// it. The file's own names (currentDatabasePath, lastDialogPath, databaseOpen, editorOpen) come
// from the kit's file state.
struct PortfolioState : kit::widgets::FileState {
    std::unique_ptr<Portfolio> portfolio; // the open file and its cursors; null while none is open

    int currentRecordNumber = 0;

    bool editorAdding = false;
    bool editorModifying = false;
    // Set by every save and delete of the editor: its closing recalculates the listing, without
    // the information windows.
    bool suppressInfoWindow = false;
    // Set when a value of today was saved: the editor's closing recalculates as well.
    bool todayValueChanged = false;
    QDate editorPickedDate; // the editor's picker date, shared for the whole run

    bool infoWindowEnabled = true;
    bool loginPassed = false;
    bool loginTargetIsCopy = false;

    CalcState calc;

    bool editPending() const { return editorAdding || editorModifying; }
    std::int64_t operationCount() const {
        return portfolio && portfolio->acquisti ? portfolio->acquisti->recordCount() : 0;
    }
};

} // namespace quotella
