#include "stampaelenco.h"

#include "calc/ranking.h"

#include "ui/pageprinter.h"

namespace spesario {

namespace {

constexpr double kFirstRowY = 700;
constexpr double kRowStep = 250;
constexpr double kLastRowY = 15500; // a row here or below ends its page

void printHead(kit::ui::PagePrinter& p, const PortraitListing& l, int page, int pages) {
    p.setFontBold(false);
    p.printAt(p.scaleWidth() / 2 - p.textWidth(l.title) / 2, 100, l.title);
    p.setFontItalic(true);
    p.printAt(10500, 100, QString::number(page) + QStringLiteral(" di ") + QString::number(pages));
    p.setFontItalic(false);
    p.setFontBold(true);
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

} // namespace spesario
