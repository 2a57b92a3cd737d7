#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace spesario {

// A row of the shopping list: the category it is listed under and the thing to buy.
struct ShoppingRow {
    QString categoria;
    QString articolo;
    bool operator==(const ShoppingRow&) const = default;
};

// Where a new row goes in a list kept sorted by category (ignoring case); rows of one category
// keep the order they were added in.
std::size_t shoppingInsertPosition(const std::vector<ShoppingRow>& rows, const QString& categoria);

// The text the clipboard receives: each category on a line of its own after an empty one, its
// entries two to a line, the second one moved to about 3500 twips by blanks. widthTwips measures
// a text as the window draws it. Lines end with lineEnd, the platform's.
QString shoppingClipboardText(const std::vector<ShoppingRow>& rows,
                              const std::function<double(const QString&)>& widthTwips,
                              const QString& lineEnd);

// The printout of the list, in twips of the portrait page: bold category headings and the
// entries two to a line under them.
namespace shoppingprint {
constexpr double kFirstY = 470;    // the first page's first line
constexpr double kNextPageY = 740; // the other pages'
constexpr double kPageEnd = 15200; // a line at this y or below goes to the next page
constexpr double kLine = 270;
constexpr double kHeadingX = 100;
constexpr double kLeftX = 500;
constexpr double kRightX = 6000;
} // namespace shoppingprint

struct PrintedText {
    double x = 0;
    double y = 0;
    QString text;
    bool bold = false;
    bool operator==(const PrintedText&) const = default;
};

// The texts of each page below its head. A category heading never sits alone at the foot of a
// page: when its first line of entries would not fit, the heading starts the next page. A sheet
// shorter than the usual page gives an earlier pageEnd.
std::vector<std::vector<PrintedText>> shoppingPages(const std::vector<ShoppingRow>& rows,
                                                    double pageEnd = shoppingprint::kPageEnd);

} // namespace spesario
