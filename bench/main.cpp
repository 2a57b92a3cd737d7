#include "generator.h"
#include "measures.h"

#include "calc/calcolo.h"
#include "calc/recordtablemodel.h"
#include "calc/selezionarecord.h"
#include "records/ledgerfile.h"
#include "records/records.h"
#include "records/schema.h"

#include "core/dates.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace spesario::bench {
namespace {

using kit::Status;

struct Row {
    std::int64_t records = 0;
    double baseline = 0, general = 0, openToList = 0, category = 0, seleziona = 0, aggiungi = 0;
    double peakMb = 0;
};

// What the program does from the choice of a file to the listed general calculation.
Status openToList(const QString& path, std::unique_ptr<Ledger>& ledger, RecordTableModel& model) {
    model.clear();
    ledger.reset();
    auto opened = openLedger(path, ledgerEngineKey(kDefaultLedgerKey));
    if (!opened)
        return opened.error();
    ledger = std::move(opened).value();
    if (Status s = ensureIndexes(*ledger); !s)
        return s;
    if (Status s = ControllaDate(*ledger); !s)
        return s;
    CalcState state;
    auto result = CalcoloNormale(*ledger->db, state);
    if (!result)
        return result.error();
    applyResult(state, *result);
    model.setResult(std::move(result).value());
    return {};
}

kit::Result<Row> measure(const QString& path, std::int64_t records) {
    const int runs = records >= 1'000'000 ? 3 : 5;
    Row row;
    row.records = records;
    std::unique_ptr<Ledger> ledger;
    RecordTableModel model;

    resetPeakResident();
    auto t = medianMs(runs, [&] { return openToList(path, ledger, model); });
    if (!t)
        return t.error();
    row.openToList = *t;
    row.peakMb = peakResidentMb();

    t = medianMs(runs, [&]() -> Status {
        auto totals = rawScan(*ledger->db);
        if (!totals)
            return totals.error();
        if (totals->rows != ledger->generale->recordCount())
            return kit::Error{kit::Error::Code::Generic, QStringLiteral("rows missed by the scan")};
        return {};
    });
    if (!t)
        return t.error();
    row.baseline = *t;

    model.clear();
    CalcState state;
    t = medianMs(runs, [&]() -> Status {
        model.clear();
        auto r = CalcoloNormale(*ledger->db, state);
        if (!r)
            return r.error();
        model.setResult(std::move(r).value());
        return {};
    });
    if (!t)
        return t.error();
    row.general = *t;
    if (model.rowCount() == 0)
        return kit::Error{kit::Error::Code::Generic, QStringLiteral("no rows listed")};
    const CalcRow last = model.rowAt(model.rowCount() - 1);

    CalcState byCategory;
    byCategory.calcType = 3;
    byCategory.selectedCategory = kBenchCategory;
    t = medianMs(runs, [&]() -> Status {
        auto r = CalcoloNormale(*ledger->db, byCategory);
        return r ? Status() : Status(r.error());
    });
    if (!t)
        return t.error();
    row.category = *t;

    t = medianMs(runs, [&]() -> Status {
        auto found = findRecordForRow(*ledger, last);
        if (!found)
            return found.error();
        if (!*found)
            return kit::Error{kit::Error::Code::NotFound, QStringLiteral("last row not found")};
        auto position = recordPosition(*ledger, **found);
        return position ? Status() : Status(position.error());
    });
    if (!t)
        return t.error();
    row.seleziona = *t;

    NormalisedRecord record;
    record.categoria = kBenchCategory;
    record.articolo = QStringLiteral("Latte piccolo");
    record.descrizione = QStringLiteral("Spesa del mese");
    record.uscite = kit::Currency::fromInt(42);
    record.data = kit::formatDate(QDate(2024, 6, 15));
    std::int64_t added = 0;
    t = medianMs(
        runs,
        [&]() -> Status {
            auto id = AggiungiDato(*ledger, record);
            if (!id)
                return id.error();
            added = *id;
            return {};
        },
        // The cached file stays as generated for the next run.
        [&] { return deleteRecord(*ledger, added); });
    if (!t)
        return t.error();
    row.aggiungi = *t;
    return row;
}

void printTable(const std::vector<Row>& rows) {
    std::printf("\n%10s %10s %18s %18s %18s %18s %18s %9s\n", "records", "raw ms", "general",
                "open-to-list", "one category", "SelezionaRecord", "AggiungiDato", "peak MB");
    for (const Row& r : rows) {
        const auto cell = [&](double ms) {
            char text[40];
            std::snprintf(text, sizeof text, "%8.1f (%5.2fx)", ms, ms / r.baseline);
            return std::string(text);
        };
        std::printf("%10lld %10.1f %18s %18s %18s %18s %18s %9.1f\n",
                    static_cast<long long>(r.records), r.baseline, cell(r.general).c_str(),
                    cell(r.openToList).c_str(), cell(r.category).c_str(), cell(r.seleziona).c_str(),
                    cell(r.aggiungi).c_str(), r.peakMb);
    }
}

void printGoals(const Row& r) {
    struct Goal {
        const char* what;
        double value, limit;
        const char* unit;
    };
    const Goal goals[] = {
        {"general calculation", r.general / r.baseline, 3, "x"},
        {"open to list", r.openToList / r.baseline, 6, "x"},
        {"SelezionaRecord", r.seleziona / r.baseline, 0.3, "x"},
        {"adding a record", r.aggiungi / r.baseline, 0.1, "x"},
        {"peak memory", r.peakMb, 300, " MB"},
    };
    std::printf("\nGoals at %lld records:\n", static_cast<long long>(r.records));
    for (const Goal& g : goals)
        std::printf("  %-20s %8.2f%s <= %g%s  %s\n", g.what, g.value, g.unit, g.limit, g.unit,
                    g.value <= g.limit ? "met" : "MISSED");
}

} // namespace
} // namespace spesario::bench

