#pragma once

#include "calc/calcolo.h"
#include "calc/recordtablemodel.h"

#include "core/currency.h"
#include "core/result.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace spesario {

struct Ledger;

// The tens digit of calcType: what the list shows.
namespace family {
constexpr int Records = 0;
constexpr int Months = 1;
constexpr int Years = 2;
constexpr int Totals = 3;
constexpr int Quarters = 4;
constexpr int Semesters = 5;
} // namespace family

constexpr int familyOf(int calcType) {
    return calcType / 10;
}
constexpr bool isBreakdown(int calcType) {
    const int f = familyOf(calcType);
    return f == family::Months || f == family::Years || f == family::Quarters ||
           f == family::Semesters;
}
constexpr bool isTotals(int calcType) {
    return calcType >= 31 && calcType <= 34;
}

// The calcType a breakdown command calculates: the selection of the current one, over the whole
// file (globalPeriod) or within the ticked period, listed by the command's family. The totals
// keep theirs, since the breakdown commands are off while totals are listed.
int breakdownCalcType(int calcType, int breakdownFamily, bool globalPeriod);

// The period the key table of a breakdown family lists (periodkind), and the table's keys.
int periodKindOfFamily(int breakdownFamily);

// One row of a breakdown or totals list, with its figures as numbers for whatever works on the
// list afterwards (status bar, results, charts, printing).
struct ListedRow {
    QString label; // the period (ago  2005, 3 tri  2005, anno 2005); empty for totals
    QString categoria;
    QString articolo;
    QString descrizione;
    kit::Currency income;
    kit::Currency expense;
    kit::Currency saldo; // running balance of breakdowns; 0 for totals
    RowFigures figures;
};

// A breakdown or totals list and the shared figures it leaves.
struct ListedView {
    std::vector<ListedRow> rows;
    kit::Currency selectionIncome;
    kit::Currency selectionExpense;
    kit::Currency listedIncome;
    kit::Currency listedExpense;
    kit::Currency listedBalance;
    // The averages per period of a breakdown; nullopt when there was no period to divide by, and
    // for totals, which leave the earlier averages as they were.
    std::optional<kit::Currency> averageIncome;
    std::optional<kit::Currency> averageExpense;
    // The names the rows show, which become the selected ones.
    QString selectedCategory;
    QString selectedArticle;
    QString description;
    bool totals = false; // totals per category or article, not periods
};

// The breakdown of calcType 11..18, 21..28, 41..48 or 51..58 over the records in memory, with
// keys the rows of the family's key table in table order. One row per key that has a record of
// the selection, ordered by period with four-digit years; a key listed twice gives one row. A
// record belongs to the key cut out of its Data, or when its Data has neither 8 nor 10
// characters to the key of the record before it in table order. progress receives 0..100.
kit::Result<ListedView> CalcoloPeriodi(const RecordStore& records, const CalcState& state,
                                       const QStringList& keys,
                                       const std::function<void(int)>& progress = {});

// The totals of calcType 31..34: one row per name of the list table (names, in table order) that
// a record of the file, or of the period, has exactly as written, ordered by name.
kit::Result<ListedView> CalcoloTotale(const RecordStore& records, const CalcState& state,
                                      const QStringList& names,
                                      const std::function<void(int)>& progress = {});

// The texts the record table shows for the rows.
std::vector<TextRow> textRows(const ListedView& view);

// What the list leaves in the calculation state.
void applyView(CalcState& state, const ListedView& view);

// The key table of a breakdown family, or the name list of a totals calcType, read from the
// ledger in table order.
kit::Result<QStringList> listSource(const Ledger& ledger, int calcType);

} // namespace spesario
