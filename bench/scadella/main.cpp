/*
 * Measures the reminder program's calendar-day entries on a cached database of 100000 entries. A
 * raw scan of both fields gives the baseline, and the lookup of one day and the reading of the
 * whole list are reported as ratios to it. measure opens the database, makes the indexes once,
 * then runs the three timed parts in order on the same connection. The side totals of those parts
 * are printed at the end, so every result is read. The figures come out either as a table with the
 * two goals or, with --tsv, as three tab-separated lines.
 */
#include "generator.h"

#include "records/entries.h"
#include "records/reminderfile.h"
#include "records/schema.h"

#include "db/database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace scadella::bench {
namespace {

// Fixed: this benchmark has no option for sizes.
constexpr std::int64_t kEntries = 100000;
// Goals are ratios to the raw scan: a day may take at most as long as the scan, and the list at
// most twice as long.
constexpr double kDayGoal = 1;
constexpr double kListGoal = 2;

// Median wall time of runs calls of work, in milliseconds; the first failure is returned.
kit::Result<double> medianMs(int runs, const std::function<kit::Status(int run)>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const kit::Status s = work(i);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (!s)
            return s.error();
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The baseline: one prepared SELECT of both fields of every entry in stored order, reading every
// value.
kit::Status rawScan(const kit::db::Database& db, std::uint64_t& checksum) {
    auto query = db.query(QStringLiteral("SELECT Data, Appunti FROM Calendario"));
    if (!query)
        return query.error();
    kit::db::Query& scan = query.value();
    kit::Result<bool> row = scan.next();
    for (; row.ok() && *row; row = scan.next()) {
        for (int c : {0, 1}) {
            const QByteArrayView text = scan.utf8(c);
            checksum += std::uint64_t(text.size()) + (text.isEmpty() ? 0 : std::uint8_t(text[0]));
        }
    }
    return row ? kit::Status{} : kit::Status{row.error()};
}

struct Figures {
    double raw = 0;
    double day = 0;
    double list = 0;
};

kit::Result<Figures> measure(const QString& path, std::FILE* notes) {
    auto opened = openReminderDb(path, reminderEngineKey(kDefaultReminderKey));
    if (!opened)
        return opened.error();
    ReminderDb& reminders = *opened.value();
    const kit::db::Database& db = *reminders.db;
    // As the program's start makes them, once.
    QElapsedTimer indexing;
    indexing.start();
    // Timed once, outside every median and before the scans, so the raw scan and the lookups all
    // run on the indexed database.
    if (kit::Status s = ensureCalendarIndexes(*reminders.db); !s)
        return s.error();
    std::fprintf(notes, "indexes ready in %.1f ms\n", double(indexing.nsecsElapsed()) / 1e6);

    Figures f;
    std::uint64_t checksum = 0;
    auto raw = medianMs(5, [&](int) { return rawScan(db, checksum); });
    if (!raw)
        return raw.error();
    f.raw = *raw;

    // A different day each run, as the user clicks through a month.
    std::size_t listed = 0;
    // Runs 0 to 30 ask for 1 June 2015 through 1 July 2015; listed sums the entries of all 31
    // days.
    auto day = medianMs(31, [&](int run) -> kit::Status {
        auto entries = dayEntries(db, QDate(2015, 6, 1).addDays(run));
        if (!entries)
            return entries.error();
        listed += entries->size();
        return {};
    });
    if (!day)
        return day.error();
    f.day = *day;

    // What "Elenco appunti" does: every entry read, ordered and handed to the list's model, and
    // the first screen of rows shown.
    EntryListModel model([&](std::int64_t rowId) { return entryText(db, rowId).valueOr({}); });
    std::size_t shown = 0;
    auto list = medianMs(5, [&](int) -> kit::Status {
        auto entries = calendarEntries(db);
        if (!entries)
            return entries.error();
        model.setEntries(std::move(entries).value());
        // Reading both columns of 40 rows stands for the first screen; shown accumulates over all
        // five runs.
        for (int row = 0; row < 40; ++row)
            shown += std::size_t(model.cellText(row, 0).size() + model.cellText(row, 1).size());
        return {};
    });
    if (!list)
        return list.error();
    f.list = *list;
    // rowCount is that of the entries set by the last run.
    std::fprintf(notes,
                 "%zu entries on 31 days, %d in the list, %zu characters shown (checksum %llu)\n",
                 listed, model.rowCount(), shown, static_cast<unsigned long long>(checksum));
    return f;
}

} // namespace
} // namespace scadella::bench

int main(int argc, char** argv) {
    using namespace scadella::bench;
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Speed of Scadella's calendar-day entries"));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("folder"),
        QStringLiteral("Where the generated database is kept between runs (default: a folder in "
                       "the temporary directory)."));
    const QCommandLineOption tsvOption(
        QStringLiteral("tsv"),
        QStringLiteral("Print one tab-separated line per figure instead of the table."));
    parser.addOption(tsvOption);
    parser.process(app);
    const bool tsv = parser.isSet(tsvOption);
    const QStringList positional = parser.positionalArguments();
    const QString folder = positional.isEmpty()
                               ? QDir::temp().filePath(QStringLiteral("scadella-bench"))
                               : positional.first();

    // With --tsv, stdout carries only the three figure lines; notes and errors go to stderr.
    std::FILE* notes = tsv ? stderr : stdout;
    auto path = cachedReminders(folder, kEntries);
    if (!path) {
        std::fprintf(stderr, "database: %s\n", qPrintable(path.error().message));
        return 1;
    }
    std::fprintf(notes, "%lld entries: %s\n", static_cast<long long>(kEntries), qPrintable(*path));
    auto figures = measure(*path, notes);
    if (!figures) {
        std::fprintf(stderr, "measuring: %s\n", qPrintable(figures.error().message));
        return 1;
    }
    const Figures& f = *figures;
    const long long n = kEntries;
    if (tsv) {
        std::printf("raw\t%lld\t%.3f\t1.0000\n", n, f.raw);
        std::printf("s_day\t%lld\t%.3f\t%.4f\n", n, f.day, f.day / f.raw);
        std::printf("s_list\t%lld\t%.3f\t%.4f\n", n, f.list, f.list / f.raw);
        return 0;
    }
    std::printf("\n%10s %9s %17s %17s\n", "entries", "raw ms", "a day", "the list");
    std::printf("%10lld %9.2f %8.3f (%6.3fx) %8.2f (%6.3fx)\n", n, f.raw, f.day, f.day / f.raw,
                f.list, f.list / f.raw);
    std::printf("\nGoals: a day %.3fx <= %gx %s, the list %.3fx <= %gx %s\n", f.day / f.raw,
                kDayGoal, f.day / f.raw <= kDayGoal ? "met" : "MISSED", f.list / f.raw, kListGoal,
                f.list / f.raw <= kListGoal ? "met" : "MISSED");
    return 0;
}
