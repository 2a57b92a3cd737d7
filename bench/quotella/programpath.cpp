#include "programpath.h"

#include "generator.h"
#include "timing.h"

#include "portfolio/calc/calcolo.h"
#include "portfolio/calc/operationtablemodel.h"
#include "portfolio/calc/selezionarecord.h"
#include "portfolio/records/operations.h"
#include "portfolio/records/portfoliofile.h"
#include "portfolio/records/schema.h"
#include "portfolio/records/sharelookup.h"

#include "core/dates.h"

#include <QElapsedTimer>

#include <algorithm>
#include <initializer_list>

namespace quotella::bench {
namespace {

using kit::Error;
using kit::Status;

double slowest(const std::array<double, 12>& kinds, std::initializer_list<int> calcTypes) {
    double ms = 0;
    for (int t : calcTypes)
        ms = std::max(ms, kinds[std::size_t(t - 1)]);
    return ms;
}

// The open file and the record table's model, as the frame holds them.
struct Session {
    std::unique_ptr<Portfolio> portfolio;
    OperationTableModel model;
};

CalcRequest request(int calcType) {
    return {calcType, kBenchShare, QDate(2010, 1, 1), QDate(2010, 12, 31)};
}

kit::Result<ShareValues> todayValues(const Session& s) {
    kit::Result<ShareLookup> shares = ShareLookup::read(*s.portfolio);
    if (!shares)
        return shares.error();
    return ShareValues(*shares, s.portfolio->operations);
}

// A calculation as the frame runs it: the values of today read, the model lets go of the old
// rows, the store of the slots nobody lists any more, and the new rows go into the model.
Status calculate(Session& s, int calcType) {
    OperationStore& operations = s.portfolio->operations;
    kit::Result<ShareValues> values = todayValues(s);
    if (!values)
        return values.error();
    s.model.clear();
    operations.dropDeadSlots(operations.size() / 16 + 1);
    kit::Result<CalcResult> result = Calcola(operations, *values, request(calcType));
    if (!result)
        return result.error();
    s.model.InvertiLista(std::move(result).value(), operations);
    return {};
}

// What the program does from the choice of a file to the listed general calculation; the user's
// answer to today's values is not part of it.
Status openToList(const QString& path, Session& s) {
    s.model.clear();
    s.portfolio.reset();
    auto opened = openPortfolioAndOperations(path, portfolioEngineKey(kDefaultPortfolioKey));
    if (!opened)
        return opened.error();
    s.portfolio = std::move(opened).value();
    if (needsUpgrade(*s.portfolio))
        return Error{Error::Code::Generic, QStringLiteral("an older file")};
    return calculate(s, 1);
}

Error failure(const char* what) {
    return {Error::Code::Generic, QString::fromLatin1(what)};
}

const QString kBenchDate = QStringLiteral("15/06/2010");

// The editor stored one operation and closes: the listed general calculation takes it in, as
// Aggiorna does. The add and the delete that follows are not timed.
kit::Result<double> refreshAfterAdding(Session& s) {
    Portfolio& portfolio = *s.portfolio;
    const int before = s.model.rowCount();
    auto op = normaliseOperation({kBenchShare, kAcquisto, kBenchDate, QStringLiteral("100"),
                                  QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("10"),
                                  QStringLiteral("10")},
                                 portfolio, QDate(2024, 12, 31));
    if (!op)
        return op.error();
    auto id = AggiungiDato(portfolio, *op);
    if (!id)
        return id.error();
    QElapsedTimer timer;
    timer.start();
    kit::Result<ShareValues> values = todayValues(s);
    const bool refreshed = values && s.model.refresh(portfolio.operations, *values);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!refreshed || s.model.rowCount() != before + 1)
        return failure("the refresh did not list the new operation");
    if (Status gone = deleteOperation(portfolio, *id); !gone)
        return gone.error();
    // The cached file stays as generated for the next run.
    if (auto archived =
            portfolio.db->deleteWhere(tables::TabellaArchivio, QStringLiteral("Data"), kBenchDate);
        !archived)
        return archived.error();
    values = todayValues(s);
    if (!values || !s.model.refresh(portfolio.operations, *values) || s.model.rowCount() != before)
        return failure("the refresh did not drop the deleted operation");
    return ms;
}

} // namespace

double Figures::general() const {
    return slowest(kinds, {1, 2, 3});
}

double Figures::share() const {
    return slowest(kinds, {4, 9, 10});
}

double Figures::period() const {
    return slowest(kinds, {5, 6, 7, 8, 11, 12});
}

kit::Result<Figures> measurePortfolio(const QString& path, std::int64_t operations) {
    const int runs = operations >= 1'000'000 ? 3 : 5;
    Figures f;
    f.operations = operations;
    Session s;

    resetPeakResident();
    auto t = medianMs(runs, [&] { return openToList(path, s); });
    if (!t)
        return t.error();
    f.open = *t;
    f.peakMb = peakResidentMb();

    t = medianMs(runs, [&]() -> Status {
        auto rows = rawScan(*s.portfolio->db);
        if (!rows)
            return rows.error();
        if (*rows != s.portfolio->acquisti->recordCount())
            return failure("rows missed by the scan");
        return {};
    });
    if (!t)
        return t.error();
    f.raw = *t;

    for (int calcType = 12; calcType >= 1; --calcType) {
        t = medianMs(runs, [&] { return calculate(s, calcType); });
        if (!t)
            return t.error();
        f.kinds[std::size_t(calcType - 1)] = *t;
        if (s.model.rowCount() == 0)
            return failure("no rows listed");
    }
    if (std::size_t(s.model.rowCount()) != s.portfolio->operations.size())
        return failure("the general calculation missed operations");

    const Slot last = s.model.slotAt(s.model.rowCount() - 1);
    t = medianMs(runs, [&]() -> Status {
        const std::optional<std::int64_t> found =
            findOperationForRow(s.portfolio->operations, last);
        if (!found)
            return failure("last row not found");
        return s.portfolio->operations.position(*found) > 0 ? Status() : failure("no position");
    });
    if (!t)
        return t.error();
    f.select = *t;

    t = medianOfTimed(runs, [&] { return refreshAfterAdding(s); });
    if (!t)
        return t.error();
    f.refresh = *t;
    return f;
}

} // namespace quotella::bench
