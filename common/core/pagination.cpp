/*
 * Lays rows out over pages from a RowPlacement. rowsPerPage derives the per-page count from the
 * break, and placeRow and pageCount divide by that count. fittedToPage moves the break up so that
 * each page's last row fits.
 */
#include "core/pagination.h"

#include <algorithm>
#include <cmath>

namespace kit {

int rowsPerPage(const RowPlacement& rows) {
    // A zero or negative step, or a break not below the first row, would give no count. One row
    // per page keeps placeRow from dividing by zero.
    if (rows.step <= 0 || rows.breakAt <= rows.firstY)
        return 1;
    // Rows above the break, then the one at or below it that ends the page.
    const double above = std::ceil((rows.breakAt - rows.firstY) / rows.step);
    // With the defaults, ceil((15500 - 700) / 250) = 60 rows lie above the break, plus the one at
    // 15700: 61 rows.
    return int(std::min(above, 1e6)) + 1;
}

RowPlacement fittedToPage(const RowPlacement& rows, double printableHeight, double lineHeight) {
    const int held = rowsPerPage(rows);
    if (rows.step <= 0 || held < 2)
        return rows;
    const double lastY = rows.firstY + (held - 1) * rows.step;
    if (lastY + lineHeight <= printableHeight)
        return rows;
    const double room = printableHeight - lineHeight - rows.firstY;
    const int fits = room < 0 ? 1 : int(std::floor(room / rows.step)) + 1;
    RowPlacement fitted = rows;
    fitted.breakAt = rows.firstY + (std::max(fits, 1) - 1) * rows.step;
    return fitted;
}

PagePosition placeRow(const RowPlacement& rows, int index) {
    const int held = rowsPerPage(rows);
    const int i = std::max(index, 0);
    return {i / held + 1, rows.firstY + (i % held) * rows.step};
}

int pageCount(const RowPlacement& rows, int rowCount, bool closing) {
    // The closing takes one more place. With 61 rows per page, 61 rows plus the closing make 62
    // places: 2 pages.
    const int placed = std::max(rowCount, 0) + (closing ? 1 : 0);
    if (placed == 0)
        return 1;
    return placeRow(rows, placed - 1).page;
}

} // namespace kit
