#include "programpath.h"

#include "generator.h"
#include "measures.h"

#include "calc/breakdown.h"
#include "calc/calcolo.h"
#include "calc/recordtablemodel.h"
#include "calc/selezionarecord.h"
#include "records/ledgerfile.h"
#include "records/records.h"
#include "records/schema.h"

#include "core/dates.h"

#include <QElapsedTimer>

namespace spesario::bench {
namespace {

using kit::Error;
using kit::Status;

// The open file and the record table's model, as the frame holds them.
struct Session {
    std::unique_ptr<Ledger> ledger;
    RecordTableModel model;
};

CalcState selection(int calcType) {
    CalcState state;
    state.calcType = calcType;
    state.selectedCategory = kBenchCategory;
    state.periodKind = periodkind::Year;
    state.periodLabel = QStringLiteral("2010");
    state.periodStart = QDate(2010, 1, 1);
    state.periodEnd = QDate(2010, 12, 31);
    return state;
}

// A calculation as the frame runs it: the model lets go of the old rows, the store of the slots
// nobody lists any more, and the new rows go into the model.
Status calculate(Session& s, const CalcState& state) {
    RecordStore& records = s.ledger->records;
    s.model.clear();
    records.dropDeadSlots(records.size() / 16 + 1);
    auto result = CalcoloNormale(records, state);
    if (!result)
        return result.error();
    CalcState shown = state;
    applyResult(shown, *result);
    s.model.setResult(std::move(result).value(), records);
    return {};
}

// What the program does from the choice of a file to the listed general calculation.
Status openToList(const QString& path, Session& s) {
    s.model.clear();
    s.ledger.reset();
    auto opened = openLedgerAndRecords(path, ledgerEngineKey(kDefaultLedgerKey));
    if (!opened)
        return opened.error();
    s.ledger = std::move(opened).value();
    if (Status st = ensureIndexes(*s.ledger); !st)
        return st;
    if (Status st = ControllaDate(*s.ledger); !st)
        return st;
    return calculate(s, selection(1));
}

// A breakdown or totals list as the frame runs it: its keys or names read from the file, one
// pass over the records, the rows' texts into the model.
Status listView(Session& s, int calcType) {
    CalcState state = selection(calcType);
    s.model.clear();
    auto source = listSource(*s.ledger, calcType);
    if (!source)
        return source.error();
    auto view = isTotals(calcType) ? CalcoloTotale(s.ledger->records, state, *source)
                                   : CalcoloPeriodi(s.ledger->records, state, *source);
    if (!view)
        return view.error();
    if (view->rows.empty())
        return Error{Error::Code::Generic, QStringLiteral("no rows listed")};
    applyView(state, *view);
    s.model.setTextRows(textRows(*view));
    return {};
}

NormalisedRecord benchRecord(const QDate& date) {
    NormalisedRecord record;
    record.categoria = kBenchCategory;
    record.articolo = QStringLiteral("Latte piccolo");
    record.descrizione = QStringLiteral("Spesa del mese");
    record.uscite = kit::Currency::fromInt(42);
    record.data = kit::formatDate(date);
    return record;
}

Error failure(const char* what) {
    return {Error::Code::Generic, QString::fromLatin1(what)};
}

// The editor stored one record and closes: the listed general calculation takes it in. The add
// and the delete that follows are not timed.
kit::Result<double> refreshAfterAdding(Session& s, const QDate& date) {
    Ledger& ledger = *s.ledger;
    const int before = s.model.rowCount();
    auto id = AggiungiDato(ledger, benchRecord(date));
    if (!id)
        return id.error();
    QElapsedTimer timer;
    timer.start();
    const bool refreshed = s.model.refresh(ledger.records, selection(1));
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (!refreshed || s.model.rowCount() != before + 1)
        return failure("the refresh did not list the new record");
    if (Status gone = deleteRecord(ledger, *id); !gone)
        return gone.error();
    if (!s.model.refresh(ledger.records, selection(1)) || s.model.rowCount() != before)
        return failure("the refresh did not drop the deleted record");
    return ms;
}

} // namespace

kit::Result<Figures> measureLedger(const QString& path, std::int64_t records) {
    const int runs = records >= 1'000'000 ? 3 : 5;
    Figures f;
    f.records = records;
    Session s;

    resetPeakResident();
    auto t = medianMs(runs, [&] { return openToList(path, s); });
    if (!t)
        return t.error();
    f.open = *t;
    f.peakMb = peakResidentMb();

    t = medianMs(runs, [&]() -> Status {
        auto totals = rawScan(*s.ledger->db);
        if (!totals)
            return totals.error();
        if (totals->rows != s.ledger->generale->recordCount())
            return failure("rows missed by the scan");
        return {};
    });
    if (!t)
        return t.error();
    f.raw = *t;

    const struct {
        double Figures::*figure;
        int calcType;
    } calculations[] = {{&Figures::category, 3},
                        {&Figures::period, 2},
                        {&Figures::categoryPeriod, 4},
                        {&Figures::general, 1}};
    for (const auto& c : calculations) {
        t = medianMs(runs, [&] { return calculate(s, selection(c.calcType)); });
        if (!t)
            return t.error();
        f.*c.figure = *t;
        if (s.model.rowCount() == 0)
            return failure("no rows listed");
    }
    if (std::size_t(s.model.rowCount()) != s.ledger->records.size())
        return failure("the general calculation missed records");

    const Slot last = s.model.rowAt(s.model.rowCount() - 1).slot;
    const struct {
        double Figures::*figure;
        int calcType;
    } views[] = {{&Figures::months, 11}, {&Figures::years, 21}, {&Figures::categoryTotals, 31}};
    for (const auto& v : views) {
        t = medianMs(runs, [&] { return listView(s, v.calcType); });
        if (!t)
            return t.error();
        f.*v.figure = *t;
    }
    if (Status back = calculate(s, selection(1)); !back)
        return back.error();
    t = medianMs(runs, [&]() -> Status {
        const std::optional<std::int64_t> found = findRecordForRow(s.ledger->records, last);
        if (!found)
            return failure("last row not found");
        return s.ledger->records.position(*found) > 0 ? Status() : failure("no position");
    });
    if (!t)
        return t.error();
    f.select = *t;

    std::int64_t added = 0;
    t = medianMs(
        runs,
        [&]() -> Status {
            auto id = AggiungiDato(*s.ledger, benchRecord(QDate(2024, 6, 15)));
            if (!id)
                return id.error();
            added = *id;
            return {};
        },
        // The cached file stays as generated for the next run.
        [&] { return deleteRecord(*s.ledger, added); });
    if (!t)
        return t.error();
    f.add = *t;

    // Halfway through the ledger, so that half of the listed balances move.
    t = medianOfTimed(runs, [&] { return refreshAfterAdding(s, QDate(2010, 6, 15)); });
    if (!t)
        return t.error();
    f.refresh = *t;
    return f;
}

} // namespace spesario::bench
