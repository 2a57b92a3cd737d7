/*
 * Prints a report window's list in portrait. printWindowList copies the window's title, header
 * texts and column positions into a PortraitListing whose cell reader reads the tree widget
 * directly. It then asks the window service for a printer, and printListing writes the head of
 * each page followed by the rows, starting a new page when a row reaches the bottom limit.
 */
#include "stampaelenco.h"

#include "calc/ranking.h"

#include "ui/pageprinter.h"
#include "ui/windowservice.h"

#include <QTreeWidget>

namespace spesario {

namespace {

constexpr double kFirstRowY = 700;
constexpr double kRowStep = 250;
constexpr double kLastRowY = 15500; // a row here or below ends its page

void printHead(kit::ui::PagePrinter& p, const PortraitListing& l, int page, int pages) {
    p.setFontBold(false);
    // Centres the title across the printable width.
    p.printAt(p.scaleWidth() / 2 - p.textWidth(l.title) / 2, 100, l.title);
    p.setFontItalic(true);
    p.printAt(10500, 100, QString::number(page) + QStringLiteral(" di ") + QString::number(pages));
    p.setFontItalic(false);
    p.setFontBold(true);
    // Only as many headers are printed as there are both column positions and header texts.
    for (std::size_t c = 0; c < l.columns.size() && c < std::size_t(l.headers.size()); ++c)
        p.printAt(l.columns[c], 400, l.headers[qsizetype(c)]);
    p.setFontBold(false);
}

} // namespace

kit::Status printListing(kit::ui::PagePrinter& p, const PortraitListing& l) {
    const int pages = rankingPageCount(l.rowCount);
    p.setFontSize(10);
    int page = 1;
    printHead(p, l, page, pages);
    double y = kFirstRowY;
    for (int r = 0; r < l.rowCount; ++r) {
        for (std::size_t c = 0; c < l.columns.size(); ++c)
            p.printAt(l.columns[c], y, l.cell(r, int(c)));
        // A page breaks only when more rows follow, so the last row never leaves an empty page.
        // Rows fall at 700, 950 and so on up to 15700, the first y at or past 15500, which gives
        // 61 rows a page.
        if (y >= kLastRowY && r + 1 < l.rowCount) {
            p.newPage();
            printHead(p, l, ++page, pages);
            y = kFirstRowY;
        } else {
            y += kRowStep;
        }
    }
    return p.endDoc();
}

bool printWindowList(kit::ui::WindowService& ws, const QTreeWidget& list, const QString& caption,
                     std::vector<double> columns) {
    PortraitListing listing;
    listing.title = ws.applicationTitle() + QStringLiteral(" - ") + caption;
    for (int c = 0; c < int(columns.size()); ++c)
        listing.headers << list.headerItem()->text(c);
    listing.columns = std::move(columns);
    listing.rowCount = list.topLevelItemCount();
    // The reader holds a reference to list and is used only within this call.
    listing.cell = [&list](int row, int column) { return list.topLevelItem(row)->text(column); };
    std::unique_ptr<kit::ui::PagePrinter> printer =
        ws.startPrinting(kit::ui::Orientation::Portrait, listing.title);
    // Without a printer it returns false and prints nothing.
    if (!printer)
        return false;
    kit::ui::BusyPointer busy(ws);
    return kit::ui::succeeded(ws, printListing(*printer, listing));
}

} // namespace spesario
