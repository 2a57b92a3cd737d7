/*
 * Prints a landscape record table on a PagePrinter through the shared paging routine, which calls
 * back here for each part. The head callback draws the title, head line, page label and column
 * heads on every page, the row callback prints each cell, and the closing callback adds the line
 * of dashes and the totals. The WindowService overload wraps this in the title question, the
 * printer start, the busy pointer and the report of the result.
 */
#include "ui/tableprinter.h"

#include "ui/pageprinter.h"
#include "ui/windowservice.h"

namespace kit::ui {

using namespace tableprint;

namespace {

constexpr double kTitleSize = 12;
constexpr double kHeadSize = 10;
constexpr double kRowSize = 8;

// A title, printed at y 100, pushes the head line down from 100 to 400; the rows begin 600 twips
// below the head line.
double headLineY(bool hasTitle) {
    return hasTitle ? 400 : 100;
}

void printTitle(PagePrinter& p, const QString& title) {
    p.setFontBold(false);
    p.setFontSize(kTitleSize);
    p.printAt(p.scaleWidth() / 2 - p.textWidth(title) / 2, 100, title);
}

// The title, the head line, the page label and the column heads, ready for the rows.
void printHead(PagePrinter& p, const TablePrintout& t, const std::optional<QString>& title,
               int page, int pages) {
    if (title)
        printTitle(p, *title);
    const double y = headLineY(title.has_value());
    p.setFontBold(false);
    p.setFontSize(kHeadSize);
    p.printAt(300, y, t.headLine);
    // The page label keeps y 100 at the right whether or not a title is printed.
    p.printAt(kLabelX, 100,
              QString::number(page) + QStringLiteral(" di ") + QString::number(pages));
    p.setFontBold(true);
    for (const TableColumn& c : t.columns)
        p.printAt(c.x, y + 300, page > 1 && !c.laterHead.isEmpty() ? c.laterHead : c.head);
    p.setFontBold(false);
    // Leaves the rows' font set for the row callback that follows.
    p.setFontSize(kRowSize);
}

} // namespace

RowPlacement tableRows(bool hasTitle) {
    return {headLineY(hasTitle) + 600, kRowStep, kBreakAt};
}

int tablePages(int rowCount, bool hasTitle) {
    // Passing true counts the extra page the closing callback may need for the dashes and totals.
    return pageCount(tableRows(hasTitle), rowCount, true);
}

Status printTable(PagePrinter& p, const TablePrintout& t, const std::optional<QString>& title) {
    PagedPrint print;
    print.head = [&](int page, int pages) { printHead(p, t, title, page, pages); };
    print.row = [&](int r, double y) {
        for (std::size_t c = 0; c < t.columns.size(); ++c)
            p.printAt(t.columns[c].x, y,
                      printedCell(p, t.cell(r, int(c)), t.columns[c].cut, t.columns[c].fitWidth));
    };
    print.closing = [&](double y) {
        p.setFontBold(false);
        // The dashes start at x 200, and the totals callback prints 200 twips below them.
        p.printAt(200, y, QString(290, u'-'));
        p.setFontBold(true);
        if (t.totals)
            t.totals(p, y + 200);
        p.setFontBold(false);
    };
    p.setFontSize(kRowSize);
    printPaged(p, tableRows(title.has_value()), t.rowCount, print);
    return p.endDoc();
}

PrintTitle askPrintTitle(WindowService& ws) {
    switch (ws.message(QStringLiteral("Vuoi aggiungere un titolo alla stampa?"), Icon::Question,
                       Buttons::YesNoCancel, QStringLiteral("Titolo della stampa"))) {
    case Answer::Yes:
        // A cancelled input box still yields an empty title, so the head line moves down as if a
        // title were printed.
        return {false, ws.inputBox(QStringLiteral(" Inserire il titolo della stampa"),
                                   QStringLiteral("Titolo"))
                           .value_or(QString())};
    case Answer::No:
        return {false, std::nullopt};
    // Cancel, or any answer other than Yes or No, means nothing is printed.
    default:
        return {true, std::nullopt};
    }
}

bool printTable(WindowService& ws, const TablePrintout& table, const QString& documentName) {
    const PrintTitle title = askPrintTitle(ws);
    if (title.cancelled)
        return false;
    std::unique_ptr<PagePrinter> printer = ws.startPrinting(Orientation::Landscape, documentName);
    if (!printer)
        return false;
    // The lambda bounds the BusyPointer, so the busy state ends before the result is reported to
    // the user.
    const Status printed = [&] {
        BusyPointer busy(ws);
        return printTable(*printer, table, title.title);
    }();
    return succeeded(ws, printed);
}

} // namespace kit::ui
