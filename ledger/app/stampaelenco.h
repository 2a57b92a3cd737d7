#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QTreeWidget;

namespace kit::ui {
class PagePrinter;
class WindowService;
} // namespace kit::ui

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

// Prints what a report window lists, headers and rows as shown, under the program's title and
// the window's caption; false when the user cancelled or printing failed (the user is told).
bool printWindowList(kit::ui::WindowService& ws, const QTreeWidget& list, const QString& caption,
                     std::vector<double> columns);

} // namespace spesario
