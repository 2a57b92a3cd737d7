#pragma once

#include <QDate>
#include <QString>

namespace quotella {

// Which operations a kind of calculation lists.
enum class Listed { All, Purchases, Sales };

// The window a kind of calculation opens afterwards.
enum class InfoWindow { None, General, Share };

// The totals a kind fills; the others stay 0.
namespace totals {
constexpr unsigned PurchaseGross = 1u << 0;
constexpr unsigned PurchaseFees = 1u << 1;
constexpr unsigned PurchaseNet = 1u << 2;
constexpr unsigned PurchaseQuotes = 1u << 3;
constexpr unsigned SaleGross = 1u << 4;
constexpr unsigned SaleFees = 1u << 5;
constexpr unsigned SaleNet = 1u << 6;
constexpr unsigned SaleQuotes = 1u << 7;
constexpr unsigned All = 0xff;
} // namespace totals

// The rules of one of the twelve kinds of calculation (calcType 1..12).
struct KindRules {
    int calcType = 1;
    Listed listed = Listed::All;
    bool byShare = false;
    bool byPeriod = false;
    unsigned filled = 0; // totals::
    // The capital accrued is the holdings at today's values; otherwise the sum of the gross
    // amounts listed.
    bool valuesCapital = false;
    // Which of the status bar's three amounts (purchases, sales, capital) the kind shows.
    bool showsPurchases = false;
    bool showsSales = false;
    bool showsCapital = false;
    InfoWindow window = InfoWindow::None;
};

// The rules of a calcType; those of the general calculation for any other number.
const KindRules& kindRules(int calcType);

// The kinds the period dialog starts, by its option (1..6): 5, 6, 7, 8, 11, 12; 0 for another.
int kindOfPeriodOption(int option);

// calcLabel of a calculation: "Generale", " Azione - Eni", " Vendita dal 01/01/2005 al
// 31/12/2005".
QString calcLabelOf(int calcType, const QString& share, const QDate& from, const QDate& to);
// The label as the status bar shows it, after a blank.
QString shownLabel(const QString& calcLabel);

} // namespace quotella
