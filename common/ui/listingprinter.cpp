/*
 * Prints tabular listings page by page through a PagePrinter. printPaged asks the row placement,
 * fitted to the sheet and to the row font's line height, for the page and height of each row. It
 * starts a new page and reprints the head whenever a row's page changes, and it ends with the
 * optional closing line. printListing fills the head, row and closing callbacks from a Listing.
 * The WindowService overload gets the printer, shows the busy pointer and reports the outcome, and
 * printWindowList builds the Listing from an item model.
 */
#include "ui/listingprinter.h"

#include "core/text.h"
#include "ui/pageprinter.h"

#include <QAbstractItemModel>

namespace kit::ui {

namespace {

QString pageLabel(int page, int pages) {
    // Page 2 of 5 gives "2 di 5".
    return QString::number(page) + QStringLiteral(" di ") + QString::number(pages);
}

void printHead(PagePrinter& p, const ListingLayout& layout, const Listing& listing, int page,
               int pages) {
    p.setFontSize(layout.headFontSize);
    p.setFontBold(false);
    p.setFontItalic(false);
    // The head font is set before measuring, so the title's width matches what is printed. The
    // title starts half the printable width minus half its own width from the left.
    p.printAt(p.scaleWidth() / 2 - p.textWidth(listing.title) / 2, layout.titleY, listing.title);
    p.setFontItalic(true);
    p.printAt(layout.labelX, layout.titleY, pageLabel(page, pages));
    p.setFontItalic(false);
    p.setFontBold(true);
    for (const ListingColumn& column : listing.columns)
        p.printAt(column.x, layout.headsY, column.head);
    p.setFontBold(false);
    // Leaves the row font plain, so rows that follow a head on a new page print in it.
    p.setFontSize(layout.rowFontSize);
}

// The longest start of text that is no wider than width, by halving: the widths of a text's starts
// grow with their length.
QString fittedStart(const PagePrinter& p, const QString& text, double width) {
    if (p.textWidth(text) <= width)
        return text;
    // Invariant: the start of length fits always fits, and the start of length tooLong never does.
    // For a 10-character text whose first 6 characters fit: 0/10, then 5 fits giving 5/10, then 7
    // is too long giving 5/7, then 6 fits giving 6/7, so 6 characters are returned.
    qsizetype fits = 0;
    qsizetype tooLong = text.size();
    while (tooLong - fits > 1) {
        const qsizetype middle = fits + (tooLong - fits) / 2;
        if (p.textWidth(cutText(text, middle)) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    return cutText(text, fits);
}

} // namespace

QString printedCell(const PagePrinter& p, const QString& text, int cut, double width) {
    QString line = text;
    for (QChar& c : line) {
        // Every kind of line break becomes a blank before cutting, so the character count and the
        // width both apply to a single line.
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    if (cut > 0)
        line = cutText(line, cut);
    return width > 0 ? fittedStart(p, line, width) : line;
}

CellText cellsOf(const QAbstractItemModel& model) {
    // The function keeps a reference to the model, so the model must outlive every use of the
    // returned CellText.
    return [&model](int row, int column) {
        return model.index(row, column).data(Qt::DisplayRole).toString();
    };
}

std::vector<ListingColumn> columnsOf(const QAbstractItemModel& model,
                                     const std::vector<double>& x) {
    std::vector<ListingColumn> columns;
    // One column per x position; each head is the model's horizontal header at the same index.
    for (std::size_t c = 0; c < x.size(); ++c)
        columns.push_back(
            {x[c], model.headerData(int(c), Qt::Horizontal, Qt::DisplayRole).toString()});
    return columns;
}

void printPaged(PagePrinter& p, const RowPlacement& placement, int rowCount,
                const PagedPrint& print) {
    // The placement is fitted with the line height of the font set at this moment. pageCount is
    // told whether a closing follows, so the page total "m" can count for it.
    const RowPlacement rows = fittedToPage(placement, p.scaleHeight(), p.textHeight());
    const int pages = pageCount(rows, rowCount, bool(print.closing));
    int page = 1;
    print.head(page, pages);
    // goTo begins a new page, and reprints the head, only when a row's page differs from the
    // current one. It returns the row's height on its page.
    const auto goTo = [&](int index) {
        const PagePosition at = placeRow(rows, index);
        if (at.page != page) {
            p.newPage();
            page = at.page;
            print.head(page, pages);
        }
        return at.y;
    };
    for (int r = 0; r < rowCount; ++r)
        print.row(r, goTo(r));
    if (print.closing)
        print.closing(goTo(rowCount));
}

Status printListing(PagePrinter& p, const ListingLayout& layout, const Listing& listing) {
    PagedPrint print;
    print.head = [&](int page, int pages) { printHead(p, layout, listing, page, pages); };
    print.row = [&](int r, double y) {
        for (std::size_t c = 0; c < listing.columns.size(); ++c) {
            const ListingColumn& column = listing.columns[c];
            // kToPageEdge measures from the column start to the right edge of the printable area:
            // x 9000 on a width of 11000 leaves 2000 twips.
            const double width = column.fitWidth == ListingColumn::kToPageEdge
                                     ? p.scaleWidth() - column.x
                                     : column.fitWidth;
            p.printAt(column.x, y, printedCell(p, listing.cell(r, int(c)), column.cut, width));
        }
    };
    // The closing callback refers into listing.closing, which stays valid for the whole call.
    if (const std::optional<ClosingLine>& closing = listing.closing) {
        print.closing = [&](double y) {
            p.setFontBold(closing->bold);
            p.printAt(closing->x, y + closing->below, closing->text);
            p.setFontBold(false);
        };
    }
    // The row font must be set before printPaged, because printPaged takes the line height from it
    // to fit the placement.
    p.setFontSize(layout.rowFontSize);
    printPaged(p, layout.rows, listing.rowCount, print);
    // The document is ended here, so the status of ending it is what this overload returns.
    return p.endDoc();
}

bool printListing(WindowService& ws, const ListingLayout& layout, const Listing& listing) {
    std::unique_ptr<PagePrinter> printer = ws.startPrinting(layout.orientation, listing.title);
    // Without a printer nothing is printed, and false is returned with no further message.
    if (!printer)
        return false;
    // The busy pointer lasts for the whole print and goes away when busy leaves scope.
    BusyPointer busy(ws);
    return succeeded(ws, printListing(*printer, layout, listing));
}

bool printWindowList(WindowService& ws, const QAbstractItemModel& model, const QString& caption,
                     const std::vector<double>& x, const ListingLayout& layout) {
    Listing listing;
    // An application title "Gestione" and a caption "Elenco" give the title "Gestione - Elenco".
    listing.title = ws.applicationTitle() + QStringLiteral(" - ") + caption;
    listing.columns = columnsOf(model, x);
    listing.rowCount = model.rowCount();
    listing.cell = cellsOf(model);
    return printListing(ws, layout, listing);
}

} // namespace kit::ui
