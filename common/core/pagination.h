#pragma once

namespace kit {

// Where the rows of a printout go down its pages, in twips from the top of the printable area:
// every page starts its rows at firstY, one row every step, and the row printed at breakAt or
// further down is the last of its page.
struct RowPlacement {
    double firstY = 700;
    double step = 250;
    double breakAt = 15500;
};

// How many rows a page holds: always at least one.
int rowsPerPage(const RowPlacement& rows);

// The same placement with its break moved up where needed, so that the last row of a page, a
// line `lineHeight` high, ends inside a printable area `printableHeight` high.
RowPlacement fittedToPage(const RowPlacement& rows, double printableHeight, double lineHeight);

struct PagePosition {
    int page = 1; // from 1
    double y = 0;
};

// The place of row `index` (from 0). The place after the last row, index == row count, is where
// whatever closes the printout goes.
PagePosition placeRow(const RowPlacement& rows, int index);

// The pages of `rowCount` rows, and of what closes them when `closing`: a page is begun only for
// a row, or the closing, that goes on it. Printing and the "n di m" label both count with this.
int pageCount(const RowPlacement& rows, int rowCount, bool closing);

} // namespace kit
