#pragma once

#include "core/result.h"

#include <QString>

#include <functional>
#include <optional>

namespace kit::ui {
class PagePrinter;
}

namespace spesario {

// What the record table's printout shows besides the rows, as the main window shows it.
struct TablePrintout {
    QString applicationTitle;
    QString calcDescription;
    QString listedIncome; // formatted amounts
    QString listedExpense;
    QString listedBalance;
    QString expensePercent; // the status bar's texts, with their "%"
    QString restPercent;
    int rowCount = 0;
    std::function<QString(int row, int column)> cell; // the seven columns as listed
};

// Rows per page and where they go, in twips from the top of the landscape page.
namespace tableprint {
constexpr double kBreakAt = 10700; // a row at this y or below ends its page
constexpr double kRowStep = 220;
constexpr double kColumns[7] = {150, 1600, 3800, 6000, 11000, 12600, 14200};
constexpr int kDescriptionCut = 65;
} // namespace tableprint

// The number of pages, counting the one the totals start on.
int recordTablePages(int rowCount, bool hasTitle);

// The first characters of a description that the printout has room for; a character made of
// two UTF-16 units is never cut in half. The printout cuts it further where the printer's font
// would run it into the next column.
QString printedDescription(const QString& text);

// Prints the table: heads with the page number on every page, the rows, and the totals on a
// page of their own. A title (nullopt: none) is printed at the top of every page.
kit::Status printRecordTable(kit::ui::PagePrinter& printer, const TablePrintout& table,
                             const std::optional<QString>& title);

} // namespace spesario
