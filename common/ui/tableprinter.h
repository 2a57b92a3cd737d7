#pragma once

#include "core/pagination.h"
#include "core/result.h"
#include "ui/listingprinter.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace kit::ui {

class PagePrinter;
class WindowService;

// The landscape printout of a program's record table: an optional title on top of every page, a
// head line with the page label "n di m" at its right, the column heads in bold, the rows in a
// small font, and the totals after a line of dashes. Positions are in twips.
struct TableColumn {
    double x = 0;
    QString head;
    QString laterHead; // the head on the pages after the first; empty: the same head
    int cut = 0;       // characters kept of a longer text; 0 keeps all of it
    // Room the text has from x; what would run further is cut off. 0: no limit.
    double fitWidth = 0;
};

struct TablePrintout {
    QString headLine; // at x 300 above the heads
    std::vector<TableColumn> columns;
    int rowCount = 0;
    CellText cell;
    // Prints the totals from y on, in bold and in the rows' font; it may change the font.
    std::function<void(PagePrinter& printer, double y)> totals;
};

namespace tableprint {
constexpr double kBreakAt = 10700; // a row at this y or below ends its page
constexpr double kRowStep = 220;
constexpr double kLabelX = 14500;
} // namespace tableprint

// Where the rows go, with or without a title.
RowPlacement tableRows(bool hasTitle);

// The pages of a table printout, counting the one the totals go on.
int tablePages(int rowCount, bool hasTitle);

// Prints the table with the title (nullopt: none).
Status printTable(PagePrinter& printer, const TablePrintout& table,
                  const std::optional<QString>& title);

// What the title question came to.
struct PrintTitle {
    bool cancelled = false;
    std::optional<QString> title; // none when the user wants none
};

// "Vuoi aggiungere un titolo alla stampa?": Yes asks for the title (a cancelled input box gives
// an empty title, which is still a title), No prints without one, Cancel prints nothing.
PrintTitle askPrintTitle(WindowService& ws);

// The whole print command of a record table: the title question, the printer, the hourglass
// and a failure told to the user. False when nothing was printed.
bool printTable(WindowService& ws, const TablePrintout& table, const QString& documentName);

} // namespace kit::ui
