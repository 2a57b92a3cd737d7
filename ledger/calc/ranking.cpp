/*
 * Builds the rows of the ranking window and the figures of the results window from a calculation's
 * listed rows and shared state. CaricaClassifica names each row through rowName, reads the amount
 * column chosen by RankBy, orders the rows by value from highest down, then numbers them and gives
 * each its share of listedTotal. averageCaption and risultati turn the totals, percentages and
 * breakdown averages of a CalcState into display texts.
 */
#include "calc/ranking.h"

#include "calc/breakdown.h"

#include "core/numbers.h"
#include "core/percent.h"

#include <utility>

namespace spesario {

using kit::Currency;

// Types 31 and 32 take the category column and 33 and 34 the article column; any other type takes
// the Data column, which for a breakdown holds the period label.
QString rowName(int calcType, const TextRow& row) {
    if (calcType == 31 || calcType == 32)
        return row[RecordTableModel::Categoria];
    if (calcType == 33 || calcType == 34)
        return row[RecordTableModel::Articolo];
    return row[RecordTableModel::Data];
}

Ranking CaricaClassifica(const std::vector<TextRow>& rows, int calcType, RankBy by,
                         Currency listedTotal) {
    Ranking ranking;
    ranking.valueHeader =
        by == RankBy::Income ? QStringLiteral("Entrata") : QStringLiteral("Uscita");
    // A totals type of 32 or less is headed Categoria, a higher one Articolo; a type that is
    // neither totals nor breakdown returns with its headers set and no rows.
    if (isTotals(calcType))
        ranking.nameHeader =
            calcType <= 32 ? QStringLiteral("Categoria") : QStringLiteral("Articolo");
    else if (isBreakdown(calcType))
        ranking.nameHeader = QStringLiteral("Periodo");
    else
        return ranking;

    struct Entry {
        QString name;
        QString text;
        Currency value;
    };
    const int column = by == RankBy::Income ? RecordTableModel::Entrata : RecordTableModel::Uscita;
    std::vector<Entry> entries;
    entries.reserve(rows.size());
    for (const TextRow& row : rows) {
        const QString& text = row[std::size_t(column)];
        // An amount text that does not parse ranks as zero but keeps its text, so an empty Uscita
        // cell still lists as empty.
        entries.push_back(
            {rowName(calcType, row), text, kit::parseCurrency(text).value_or(Currency())});
    }
    // The exchange sort itself, not a stable sort: which of two equal amounts comes first is the
    // order users have always seen.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i)
        for (std::size_t n = i + 1; n < entries.size(); ++n)
            if (entries[i].value < entries[n].value)
                std::swap(entries[i], entries[n]);

    ranking.rows.reserve(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // A share that DifferenzaPercentuale cannot give shows as zero percent rather than
        // dropping the row.
        const Currency share =
            kit::DifferenzaPercentuale(listedTotal, entries[k].value).valueOr(Currency());
        // Positions count from 1: the first entry after sorting gets "1".
        ranking.rows.push_back(
            {QString::number(k + 1), entries[k].name, entries[k].text, kit::formatPercent(share)});
    }
    return ranking;
}

QString rankingCaption(RankBy by, const QString& calcDescription) {
    return (by == RankBy::Income ? QStringLiteral(" Classifica entrate - ")
                                 : QStringLiteral(" Classifica uscite - ")) +
           calcDescription;
}

// Families other than these four give an empty caption; risultati asks only for breakdowns.
QString averageCaption(int calcType) {
    switch (familyOf(calcType)) {
    case family::Months:
        return QStringLiteral("Media mensile");
    case family::Years:
        return QStringLiteral("Media annuale");
    case family::Quarters:
        return QStringLiteral("Media trimestrale");
    case family::Semesters:
        return QStringLiteral("Media semestrale");
    default:
        return {};
    }
}

// The averages stay empty unless the calculation is a breakdown, and an empty caption hides them;
// the rest is shown in red when restPercent is below zero.
ResultsFigures risultati(const CalcState& state) {
    ResultsFigures f;
    f.income = kit::formatAmount(state.listedIncome);
    f.expense = kit::formatAmount(state.listedExpense);
    f.balance = kit::formatAmount(state.listedBalance);
    f.percentages = rowPercentages(state.listedIncome, state.listedExpense);
    f.expensePercentText = kit::formatPercent(f.percentages.expensePercent);
    f.restPercentText = kit::formatPercent(f.percentages.restPercent);
    f.restNegative = f.percentages.restPercent < Currency();
    if (isBreakdown(state.calcType)) {
        f.averageCaption = averageCaption(state.calcType);
        f.averageIncome = kit::formatAmount(state.averageIncome);
        f.averageExpense = kit::formatAmount(state.averageExpense);
    }
    return f;
}

} // namespace spesario
