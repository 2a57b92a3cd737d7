/*
 * Builds benchmark ledgers. writeRecords fills TabellaGenerale with a seeded pseudo-random stream
 * of records spread from 1995 to 2024, collecting their period keys as it goes, and then fills the
 * category, article and period-key list tables. generateLedger creates the ledger file and runs
 * writeRecords inside one transaction of its database. cachedLedger names the file by generator
 * version and record count and reuses it when present. Otherwise it generates the file under a
 * temporary name and renames it when done.
 */
#include "generator.h"

#include "records/ledgerfile.h"
#include "records/periodkeys.h"
#include "records/schema.h"

#include "core/dates.h"
#include "db/database.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <array>
#include <random>
#include <vector>

namespace spesario::bench {

namespace {

using kit::Error;
using kit::Status;

// Bumped whenever the generated data changes, so that older cached files are not reused.
constexpr int kGeneratorVersion = 1;

// Indices 18 and 19, Stipendio and Entrate varie, are the income categories: writeRecords treats
// any category index of 18 or above as income.
const std::array<const char*, 20> kCategories = {
    "Alimentari",    "Casa",        "Auto",         "Bollette",      "Salute",
    "Abbigliamento", "Svago",       "Viaggi",       "Istruzione",    "Regali",
    "Animali",       "Tasse",       "Banca",        "Assicurazioni", "Telefono",
    "Sport",         "Arredamento", "Manutenzione", "Stipendio",     "Entrate varie"};
// Share of the records in each category, in per mille, in the order above.
const std::array<int, 20> kCategoryWeights = {300, 120, 90, 80, 50, 40, 40, 20, 15, 15,
                                              15,  20,  15, 15, 20, 10, 10, 15, 90, 30};

// Thirty nouns times ten qualities give the 300 article names, built noun by noun, so article
// index = noun × 10 + quality.
const std::array<const char*, 30> kNouns = {
    "Pane",   "Latte",   "Frutta",   "Verdura",  "Carne",   "Pesce",      "Benzina", "Gasolio",
    "Luce",   "Gas",     "Acqua",    "Affitto",  "Farmaci", "Visita",     "Scarpe",  "Giacca",
    "Cinema", "Libri",   "Albergo",  "Treno",    "Corso",   "Dono",       "Mangime", "Imposta",
    "Conto",  "Polizza", "Ricarica", "Palestra", "Mobile",  "Riparazione"};
const std::array<const char*, 10> kQualities = {"ordinario", "mensile", "annuale", "extra",
                                                "urgente",   "piccolo", "grande",  "usato",
                                                "nuovo",     "scontato"};

// Sixteen starts times twenty-five ends give 400 description phrases.
const std::array<const char*, 16> kPhraseStarts = {
    "Spesa", "Pagamento", "Acquisto", "Rata",   "Saldo", "Acconto",  "Rimborso", "Bolletta",
    "Quota", "Ricevuta",  "Fattura",  "Ordine", "Conto", "Bonifico", "Contanti", "Carta"};
const std::array<const char*, 25> kPhraseEnds = {
    "settimanale", "del mese",      "di fine anno", "al mercato",  "in centro",
    "online",      "di famiglia",   "per la casa",  "per i bimbi", "di gennaio",
    "di febbraio", "di marzo",      "di aprile",    "di maggio",   "di giugno",
    "di luglio",   "di agosto",     "di settembre", "di ottobre",  "di novembre",
    "di dicembre", "straordinaria", "ridotta",      "anticipata",  "posticipata"};

// Binds an optional text: nullopt stores Null.
void bindText(kit::db::Query& insert, int index, const std::optional<QByteArray>& value) {
    if (value)
        insert.bind(index, QByteArrayView(*value));
    else
        insert.bindNull(index);
}

// Keys in order of first appearance, each once.
class KeyList {
public:
    // Skips empty keys and keys already added, so each list table gets each key once, in the order
    // the records first produced it.
    void add(const QString& key) {
        if (!key.isEmpty() && !m_seen.contains(key)) {
            m_seen.insert(key);
            m_keys << key;
        }
    }
    const QStringList& keys() const { return m_keys; }

private:
    // m_seen answers membership; m_keys keeps the insertion order that the set does not.
    QSet<QString> m_seen;
    QStringList m_keys;
};

// Reuses one prepared statement, binding ?1 and running it once per value; returns the first
// failing status, and an empty list inserts nothing and succeeds.
Status insertAll(kit::db::Database& db, const char* sql, const QStringList& values) {
    auto insert = db.query(QString::fromLatin1(sql));
    if (!insert)
        return insert.error();
    for (const QString& v : values) {
        if (Status s = insert.value().bind(1, v).run(); !s)
            return s;
    }
    return {};
}

// Period keys gathered while writing records, written to their list tables afterwards.
struct Generated {
    KeyList months, years, quarters, semesters;
};

// Every value comes from one seeded generator drawn in a fixed order, so changing the order or
// number of draws changes every later record and needs kGeneratorVersion bumped.
Status writeRecords(kit::db::Database& db, std::int64_t records, Generated& keys) {
    auto prepared = db.query(QStringLiteral("INSERT INTO TabellaGenerale "
                                            "(Categoria, Articolo, Descrizione, Entrate, Uscite, "
                                            "Data) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
    if (!prepared)
        return prepared.error();
    kit::db::Query& insert = prepared.value();

    std::mt19937_64 random(20050815);
    const auto uniform = [&](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    // discrete_distribution divides each weight by the sum of all weights, so the weights only set
    // relative shares.
    std::discrete_distribution<int> pickCategory(kCategoryWeights.begin(), kCategoryWeights.end());
    std::vector<QByteArray> categories;
    for (const char* c : kCategories)
        categories.emplace_back(c);
    std::vector<QByteArray> articles;
    for (const char* noun : kNouns) {
        for (const char* quality : kQualities)
            articles.emplace_back(QByteArray(noun) + ' ' + quality);
    }
    std::vector<QByteArray> phrases;
    for (const char* start : kPhraseStarts) {
        for (const char* end : kPhraseEnds)
            phrases.emplace_back(QByteArray(start) + ' ' + end);
    }

    const QDate first(1995, 1, 1);
    // 10957 days, so i × days / records spreads records evenly and in date order; with 10000
    // records, record 5000 lands 5478 days after the first.
    const std::int64_t days = first.daysTo(QDate(2024, 12, 31));
    for (std::int64_t i = 0; i < records; ++i) {
        // Mostly entered day by day; now and then a record is entered weeks late.
        QDate date = first.addDays(i * days / records);
        // About 3 in 100 records move back 1 to 60 days; the clamp below keeps early ones from
        // falling before 1995.
        if (uniform(0, 99) < 3)
            date = date.addDays(-uniform(1, 60));
        if (date < first)
            date = first;
        // Older ledgers were written with two-digit years.
        const QString data =
            date.year() < 2002 ? kit::formatDateShort(date) : kit::formatDate(date);
        if (const std::optional<PeriodKeys> k = periodKeys(data)) {
            keys.months.add(k->month);
            keys.years.add(k->year);
            keys.quarters.add(k->quarter);
            keys.semesters.add(k->semester);
        }

        const int category = pickCategory(random);
        // Twenty categories times fifteen articles cover the 300 articles exactly: category 19
        // uses articles 285 to 299.
        const bool income = category >= 18;
        // Fifteen articles per category, so that names repeat as in a real ledger.
        const std::size_t article = std::size_t(category) * 15 + std::size_t(uniform(0, 14));
        std::optional<QByteArray> descrizione;
        const std::int64_t kind = uniform(0, 999);
        // Of the 1000 values of kind, 0–349 give the placeholder x, 350–849 a phrase, 850–998 a
        // receipt number, and only 999 leaves descrizione empty, stored as Null.
        if (kind < 350)
            descrizione = QByteArray("x");
        else if (kind < 850)
            descrizione = phrases[std::size_t(uniform(0, std::int64_t(phrases.size()) - 1))];
        else if (kind < 999)
            descrizione = "Scontrino n. " + QByteArray::number(uniform(1, 999999));
        // Incomes draw 80000 to 300000; expenses draw from 100 up to 10000 in 8 of 10 cases and up
        // to 150000 otherwise, the inner draw picking the ceiling first.
        const std::int64_t cents =
            income ? uniform(80000, 300000) : uniform(100, uniform(0, 9) < 8 ? 10000 : 150000);
        // The drawn amount, scaled by 100, goes only to the column of the record's side; the other
        // side stores 0.
        const std::int64_t entrate = income ? cents * 100 : 0;
        const std::int64_t uscite = income ? 0 : cents * 100;
        // Each amount column is independently Null about once in 500 records, even on its record's
        // own side.
        const bool nullEntrate = uniform(0, 499) == 0;
        const bool nullUscite = uniform(0, 499) == 0;

        bindText(insert, 1, categories[std::size_t(category)]);
        bindText(insert, 2, articles[article]);
        bindText(insert, 3, descrizione);
        if (nullEntrate)
            insert.bindNull(4);
        else
            insert.bind(4, entrate);
        if (nullUscite)
            insert.bindNull(5);
        else
            insert.bind(5, uscite);
        bindText(insert, 6, data.toUtf8());
        if (Status s = insert.run(); !s)
            return s;
    }

    // Every category and all 300 articles are listed, including articles no record drew.
    QStringList categoryNames;
    for (const QByteArray& c : categories)
        categoryNames << QString::fromUtf8(c);
    QStringList articleNames;
    for (const QByteArray& a : articles)
        articleNames << QString::fromUtf8(a);
    // Each list insert runs only while the previous one succeeded; the first failure is returned.
    Status s =
        insertAll(db, "INSERT INTO TabellaCategorie (LCategorie) VALUES (?1)", categoryNames);
    if (s)
        s = insertAll(db, "INSERT INTO TabellaArticoli (LArticoli) VALUES (?1)", articleNames);
    if (s)
        s = insertAll(db, "INSERT INTO TabellaDate (LDate) VALUES (?1)", keys.months.keys());
    if (s)
        s = insertAll(db, "INSERT INTO TabellaAnni (LAnni) VALUES (?1)", keys.years.keys());
    if (s)
        s = insertAll(db, "INSERT INTO TabellaTrimestre (Trimestre) VALUES (?1)",
                      keys.quarters.keys());
    if (s)
        s = insertAll(db, "INSERT INTO TabellaSemestre (Semestre) VALUES (?1)",
                      keys.semesters.keys());
    return s;
}

} // namespace

// The Ledger from createLedger owns the database the transaction runs on and lives until the
// transaction returns.
Status generateLedger(const QString& path, std::int64_t records) {
    auto created = createLedger(path, ledgerEngineKey(kDefaultLedgerKey));
    if (!created)
        return created.error();
    std::unique_ptr<Ledger> ledger = std::move(created).value();
    Generated keys;
    return ledger->db->transaction([&] { return writeRecords(*ledger->db, records, keys); });
}

kit::Result<QString> cachedLedger(const QString& folder, std::int64_t records) {
    if (!QDir().mkpath(folder))
        return Error{Error::Code::Io, QStringLiteral("Cartella non creata: ") + folder};
    // With version 1 and 10000 records the name is spesario-bench-v1-10000.mdb.
    const QString path = QDir(folder).filePath(
        QStringLiteral("spesario-bench-v%1-%2.mdb").arg(kGeneratorVersion).arg(records));
    // An existing file is returned as is, without checking its contents.
    if (QFile::exists(path))
        return path;
    // Written under another name and renamed when complete, so that an interrupted run leaves
    // no half-made file to be reused.
    const QString partial = path + QStringLiteral(".part");
    // Clears a .part left by an earlier interrupted run, since generateLedger writes a new file.
    QFile::remove(partial);
    if (Status s = generateLedger(partial, records); !s) {
        // A failed generation leaves no partial file behind.
        QFile::remove(partial);
        return s.error();
    }
    if (!QFile::rename(partial, path))
        return Error{Error::Code::Io, QStringLiteral("Rinomina non riuscita: ") + path};
    return path;
}

} // namespace spesario::bench
