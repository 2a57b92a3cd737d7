#include "ui/listingprinter.h"

#include "core/text.h"
#include "ui/pageprinter.h"

#include <QAbstractItemModel>

namespace kit::ui {

namespace {

QString pageLabel(int page, int pages) {
    return QString::number(page) + QStringLiteral(" di ") + QString::number(pages);
}

void printHead(PagePrinter& p, const ListingLayout& layout, const Listing& listing, int page,
               int pages) {
    p.setFontSize(layout.headFontSize);
    p.setFontBold(false);
    p.setFontItalic(false);
    p.printAt(p.scaleWidth() / 2 - p.textWidth(listing.title) / 2, layout.titleY, listing.title);
    p.setFontItalic(true);
    p.printAt(layout.labelX, layout.titleY, pageLabel(page, pages));
    p.setFontItalic(false);
    p.setFontBold(true);
    for (const ListingColumn& column : listing.columns)
        p.printAt(column.x, layout.headsY, column.head);
    p.setFontBold(false);
    p.setFontSize(layout.rowFontSize);
}

} // namespace

CellText cellsOf(const QAbstractItemModel& model) {
    return [&model](int row, int column) {
        return model.index(row, column).data(Qt::DisplayRole).toString();
    };
}

std::vector<ListingColumn> columnsOf(const QAbstractItemModel& model,
                                     const std::vector<double>& x) {
    std::vector<ListingColumn> columns;
    for (std::size_t c = 0; c < x.size(); ++c)
        columns.push_back(
            {x[c], model.headerData(int(c), Qt::Horizontal, Qt::DisplayRole).toString(), 0});
    return columns;
}

Status printListing(PagePrinter& p, const ListingLayout& layout, const Listing& listing) {
    p.setFontSize(layout.rowFontSize);
    const RowPlacement rows = fittedToPage(layout.rows, p.scaleHeight(), p.textHeight());
    const bool closing = listing.closing.has_value();
    const int pages = pageCount(rows, listing.rowCount, closing);
    int page = 1;
    printHead(p, layout, listing, page, pages);
    const auto goTo = [&](const PagePosition& at) {
        if (at.page == page)
            return;
        p.newPage();
        page = at.page;
        printHead(p, layout, listing, page, pages);
    };
    for (int r = 0; r < listing.rowCount; ++r) {
        const PagePosition at = placeRow(rows, r);
        goTo(at);
        for (std::size_t c = 0; c < listing.columns.size(); ++c) {
            const ListingColumn& column = listing.columns[c];
            const QString text = listing.cell(r, int(c));
            p.printAt(column.x, at.y, column.cut > 0 ? cutText(text, column.cut) : text);
        }
    }
    if (closing) {
        const PagePosition at = placeRow(rows, listing.rowCount);
        goTo(at);
        p.setFontBold(listing.closing->bold);
        p.printAt(listing.closing->x, at.y + listing.closing->below, listing.closing->text);
        p.setFontBold(false);
    }
    return p.endDoc();
}

bool printListing(WindowService& ws, const ListingLayout& layout, const Listing& listing) {
    std::unique_ptr<PagePrinter> printer = ws.startPrinting(layout.orientation, listing.title);
    if (!printer)
        return false;
    BusyPointer busy(ws);
    return succeeded(ws, printListing(*printer, layout, listing));
}

bool printWindowList(WindowService& ws, const QAbstractItemModel& model, const QString& caption,
                     const std::vector<double>& x, const ListingLayout& layout) {
    Listing listing;
    listing.title = ws.applicationTitle() + QStringLiteral(" - ") + caption;
    listing.columns = columnsOf(model, x);
    listing.rowCount = model.rowCount();
    listing.cell = cellsOf(model);
    return printListing(ws, layout, listing);
}

} // namespace kit::ui
