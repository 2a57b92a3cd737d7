#include "stampatabella.h"

#include "ui/pageprinter.h"

namespace spesario {

using namespace tableprint;

namespace {

const char* const kHeaders[7] = {"Data",    "Categoria", "Articolo", "Descrizione",
                                 "Entrata", "Uscita",    "Saldo"};

// The y of the first row of a page: below the title when there is one, the head line and the
// column headers.
double firstRowY(bool hasTitle) {
    return (hasTitle ? 400 : 100) + 600;
}

void printTitle(kit::ui::PagePrinter& p, const QString& title) {
    p.setFontBold(false);
    p.setFontSize(12);
    p.printAt(p.scaleWidth() / 2 - p.textWidth(title) / 2, 100, title);
}

// The head line, the page label and the column headers; returns the y of the first row.
double printHead(kit::ui::PagePrinter& p, const TablePrintout& t, double y, int page, int pages) {
    p.setFontBold(false);
    p.setFontSize(10);
    p.printAt(300, y,
              t.applicationTitle + QStringLiteral(" - Calcolo ") + t.calcDescription.toLower());
    p.printAt(14500, 100, QString::number(page) + QStringLiteral(" di ") + QString::number(pages));
    y += 300;
    p.setFontBold(true);
    for (int c = 0; c < 7; ++c) {
        // After the first page the last header is written in lower case.
        const QString header =
            c == 6 && page > 1 ? QStringLiteral("saldo") : QString::fromLatin1(kHeaders[c]);
        p.printAt(kColumns[c], y, header);
    }
    p.setFontBold(false);
    p.setFontSize(8);
    return y + 300;
}

// A description as far as it fits before the Entrata column: the printer's font may be wider
// than the one the cut of 65 characters was made for.
QString fittedDescription(const kit::ui::PagePrinter& p, const QString& text) {
    const double room = kColumns[4] - kColumns[3] - 100;
    QString fitted = printedDescription(text);
    while (!fitted.isEmpty() && p.textWidth(fitted) > room) {
        fitted.chop(1);
        if (!fitted.isEmpty() && fitted.back().isHighSurrogate())
            fitted.chop(1);
    }
    return fitted;
}

} // namespace

int recordTablePages(int rowCount, bool hasTitle) {
    int pages = 1;
    double y = firstRowY(hasTitle);
    for (int r = 0; r < rowCount; ++r) {
        if (y >= kBreakAt) {
            ++pages;
            y = firstRowY(hasTitle);
        } else {
            y += kRowStep;
        }
    }
    return pages;
}

QString printedDescription(const QString& text) {
    qsizetype cut = std::min<qsizetype>(text.size(), kDescriptionCut);
    if (cut < text.size() && cut > 0 && text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut);
}

kit::Status printRecordTable(kit::ui::PagePrinter& p, const TablePrintout& t,
                             const std::optional<QString>& title) {
    const bool hasTitle = title.has_value();
    const int pages = recordTablePages(t.rowCount, hasTitle);
    p.setFontBold(false);
    if (hasTitle)
        printTitle(p, *title);
    int page = 1;
    double y = printHead(p, t, hasTitle ? 400 : 100, page, pages);
    for (int r = 0; r < t.rowCount; ++r) {
        for (int c = 0; c < 7; ++c) {
            const QString text = t.cell(r, c);
            p.printAt(kColumns[c], y, c == 3 ? fittedDescription(p, text) : text);
        }
        if (y >= kBreakAt) {
            p.newPage();
            if (hasTitle)
                printTitle(p, *title);
            y = printHead(p, t, hasTitle ? 400 : 100, ++page, pages);
        } else {
            y += kRowStep;
        }
    }

    p.setFontBold(false);
    p.printAt(200, y, QString(290, u'-'));
    p.setFontBold(true);
    y += 200;
    p.printAt(800, y, QStringLiteral("Totale entrate = ") + t.listedIncome);
    p.printAt(5400, y,
              QStringLiteral("Totale uscite = ") + t.listedExpense + QStringLiteral("   (") +
                  t.expensePercent + u')');
    p.printAt(10000, y,
              QStringLiteral("Resto entrate = ") + t.listedBalance + QStringLiteral("   (") +
                  t.restPercent + u')');
    return p.endDoc();
}

} // namespace spesario
