/*
 * Describes the twelve calculation kinds and how each one behaves. kindRules looks up what a kind
 * lists, whether it is asked per share or per period, its totals, its amount panels and its
 * information window. kindOfPeriodOption turns the period dialog's six options into kinds.
 * calcLabelOf builds the label the status bar shows, and shownLabel gives every label one leading
 * space.
 */
#include "portfolio/calc/calckinds.h"

#include "core/dates.h"

#include <array>

namespace quotella {

namespace {

using namespace totals;

// The general period kind drops PurchaseFees from the totals it keeps.
constexpr unsigned kGeneral = PurchaseGross | PurchaseFees | SaleGross | SaleFees;
constexpr unsigned kGeneralPeriod = PurchaseGross | SaleGross | SaleFees;

// calcType, listed, by share, by period, totals, today's values, panels 2/4/6, window.
const std::array<KindRules, 12> kKinds = {{
    {1, Listed::All, false, false, kGeneral, true, true, true, true, InfoWindow::General},
    {2, Listed::Purchases, false, false, PurchaseGross, false, true, false, false},
    {3, Listed::Sales, false, false, SaleGross, false, false, true, false},
    {4, Listed::All, true, false, All, true, true, true, true, InfoWindow::Share},
    {5, Listed::All, false, true, kGeneralPeriod, true, true, true, true, InfoWindow::General},
    {6, Listed::All, true, true, All, true, true, true, true, InfoWindow::Share},
    {7, Listed::Purchases, false, true, PurchaseGross, false, true, false, false},
    {8, Listed::Sales, false, true, SaleGross, false, false, true, false},
    {9, Listed::Purchases, true, false, PurchaseGross, false, true, false, false},
    {10, Listed::Sales, true, false, SaleGross, false, false, true, false},
    {11, Listed::Purchases, true, true, PurchaseGross, false, true, false, false},
    {12, Listed::Sales, true, true, SaleGross, false, false, true, false},
}};

} // namespace

const KindRules& kindRules(int calcType) {
    // Any kind outside 1 to 12, such as 0 or 13, gets the rules of kind 1.
    return calcType >= 1 && calcType <= 12 ? kKinds[std::size_t(calcType - 1)] : kKinds[0];
}

int kindOfPeriodOption(int option) {
    // For example, option 3 gives kind 7. Any option outside 1 to 6 gives 0.
    constexpr int kinds[] = {5, 6, 7, 8, 11, 12};
    return option >= 1 && option <= 6 ? kinds[option - 1] : 0;
}

// Period kinds append " dal <from> al <to>". Kind 4 appends the share, and any kind outside 2 to
// 12 is labelled "Generale".
QString calcLabelOf(int calcType, const QString& share, const QDate& from, const QDate& to) {
    const QString period = QStringLiteral(" dal ") + kit::formatDate(from) +
                           QStringLiteral(" al ") + kit::formatDate(to);
    switch (calcType) {
    case 2:
        return QStringLiteral("Acquisto");
    case 3:
        return QStringLiteral("Vendita");
    case 4:
        return QStringLiteral(" Azione - ") + share;
    case 5:
        return QStringLiteral(" Generale") + period;
    case 6:
        return QStringLiteral(" Azione") + period;
    case 7:
        return QStringLiteral(" Acquisto") + period;
    case 8:
        return QStringLiteral(" Vendita") + period;
    case 9:
        return QStringLiteral("Acquisto azione");
    case 10:
        return QStringLiteral("Vendita azione");
    case 11:
        return QStringLiteral(" Acquisto azione") + period;
    case 12:
        return QStringLiteral(" Vendita azione") + period;
    default:
        return QStringLiteral("Generale");
    }
}

QString shownLabel(const QString& calcLabel) {
    // "Acquisto" becomes " Acquisto", while " Generale dal ..." is kept as it is, so every label
    // shows exactly one leading space.
    return calcLabel.startsWith(QLatin1Char(' ')) ? calcLabel : QLatin1Char(' ') + calcLabel;
}

} // namespace quotella
