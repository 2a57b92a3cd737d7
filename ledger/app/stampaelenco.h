#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace kit::ui {
class PagePrinter;
}

namespace spesario {

// A list printed in portrait, 61 rows a page: the title centred and the page label in italics
// at the top of every page, the column headers in bold below them, then the rows 250 twips
// apart from y 700.
struct PortraitListing {
    QString title;
    std::vector<double> columns; // x of each column, in twips
    QStringList headers;
    int rowCount = 0;
    std::function<QString(int row, int column)> cell;
};

kit::Status printListing(kit::ui::PagePrinter& printer, const PortraitListing& listing);

} // namespace spesario
