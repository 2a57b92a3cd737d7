/*
 * Command-line driver of the benchmark. It parses a folder and a list of record counts. For each
 * count, in ascending order, it gets a ledger from cachedLedger, times it with measureLedger and
 * collects the Figures. The output is either a table of all sizes with a goal check on the
 * largest, or, with --tsv, tab-separated lines printed as each size finishes. kMeasures alone
 * drives the table columns, the goal lines and the TSV rows, reading each figure through a pointer
 * to a Figures member.
 */
#include "generator.h"
#include "programpath.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace spesario::bench {
namespace {

// One timed figure: its name in the tab-separated output, its column title and its goal at a
// million records as a ratio to the raw scan.
struct Measure {
    const char* name;
    const char* title;
    double Figures::*ms;
    double goal;
};

// Goals are ratios to the raw scan time: 0.1 means at most a tenth of it, and 2 allows twice it.
const Measure kMeasures[] = {
    {"open", "open-to-list", &Figures::open, 2},
    {"general", "general", &Figures::general, 0.1},
    {"category", "one category", &Figures::category, 0.1},
    {"period", "a period", &Figures::period, 0.1},
    {"catperiod", "category+period", &Figures::categoryPeriod, 0.1},
    {"months", "by month", &Figures::months, 0.1},
    {"years", "by year", &Figures::years, 0.1},
    {"category_totals", "category totals", &Figures::categoryTotals, 0.1},
    {"refresh", "refresh", &Figures::refresh, 0.02},
    {"select", "SelezionaRecord", &Figures::select, 0.01},
    {"add", "AggiungiDato", &Figures::add, 0.1},
};
// Peak memory goal in MB, checked against peakMb directly rather than as a ratio.
constexpr double kPeakGoalMb = 200;

void printTable(const std::vector<Figures>& rows) {
    std::printf("\n%10s %9s", "records", "raw ms");
    for (const Measure& m : kMeasures)
        std::printf(" %17s", m.title);
    std::printf(" %8s\n", "peak MB");
    for (const Figures& r : rows) {
        std::printf("%10lld %9.1f", static_cast<long long>(r.records), r.raw);
        for (const Measure& m : kMeasures) {
            char cell[40];
            // Each cell holds time and ratio in 7+2+6+2 = 17 characters, matching the %17s column
            // width.
            std::snprintf(cell, sizeof cell, "%7.1f (%6.3fx)", r.*m.ms, r.*m.ms / r.raw);
            std::printf(" %17s", cell);
        }
        std::printf(" %8.1f\n", r.peakMb);
    }
}

void printGoals(const Figures& r) {
    std::printf("\nGoals at %lld records:\n", static_cast<long long>(r.records));
    for (const Measure& m : kMeasures) {
        // A ratio at or below the goal counts as met.
        const double ratio = r.*m.ms / r.raw;
        std::printf("  %-20s %8.3fx <= %gx  %s\n", m.title, ratio, m.goal,
                    ratio <= m.goal ? "met" : "MISSED");
    }
    std::printf("  %-20s %8.1f MB <= %g MB  %s\n", "peak memory", r.peakMb, kPeakGoalMb,
                r.peakMb <= kPeakGoalMb ? "met" : "MISSED");
}

// measure<TAB>records<TAB>ms<TAB>ratio to the raw scan; the peak has MB and no ratio.
void printTsv(const Figures& r) {
    const long long n = static_cast<long long>(r.records);
    std::printf("raw\t%lld\t%.3f\t1.0000\n", n, r.raw);
    for (const Measure& m : kMeasures)
        std::printf("%s\t%lld\t%.3f\t%.4f\n", m.name, n, r.*m.ms, r.*m.ms / r.raw);
    std::printf("peak_mb\t%lld\t%.1f\t\n", n, r.peakMb);
    // Flushed so each size's lines appear as soon as it is measured, before the next size starts.
    std::fflush(stdout);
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
    const QCommandLineOption tsvOption(
        QStringLiteral("tsv"),
        QStringLiteral("Print one tab-separated line per figure instead of the table."));
    parser.addOption(sizesOption);
    parser.addOption(tsvOption);
    parser.process(app);
    const bool tsv = parser.isSet(tsvOption);

    const QStringList positional = parser.positionalArguments();
    const QString folder = positional.isEmpty()
                               ? QDir::temp().filePath(QStringLiteral("spesario-bench"))
                               : positional.first();
    std::vector<std::int64_t> sizes;
    // Empty pieces are skipped; any other piece that is not a positive integer ends the program
    // with status 2.
    for (const QString& s : parser.value(sizesOption).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const std::int64_t n = s.trimmed().toLongLong(&ok);
        if (!ok || n <= 0) {
            std::fprintf(stderr, "not a record count: %s\n", qPrintable(s));
            return 2;
        }
        sizes.push_back(n);
    }
    // Sorted ascending with duplicates kept, so rows.back() below is the largest size.
    std::sort(sizes.begin(), sizes.end());

    // The table goes to stdout; with --tsv only the figures do, and the rest to stderr.
    std::FILE* notes = tsv ? stderr : stdout;
    std::vector<Figures> rows;
    for (std::int64_t n : sizes) {
        // The reported ready time covers either generating the ledger or just finding it cached.
        QElapsedTimer timer;
        timer.start();
        auto path = cachedLedger(folder, n);
        if (!path) {
            std::fprintf(stderr, "ledger of %lld records: %s\n", static_cast<long long>(n),
                         qPrintable(path.error().message));
            // A size that cannot be prepared or measured ends the run with status 1; in --tsv mode
            // the sizes already done have been printed.
            return 1;
        }
        std::fprintf(notes, "%lld records: %s (ready in %.1f s)\n", static_cast<long long>(n),
                     qPrintable(*path), double(timer.elapsed()) / 1000);
        std::fflush(notes);
        auto row = measureLedger(*path, n);
        if (!row) {
            std::fprintf(stderr, "measuring %lld records: %s\n", static_cast<long long>(n),
                         qPrintable(row.error().message));
            return 1;
        }
        rows.push_back(*row);
        if (tsv)
            printTsv(*row);
    }
    if (!tsv) {
        printTable(rows);
        // Goals are judged only at the largest size; with no sizes, only the table header is
        // printed.
        if (!rows.empty())
            printGoals(rows.back());
    }
    return 0;
}