int main(int argc, char** argv) {
    using namespace spesario::bench;
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Speed and memory of Spesario's ledger"));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("folder"),
        QStringLiteral("Where the generated ledgers are kept between runs (default: a folder "
                       "in the temporary directory)."));
    const QCommandLineOption sizesOption(
        QStringLiteral("sizes"),
        QStringLiteral("Comma-separated record counts (default 10000,100000,1000000)."),
        QStringLiteral("list"), QStringLiteral("10000,100000,1000000"));
    parser.addOption(sizesOption);
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    const QString folder = positional.isEmpty()
                               ? QDir::temp().filePath(QStringLiteral("spesario-bench"))
                               : positional.first();
    std::vector<std::int64_t> sizes;
    for (const QString& s : parser.value(sizesOption).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const std::int64_t n = s.trimmed().toLongLong(&ok);
        if (!ok || n <= 0) {
            std::fprintf(stderr, "not a record count: %s\n", qPrintable(s));
            return 2;
        }
        sizes.push_back(n);
    }
    std::sort(sizes.begin(), sizes.end());

    std::vector<Row> rows;
    for (std::int64_t n : sizes) {
        QElapsedTimer timer;
        timer.start();
        auto path = cachedLedger(folder, n);
        if (!path) {
            std::fprintf(stderr, "ledger of %lld records: %s\n", static_cast<long long>(n),
                         qPrintable(path.error().message));
            return 1;
        }
        std::printf("%lld records: %s (ready in %.1f s)\n", static_cast<long long>(n),
                    qPrintable(*path), double(timer.elapsed()) / 1000);
        std::fflush(stdout);
        auto row = measure(*path, n);
        if (!row) {
            std::fprintf(stderr, "measuring %lld records: %s\n", static_cast<long long>(n),
                         qPrintable(row.error().message));
            return 1;
        }
        rows.push_back(*row);
    }
    printTable(rows);
    if (!rows.empty())
        printGoals(rows.back());
    return 0;
}
