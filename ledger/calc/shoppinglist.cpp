/*
 * Places, copies and prints shopping list rows grouped by category. New rows go after the last
 * existing row of their category, ignoring case. The clipboard text and the printed pages both
 * walk the rows in order, start a heading at each change of category and alternate entries between
 * a left and a right column.
 */
#include "calc/shoppinglist.h"

#include <algorithm>

namespace spesario {

// The rows must already be sorted ignoring case; upper_bound lands past the last equal category,
// so "frutta" in Frutta, Frutta, Pane goes at 2.
std::size_t shoppingInsertPosition(const std::vector<ShoppingRow>& rows, const QString& categoria) {
    const auto after = std::upper_bound(
        rows.begin(), rows.end(), categoria, [](const QString& c, const ShoppingRow& row) {
            return QString::compare(c, row.categoria, Qt::CaseInsensitive) < 0;
        });
    return std::size_t(after - rows.begin());
}

QString shoppingClipboardText(const std::vector<ShoppingRow>& rows,
                              const std::function<double(const QString&)>& widthTwips,
                              const QString& lineEnd) {
    const QString& cr = lineEnd;
    QString text;
    QString current;
    bool left = true;
    QString spacer;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ShoppingRow& row = rows[i];
        if (i == 0 || row.categoria != current) {
            current = row.categoria;
            text += cr + current + cr;
            left = true;
        }
        if (left) {
            text += QString(6, u' ') + row.articolo;
            // A left entry that ends its category closes the line itself; otherwise the right
            // entry closes it.
            if (i + 1 == rows.size() || rows[i + 1].categoria != current)
                text += cr;
            QString measured = row.articolo;
            int blanks = 0;
            // Blanks are added until the text measures over 3500 twips, at most 100, then two
            // more: if "Pane" passes 3500 after 20 blanks, the spacer is 22 blanks.
            while (blanks < 100 && widthTwips(measured) <= 3500) {
                measured += u' ';
                ++blanks;
            }
            spacer = QString(blanks + 2, u' ');
        } else {
            text += spacer + row.articolo + cr;
        }
        left = !left;
    }
    return text;
}

std::vector<std::vector<PrintedText>> shoppingPages(const std::vector<ShoppingRow>& rows,
                                                    double pageEnd) {
    using namespace shoppingprint;
    std::vector<std::vector<PrintedText>> pages(1);
    double y = kFirstY;
    QString current;
    bool left = true;
    auto nextPage = [&] {
        pages.emplace_back();
        y = kNextPageY;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ShoppingRow& row = rows[i];
        const bool more = i + 1 < rows.size();
        // The heading is drawn one line below y and the first entry two lines below, so on the
        // first page a heading sits at 740 and its first entry at 1010.
        if (i == 0 || row.categoria != current) {
            current = row.categoria;
            // The heading and its first line of entries go together.
            if (!pages.back().empty() && y + 2 * kLine >= pageEnd)
                nextPage();
            pages.back().push_back({kHeadingX, y + kLine, current, true});
            left = true;
            y += 2 * kLine;
        }
        if (left) {
            pages.back().push_back({kLeftX, y, row.articolo, false});
            if (!more || rows[i + 1].categoria != current) {
                y += kLine;
                // A page is started only when rows remain, so the list never ends on an empty
                // page.
                if (y >= pageEnd && more)
                    nextPage();
            }
        } else {
            pages.back().push_back({kRightX, y, row.articolo, false});
            y += kLine;
            if (y >= pageEnd && more)
                nextPage();
        }
        left = !left;
    }
    return pages;
}

} // namespace spesario
