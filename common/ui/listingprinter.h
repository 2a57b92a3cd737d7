#pragma once

#include "core/pagination.h"
#include "core/result.h"
#include "ui/windowservice.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QAbstractItemModel;

namespace kit::ui {

class PagePrinter;

// The texts of a printout's rows: row and column from 0.
using CellText = std::function<QString(int row, int column)>;

// What a paged printout prints where: head(page, pages) at the top of every page it begins,
// row(r, y) for each row, then closing(y), when given, where a row after the last would go.
struct PagedPrint {
    std::function<void(int page, int pages)> head;
    std::function<void(int row, double y)> row;
    std::function<void(double y)> closing;
};

// Walks rowCount rows through the pages that rows places them on, once the rows' font is set:
// the placement is first fitted to the sheet in use. Every page is begun for a row or the
// closing that goes on it, and "n di m" counts the pages printed.
void printPaged(PagePrinter& printer, const RowPlacement& rows, int rowCount,
                const PagedPrint& print);

// The display texts of a model's top-level rows.
CellText cellsOf(const QAbstractItemModel& model);

// A cell as a row of a printout prints it: on one line, with its line breaks as blanks, at most
// `cut` characters of it (0: all) and, with a width above 0, no wider than that in the printer's
// font; every cut falls on a character boundary.
QString printedCell(const PagePrinter& printer, const QString& text, int cut, double width);

// The pages of a list: every page has the title centred at its top, the page label "n di m" in
// italics at the title's height, the column heads in bold below them, then the rows. Positions
// are in twips from the top left of the printable area.
struct ListingLayout {
    Orientation orientation = Orientation::Portrait;
    double titleY = 100;
    double labelX = 10500;
    double headsY = 400;
    double headFontSize = 10; // title, label and heads
    double rowFontSize = 10;
    RowPlacement rows{700, 250, 15500};
};

struct ListingColumn {
    // fitWidth up to the right edge of the printable area, wherever the paper puts it.
    static constexpr double kToPageEdge = -1;

    double x = 0;
    QString head;
    int cut = 0; // characters kept of a longer text; 0 keeps all of it
    // Room the text has from x in the printer's font: what would run further is cut off. 0: no
    // limit; kToPageEdge: as far as the printable area goes.
    double fitWidth = 0;
};

// A line after the rows, `below` twips under where the next row would go.
struct ClosingLine {
    double x = 200;
    double below = 70;
    QString text;
    bool bold = true;
};

struct Listing {
    QString title;
    std::vector<ListingColumn> columns;
    int rowCount = 0;
    CellText cell;
    std::optional<ClosingLine> closing;
};

// The heads as a model shows them, at the given x positions.
std::vector<ListingColumn> columnsOf(const QAbstractItemModel& model, const std::vector<double>& x);

// Prints the listing. The rows break early enough that the last row of a page fits on the paper
// in use, wherever the layout's break would put it.
Status printListing(PagePrinter& printer, const ListingLayout& layout, const Listing& listing);

// The whole command: the printer of the system (or a PDF file when there is none), the
// hourglass, and the failure told to the user; false when the user cancelled or printing
// failed.
bool printListing(WindowService& ws, const ListingLayout& layout, const Listing& listing);

// A report window's list as it shows it, under the program's title and the window's caption.
bool printWindowList(WindowService& ws, const QAbstractItemModel& model, const QString& caption,
                     const std::vector<double>& x, const ListingLayout& layout = {});

} // namespace kit::ui
