/*
 * Benchmarks the portfolio program at several sizes. For each size it takes the file from the
 * cache folder, generating it when missing, and measurePortfolio times it. The Figures of every
 * size are kept in ascending order. The kMeasures table drives every printout: it turns a Figures
 * into one millisecond value per measure, which is then divided by the raw scan of the same size.
 * Without --tsv a table of all sizes is printed at the end, followed by the goals checked against
 * the largest size. With --tsv each size prints its lines as soon as it is measured.
 */
#include "generator.h"
#include "programpath.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace quotella::bench {
namespace {

// One timed figure: its name in the tab-separated output, its column title and its goal at a
// million operations as a ratio to the raw scan.
struct Measure {
    const char* name;
    const char* title;
    // Reads a field of Figures or derives one; general, share and period each take the slowest of
    // their calcTypes.
    double (*ms)(const Figures&);
    double goal;
};

// The order here is the order of the table's columns, of the goal lines and of the tsv lines.
const Measure kMeasures[] = {
    {"q_open", "open-to-list", [](const Figures& f) { return f.open; }, 2},
    {"q_general", "general", [](const Figures& f) { return f.general(); }, 0.1},
    {"q_share", "one share", [](const Figures& f) { return f.share(); }, 0.1},
    {"q_period", "a period", [](const Figures& f) { return f.period(); }, 0.1},
    {"q_refresh", "Aggiorna", [](const Figures& f) { return f.refresh; }, 0.02},
    {"q_select", "row click", [](const Figures& f) { return f.select; }, 0.01},
};
constexpr double kPeakGoalMb = 250;

// Each cell fits milliseconds and the ratio to raw into 17 characters: 12.5 ms against a raw 250
// ms prints "  12.50 ( 0.050x)".
void printTable(const std::vector<Figures>& rows) {
    std::printf("\n%10s %9s", "operations", "raw ms");
    for (const Measure& m : kMeasures)
        std::printf(" %17s", m.title);
    std::printf(" %8s\n", "peak MB");
    for (const Figures& r : rows) {
        std::printf("%10lld %9.1f", static_cast<long long>(r.operations), r.raw);
        for (const Measure& m : kMeasures) {
            char cell[40];
            std::snprintf(cell, sizeof cell, "%7.2f (%6.3fx)", m.ms(r), m.ms(r) / r.raw);
            std::printf(" %17s", cell);
        }
        std::printf(" %8.1f\n", r.peakMb);
    }
}

// Kinds print 1-based to match the calcType numbers, so the fourth value is labelled 4.
void printKinds(std::FILE* out, const Figures& r) {
    std::fprintf(out, "%lld operations, each kind (ms):", static_cast<long long>(r.operations));
    for (std::size_t k = 0; k < r.kinds.size(); ++k)
        std::fprintf(out, " %zu=%.2f", k + 1, r.kinds[k]);
    std::fprintf(out, "\n");
}

// Called with the last row, which is the largest size after sorting, whatever its count. A measure
// is met when its ratio is at most the goal, so a ratio of exactly 0.1 meets a 0.1 goal.
void printGoals(const Figures& r) {
    std::printf("\nGoals at %lld operations:\n", static_cast<long long>(r.operations));
    for (const Measure& m : kMeasures) {
        const double ratio = m.ms(r) / r.raw;
        std::printf("  %-20s %8.3fx <= %gx  %s\n", m.title, ratio, m.goal,
                    ratio <= m.goal ? "met" : "MISSED");
    }
    std::printf("  %-20s %8.1f MB <= %g MB  %s\n", "peak memory", r.peakMb, kPeakGoalMb,
                r.peakMb <= kPeakGoalMb ? "met" : "MISSED");
}

// measure<TAB>operations<TAB>ms<TAB>ratio to the raw scan; the peak has MB and no ratio.
void printTsv(const Figures& r) {
    const long long n = static_cast<long long>(r.operations);
    std::printf("raw\t%lld\t%.3f\t1.0000\n", n, r.raw);
    for (const Measure& m : kMeasures)
        std::printf("%s\t%lld\t%.3f\t%.4f\n", m.name, n, m.ms(r), m.ms(r) / r.raw);
    std::printf("q_peak_mb\t%lld\t%.1f\t\n", n, r.peakMb);
    // Flushed per size, so a reader of the pipe gets each size's lines before the next size is
    // generated and measured.
    std::fflush(stdout);
}

} // namespace
} // namespace quotella::bench

int main(int argc, char** argv) {
    using namespace quotella::bench;
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Speed and memory of Quotella's portfolio"));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("folder"),
        QStringLiteral("Where the generated portfolios are kept between runs (default: a folder "
                       "in the temporary directory)."));
    const QCommandLineOption sizesOption(
        QStringLiteral("sizes"),
        QStringLiteral("Comma-separated operation counts (default 10000,100000,1000000)."),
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
                               ? QDir::temp().filePath(QStringLiteral("quotella-bench"))
                               : positional.first();
    std::vector<std::int64_t> sizes;
    // Empty pieces are skipped, so "10000,,100000" gives two sizes and "," gives none. Any other
    // piece that is not a positive whole number ends the run with exit code 2 before anything is
    // generated.
    for (const QString& s : parser.value(sizesOption).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const std::int64_t n = s.trimmed().toLongLong(&ok);
        if (!ok || n <= 0) {
            std::fprintf(stderr, "not an operation count: %s\n", qPrintable(s));
            return 2;
        }
        sizes.push_back(n);
    }
    // Ascending, so the last row is the largest; duplicates stay and are measured twice.
    std::sort(sizes.begin(), sizes.end());

    // The table goes to stdout; with --tsv only the figures do, and the rest to stderr.
    std::FILE* notes = tsv ? stderr : stdout;
    std::vector<Figures> rows;
    for (std::int64_t n : sizes) {
        // The timer covers only finding or generating the file, so "ready in" is long when a size
        // is first made and short once it is cached.
        QElapsedTimer timer;
        timer.start();
        auto path = cachedPortfolio(folder, n);
        if (!path) {
            std::fprintf(stderr, "portfolio of %lld operations: %s\n", static_cast<long long>(n),
                         qPrintable(path.error().message));
            return 1;
        }
        std::fprintf(notes, "%lld operations: %s (ready in %.1f s)\n", static_cast<long long>(n),
                     qPrintable(*path), double(timer.elapsed()) / 1000);
        std::fflush(notes);
        auto row = measurePortfolio(*path, n);
        if (!row) {
            std::fprintf(stderr, "measuring %lld operations: %s\n", static_cast<long long>(n),
                         qPrintable(row.error().message));
            return 1;
        }
        rows.push_back(*row);
        printKinds(notes, *row);
        if (tsv)
            printTsv(*row);
    }
    // With no sizes the table prints only its header, and the goals are skipped.
    if (!tsv) {
        printTable(rows);
        if (!rows.empty())
            printGoals(rows.back());
    }
    return 0;
}
