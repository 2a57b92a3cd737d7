/*
 * Builds benchmark portfolio files. writeOperations inserts seeded pseudo-random buy and sell
 * operations over 500 named shares between 1995 and 2024. It then writes one current value per
 * share, thirty year-end archive values per share, and the collected year keys. generatePortfolio
 * creates the file and writes it in one transaction. cachedPortfolio reuses a file named by
 * generator version and operation count, or builds it under a .part name and renames it.
 */
#include "generator.h"

#include "portfolio/records/portfoliofile.h"
#include "portfolio/records/schema.h"

#include "core/dates.h"
#include "db/database.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <array>
#include <random>
#include <vector>

namespace quotella::bench {

namespace {

using kit::Error;
using kit::Status;

// Bumped whenever the generated data changes, so that older cached files are not reused.
constexpr int kGeneratorVersion = 1;
constexpr int kShares = 500;

const std::array<const char*, 10> kKinds = {"Fondo Azionario",  "Fondo Obbligazionario",
                                            "Fondo Bilanciato", "Azioni",
                                            "Fondo Monetario",  "Etf",
                                            "Fondo Flessibile", "Obbligazioni",
                                            "Fondo Pensione",   "Certificato"};
const std::array<const char*, 10> kPlaces = {"Europa",   "Italia",    "America",  "Asia",
                                             "Globale",  "Emergenti", "Giappone", "Svizzera",
                                             "Germania", "Francia"};

// Names combine kind i % 10, place i / 10 % 10 and series i / 100 + 1, giving 500 distinct names:
// i = 123 gives Azioni America 2.
std::vector<QString> shareNames() {
    std::vector<QString> names;
    for (int i = 0; i < kShares; ++i)
        names.push_back(QStringLiteral("%1 %2 %3")
                            .arg(QLatin1String(kKinds[std::size_t(i % 10)]),
                                 QLatin1String(kPlaces[std::size_t(i / 10 % 10)]))
                            .arg(i / 100 + 1));
    return names;
}

void bindAmount(kit::db::Query& q, int index, std::int64_t raw, bool null) {
    if (null)
        q.bindNull(index);
    else
        q.bind(index, raw);
}

// Every value comes from one seeded generator in a fixed draw order, so changing any draw changes
// everything after it, including the archive values drawn after the operations.
Status writeOperations(kit::db::Database& db, std::int64_t operations) {
    auto prepared = db.query(QStringLiteral(
        "INSERT INTO TabellaAcquisti (Azione, Operazione, Data, Lordo, Spese, Netto, Quote, "
        "Valore) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"));
    if (!prepared)
        return prepared.error();
    kit::db::Query& insert = prepared.value();
    std::mt19937_64 random(20050815);
    const auto uniform = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    const std::vector<QString> names = shareNames();
    std::vector<QByteArray> utf8;
    for (const QString& n : names)
        utf8.push_back(n.toUtf8());
    // A tenth of the shares hold half of the operations, as a real portfolio's favourites do.
    const auto pickShare = [&] {
        // A coin flip picks one of the first 50 shares or any of the 500, so those 50 get about
        // 1/2 + 1/2 × 50/500 = 55% of operations.
        return std::size_t(uniform(0, 1) ? uniform(0, kShares / 10 - 1) : uniform(0, kShares - 1));
    };
    // Each share starts at a value of 50000 to 2000000 and carries its last value from one
    // operation to the next.
    std::vector<std::int64_t> value(kShares);
    for (std::int64_t& v : value)
        v = uniform(5, 200) * 10000;

    QSet<QString> years;
    const QDate first(1995, 1, 1);
    const std::int64_t days = first.daysTo(QDate(2024, 12, 31));
    for (std::int64_t i = 0; i < operations; ++i) {
        // Dates use the same even spread, 3-in-100 backdating and two-digit years before 2002 as
        // the ledger records.
        QDate date = first.addDays(i * days / operations);
        if (uniform(0, 99) < 3)
            date = date.addDays(-uniform(1, 60));
        if (date < first)
            date = first;
        const QString data =
            date.year() < 2002 ? kit::formatDateShort(date) : kit::formatDate(date);
        // The last two characters of each date's text are collected as year keys, with the set
        // dropping duplicates.
        years.insert(data.right(2));
        const std::size_t share = pickShare();
        // Values wander a little from one operation of a share to the next.
        value[share] = std::max<std::int64_t>(10000, value[share] + uniform(-2, 2) * 1000);
        const std::int64_t quotes = uniform(1, 500) * 1000;
        // Lordo = quotes × value / 10000, so 3000 quotes at 500000 give 150000.
        const std::int64_t lordo = quotes * value[share] / 10000;
        const std::int64_t spese = uniform(0, 20) * 10000;
        // About 3 in 10 operations are sales, whose net is lordo minus spese; purchases add spese
        // instead.
        const bool sale = uniform(0, 9) < 3;
        QByteArray name = utf8[share];
        // One operation in 100 stores the share name in upper case.
        if (uniform(0, 99) == 0)
            name = name.toUpper();
        insert.bind(1, QByteArrayView(name));
        insert.bind(2, QByteArrayView(sale ? "Vendita" : "Acquisto"));
        insert.bind(3, data);
        // Lordo and Spese are each Null once in 1000; Netto is still computed from the drawn
        // lordo.
        bindAmount(insert, 4, lordo, uniform(0, 999) == 0);
        bindAmount(insert, 5, spese, uniform(0, 999) == 0);
        bindAmount(insert, 6, sale ? lordo - spese : lordo + spese, false);
        bindAmount(insert, 7, quotes, false);
        bindAmount(insert, 8, value[share], false);
        if (Status s = insert.run(); !s)
            return s;
    }

    auto odierno = db.query(QStringLiteral(
        "INSERT INTO TabellaOdierno (Azioneodier, Dataodier, Valoreodier) VALUES (?1, ?2, ?3)"));
    auto archivio = db.query(
        QStringLiteral("INSERT INTO TabellaArchivio (Azione, Data, Valore) VALUES (?1, ?2, ?3)"));
    auto anni = db.query(QStringLiteral("INSERT INTO TabellaAnni (LAnni) VALUES (?1)"));
    // The three follow-up statements are prepared together, and any failure among them is reported
    // as one generic error.
    if (!odierno || !archivio || !anni)
        return Error{Error::Code::Generic, QStringLiteral("query")};
    for (int s = 0; s < kShares; ++s) {
        // Each share gets one current value, its final wandered value, under a fixed date.
        odierno.value().bind(1, names[std::size_t(s)]).bind(2, QStringLiteral("31/12/2024"));
        odierno.value().bind(3, value[std::size_t(s)]);
        if (Status st = odierno.value().run(); !st)
            return st;
        // Thirty year-end rows per share, 15000 in all, with values drawn anew rather than taken
        // from the operations.
        for (int year = 1995; year <= 2024; ++year) {
            archivio.value().bind(1, names[std::size_t(s)]);
            archivio.value().bind(2, kit::formatDate(QDate(year, 12, 31)));
            archivio.value().bind(3, uniform(5, 200) * 10000);
            if (Status st = archivio.value().run(); !st)
                return st;
        }
    }
    // Year keys are written in the set's iteration order, not in date order.
    for (const QString& year : std::as_const(years)) {
        if (Status st = anni.value().bind(1, year).run(); !st)
            return st;
    }
    return {};
}

} // namespace

Status generatePortfolio(const QString& path, std::int64_t operations) {
    auto created = createPortfolio(path, portfolioEngineKey(kDefaultPortfolioKey));
    if (!created)
        return created.error();
    std::unique_ptr<Portfolio> portfolio = std::move(created).value();
    // The Portfolio owns the database and stays alive until the transaction returns.
    return portfolio->db->transaction([&] { return writeOperations(*portfolio->db, operations); });
}

kit::Result<QString> cachedPortfolio(const QString& folder, std::int64_t operations) {
    if (!QDir().mkpath(folder))
        return Error{Error::Code::Io, QStringLiteral("Cartella non creata: ") + folder};
    const QString path = QDir(folder).filePath(
        QStringLiteral("quotella-bench-v%1-%2.mdb").arg(kGeneratorVersion).arg(operations));
    // An existing file is reused as is, without checking its contents.
    if (QFile::exists(path))
        return path;
    // Written under another name and renamed when complete, so that an interrupted run leaves
    // no half-made file to be reused.
    const QString partial = path + QStringLiteral(".part");
    QFile::remove(partial);
    if (Status s = generatePortfolio(partial, operations); !s) {
        QFile::remove(partial);
        return s.error();
    }
    if (!QFile::rename(partial, path))
        return Error{Error::Code::Io, QStringLiteral("Rinomina non riuscita: ") + path};
    return path;
}

} // namespace quotella::bench
