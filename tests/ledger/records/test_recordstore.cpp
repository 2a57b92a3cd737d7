/*
 * Tests that the in-memory copy of the records in ledger.records matches the file after every
 * write of the record API. This includes failed writes and writes inside an outer transaction.
 * RecordStore and TextPool also get unit tests on their own. The file is read with the test's own
 * scan and compared with the copy in table order. The copy's date order is compared with that of a
 * store freshly loaded from the file. A change or remove kills a slot, which stays readable until
 * dropDeadSlots drops it and starts a new generation.
 */
#include "support/ledgerbuilder.h"

#include "records/keytables.h"

#include <algorithm>

namespace spesario::testing {
namespace {

using kit::Currency;

// One record as the file and the copy hold it, for comparing the two.
struct Row {
    std::int64_t rowId;
    RecordFields fields;
    // The defaulted equality compares the row id and every field, Null and value alike.
    bool operator==(const Row&) const = default;
};

// This is the printer gtest uses in failure messages: a text in quotes, an amount as its raw
// integer, and Null spelt out.
std::ostream& operator<<(std::ostream& out, const Row& r) {
    const auto text = [](const std::optional<QString>& t) {
        return t ? "'" + t->toStdString() + "'" : std::string("Null");
    };
    const auto money = [](const std::optional<Currency>& c) {
        return c ? std::to_string(c->raw()) : std::string("Null");
    };
    const RecordFields& f = r.fields;
    return out << r.rowId << " " << text(f.data) << " " << text(f.categoria) << " "
               << text(f.articolo) << " " << text(f.descrizione) << " " << money(f.entrate) << " "
               << money(f.uscite);
}

// The records of the file in table order, read with SQL of the test's own.
std::vector<Row> fileRows(const Ledger& ledger) {
    std::vector<Row> rows;
    // Columns are requested in RecordFields order, so index i below is field i. A Null column
    // becomes an empty optional.
    const kit::Status s = ledger.db->scan(
        tables::TabellaGenerale,
        {"Data", "Categoria", "Articolo", "Descrizione", "Entrate", "Uscite"},
        [&](const kit::db::RowView& r) {
            const auto text = [&](int i) {
                return r.isNull(i) ? std::nullopt : std::optional<QString>(r.text(i));
            };
            const auto money = [&](int i) {
                return r.isNull(i) ? std::nullopt : std::optional<Currency>(r.currency(i));
            };
            rows.push_back({r.rowId(), {text(0), text(1), text(2), text(3), money(4), money(5)}});
            return true;
        });
    EXPECT_TRUE(s.ok());
    return rows;
}

// Collects the row id and fields of each slot, in the order given.
std::vector<Row> copyRows(const RecordStore& store, const std::vector<Slot>& order) {
    std::vector<Row> rows;
    for (Slot s : order)
        rows.push_back({store.rowId(s), store.fields(s)});
    return rows;
}

std::vector<std::int64_t> rowIds(const RecordStore& store, const std::vector<Slot>& order) {
    std::vector<std::int64_t> ids;
    for (Slot s : order)
        ids.push_back(store.rowId(s));
    return ids;
}

// The copy holds what the file holds, in table order, and its date order is the one a new load
// builds from the file.
void expectCopyIsTheFile(const Ledger& ledger) {
    const RecordStore& copy = ledger.records;
    ASSERT_TRUE(copy.loaded());
    EXPECT_EQ(copyRows(copy, copy.tableOrder()), fileRows(ledger));
    // A store loaded anew from the file gives the date order to expect. Comparing row ids rather
    // than slots lets the slot numbers differ.
    RecordStore fresh;
    ASSERT_TRUE(fresh.load(*ledger.db, 0).ok());
    EXPECT_EQ(rowIds(copy, copy.dateOrder()), rowIds(fresh, fresh.dateOrder()));
    // Table order lists only live slots.
    for (Slot s : copy.tableOrder())
        EXPECT_TRUE(copy.isLive(s));
}

TEST_F(LedgerTest, TheCopyFollowsEveryWriteOfTheRecordApi) {
    ASSERT_TRUE(ledger->records.loaded()) << "a new file has an empty copy";
    EXPECT_EQ(ledger->records.size(), 0u);

    // Three records are added, two on the same day, so the date order has a tie.
    const std::int64_t a = add("15/08/2005");
    const std::int64_t b = add("01/02/2004", "Auto");
    add("15/08/2005", "Luce");
    expectCopyIsTheFile(*ledger);

    // Modifica changes the date, category, description and entrate of a, which moves it in date
    // order.
    NormalisedRecord changed = record("10/10/2010", "Viaggi");
    changed.descrizione = "Treno";
    changed.entrate = Currency::fromRaw(12345);
    ASSERT_TRUE(Modifica(*ledger, a, changed).ok());
    expectCopyIsTheFile(*ledger);
    ASSERT_TRUE(deleteRecord(*ledger, b).ok());
    expectCopyIsTheFile(*ledger);
    EXPECT_EQ(ledger->records.size(), 2u);

    // Instalments live in another table: the copy of the records stays as it is.
    const std::vector<Row> before = copyRows(ledger->records, ledger->records.tableOrder());
    auto instalment = addInstalment(*ledger, record("15/01/2005", "Mutuo"));
    ASSERT_TRUE(instalment.ok());
    ASSERT_TRUE(changeInstalment(*ledger, *instalment, record("15/02/2005", "Mutuo")).ok());
    ASSERT_TRUE(deleteInstalment(*ledger, *instalment).ok());
    EXPECT_EQ(copyRows(ledger->records, ledger->records.tableOrder()), before);
    expectCopyIsTheFile(*ledger);
}

TEST_F(LedgerTest, AFailedWriteLeavesTheCopyAsItWas) {
    const std::int64_t kept = add("15/08/2005");
    const std::vector<Row> before = copyRows(ledger->records, ledger->records.tableOrder());
    // Checks the copy's rows, that no slot was killed, and that the copy and the file still agree.
    const auto unchanged = [&] {
        EXPECT_EQ(copyRows(ledger->records, ledger->records.tableOrder()), before);
        EXPECT_EQ(ledger->records.deadSlots(), 0u);
        expectCopyIsTheFile(*ledger);
    };

    // The key clean-up fails after the record itself was written: the file rolls back.
    exec(*ledger, "CREATE TEMP TRIGGER blocca BEFORE DELETE ON main.TabellaDate "
                  "BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    // Moving the only 15/08/2005 record to 2006 must delete the month key 08/05, which the trigger
    // refuses. Deleting the record fails the same way.
    EXPECT_FALSE(Modifica(*ledger, kept, record("01/01/2006")).ok());
    unchanged();
    EXPECT_FALSE(deleteRecord(*ledger, kept).ok());
    unchanged();
    exec(*ledger, "DROP TRIGGER blocca");

    exec(*ledger, "CREATE TEMP TRIGGER blocca BEFORE INSERT ON main.TabellaGenerale "
                  "BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    EXPECT_FALSE(AggiungiDato(*ledger, record("16/08/2005")).ok());
    unchanged();
    exec(*ledger, "DROP TRIGGER blocca");
    EXPECT_FALSE(Modifica(*ledger, 999, record("16/08/2005")).ok()) << "no such record";
    unchanged();
}

TEST_F(LedgerTest, WritesInsideAnOuterTransactionWaitForItsCommit) {
    const std::int64_t first = add("15/08/2005");
    const std::vector<Row> before = copyRows(ledger->records, ledger->records.tableOrder());

    // Rolled back: none of the writes reaches the copy.
    const kit::Status failed = ledger->db->transaction([&]() -> kit::Status {
        EXPECT_TRUE(AggiungiDato(*ledger, record("16/08/2005")).ok());
        EXPECT_TRUE(Modifica(*ledger, first, record("17/08/2005")).ok());
        EXPECT_EQ(copyRows(ledger->records, ledger->records.tableOrder()), before);
        return kit::Error{kit::Error::Code::Generic, QStringLiteral("annullata")};
    });
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(copyRows(ledger->records, ledger->records.tableOrder()), before);
    expectCopyIsTheFile(*ledger);

    // Committed: the copy changes once, after the commit.
    ASSERT_TRUE(ledger->db
                    ->transaction([&]() -> kit::Status {
                        if (auto added = AggiungiDato(*ledger, record("16/08/2005")); !added)
                            return added.error();
                        if (kit::Status s = deleteRecord(*ledger, first); !s)
                            return s;
                        // This is still the copy from before the transaction, holding one record,
                        // the first. After the commit it again holds one record, the new one,
                        // which expectCopyIsTheFile confirms.
                        EXPECT_EQ(ledger->records.size(), 1u);
                        return {};
                    })
                    .ok());
    EXPECT_EQ(ledger->records.size(), 1u);
    expectCopyIsTheFile(*ledger);
}

TEST_F(LedgerTest, LoadingReadsNullsOddTextsAndReportsProgress) {
    // i % 28 spreads 250 records over March 1 to 28. Day 1 gets i = 0, 28, ..., 224, which is 9
    // records.
    for (int i = 0; i < 250; ++i)
        add(QStringLiteral("%1/03/2005").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
    // These rows are one with a Null date and names and non-Latin text, one dated 'boh', and one
    // whose date holds a letter. All three are placed on day 0.
    exec(*ledger, "INSERT INTO TabellaGenerale (Categoria, Articolo, Descrizione, Entrate, Uscite, "
                  "Data) VALUES (NULL, NULL, 'çà€', NULL, 0, NULL), ('Casa', 'x', 'x', 0, NULL, "
                  "'boh')");
    exec(*ledger, "INSERT INTO TabellaGenerale (Categoria, Data) VALUES ('Casa', '1é/6/2005')");
    std::vector<int> steps;
    // Progress starts at 0, ends at 100, and rises with no value repeated.
    ASSERT_TRUE(loadRecords(*ledger, [&](int p) { steps.push_back(p); }).ok());
    expectCopyIsTheFile(*ledger);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), 0);
    EXPECT_EQ(steps.back(), 100);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_EQ(std::adjacent_find(steps.begin(), steps.end()), steps.end()) << "each step once";

    const RecordStore& copy = ledger->records;
    // The Null row is expected first in date order, ahead of every dated record.
    const Slot nullRow = copy.dateOrder()[0];
    EXPECT_FALSE(copy.fields(nullRow).data.has_value());
    EXPECT_FALSE(copy.fields(nullRow).categoria.has_value());
    EXPECT_FALSE(copy.fields(nullRow).articolo.has_value());
    EXPECT_EQ(copy.fields(nullRow).descrizione, QStringLiteral("çà€"));
    // The stored 0 reads back equal to a default Currency.
    EXPECT_EQ(copy.fields(nullRow).uscite, Currency());
    EXPECT_EQ(copy.slotsOfDay(0).size(), 3u) << "Null and two texts that are no dates";
    EXPECT_EQ(copy.slotsOfDay(std::int32_t(QDate(2005, 3, 1).toJulianDay())).size(), 9u);
    // Null counts as a category of its own.
    EXPECT_EQ(copy.categories().size(), 2u) << "Null and one name";
}

TEST(RecordStore, DeadSlotsStayReadableUntilTheyAreDropped) {
    RecordStore store;
    // setEmpty makes the store usable with no file behind it.
    store.setEmpty();
    const auto fields = [](const char* data, const char* descrizione) {
        return RecordFields{QString::fromLatin1(data),        QStringLiteral("Casa"), {},
                            QString::fromLatin1(descrizione), Currency::fromInt(1),   {}};
    };
    store.add(1, fields("10/01/2005", "a"));
    store.add(2, fields("05/01/2005", "b"));
    store.add(3, fields("boh", "c"));
    store.add(4, fields("05/01/2005", "d"));
    // The mark records the slots so far. change kills the old slot of row 2 and gives the row a
    // new one, and remove kills the slot of row 3.
    const RecordStore::Mark mark = store.mark();
    const Slot b = *store.liveSlot(2);
    store.change(2, fields("20/01/2005", "b2"));
    store.remove(3);

    EXPECT_FALSE(store.isLive(b));
    EXPECT_EQ(store.fields(b).descrizione, QStringLiteral("b"));
    EXPECT_EQ(store.killedSince(mark).size(), 2u);
    EXPECT_EQ(store.deadSlots(), 2u);
    // Row 2 keeps its table place after the change. In date order it moves last with 20/01, and
    // row 4's 05/01 comes first.
    EXPECT_EQ(rowIds(store, store.tableOrder()), (std::vector<std::int64_t>{1, 2, 4}));
    EXPECT_EQ(rowIds(store, store.dateOrder()), (std::vector<std::int64_t>{4, 1, 2}));
    // position counts from 1 in table order and is 0 for a row that is no longer live.
    EXPECT_EQ(store.position(4), 3);
    EXPECT_EQ(store.position(3), 0);
    // There are three live rows with three distinct date texts: 10/01, 20/01 and 05/01.
    EXPECT_EQ(store.distinctDataInTableOrder().size(), 3u);

    const std::vector<Row> live = copyRows(store, store.tableOrder());
    // With 2 dead slots, dropDeadSlots(3) drops none. Called without an argument it drops both and
    // keeps the live rows and their order.
    store.dropDeadSlots(3);
    EXPECT_EQ(store.deadSlots(), 2u) << "fewer dead slots than asked for";
    store.dropDeadSlots();
    EXPECT_EQ(store.deadSlots(), 0u);
    EXPECT_EQ(store.slotCount(), 3u);
    EXPECT_EQ(copyRows(store, store.tableOrder()), live);
    EXPECT_EQ(rowIds(store, store.dateOrder()), (std::vector<std::int64_t>{4, 1, 2}));
    // Dropping starts a new generation, so a mark taken before it sees no killed slots.
    EXPECT_TRUE(store.killedSince(mark).empty()) << "a mark of the former numbering";
    EXPECT_NE(store.mark().generation, mark.generation);

    // The range 06/01 to 31/01 covers rows 1 and 2; row 4, dated 05/01, falls before the start. An
    // invalid QDate ranks below every date. As an end it gives an empty range, and as a start it
    // takes in all three.
    const auto [from, to] = store.datedRange(QDate(2005, 1, 6), QDate(2005, 1, 31));
    EXPECT_EQ(to - from, 2u);
    const auto [none, nothing] = store.datedRange(QDate(2005, 1, 1), QDate());
    EXPECT_EQ(none, nothing) << "an invalid end is below every date";
    const auto [all, end] = store.datedRange(QDate(), QDate(2030, 1, 1));
    EXPECT_EQ(end - all, 3u) << "an invalid start is below every date";
}

TEST(TextPool, OneIdPerTextNullApartFromEmpty) {
    TextPool pool;
    // Null and the empty text get different ids, yet both count as blank. Null's text is a null
    // QString.
    EXPECT_EQ(pool.intern(std::optional<QString>()), TextPool::kNull);
    const TextId empty = pool.intern(QByteArrayView(""));
    EXPECT_NE(empty, TextPool::kNull);
    EXPECT_TRUE(pool.isBlank(empty));
    EXPECT_TRUE(pool.isBlank(TextPool::kNull));
    EXPECT_TRUE(pool.text(TextPool::kNull).isNull());
    EXPECT_FALSE(pool.text(empty).isNull());

    std::vector<TextId> ids;
    for (int i = 0; i < 5000; ++i)
        ids.push_back(pool.intern(QStringLiteral("Scontrino n. %1").arg(i)));
    for (int i = 0; i < 5000; i += 7) {
        const QString text = QStringLiteral("Scontrino n. %1").arg(i);
        EXPECT_EQ(pool.intern(text), ids[std::size_t(i)]);
        EXPECT_EQ(pool.find(text.toUtf8()), ids[std::size_t(i)]);
        EXPECT_EQ(pool.text(ids[std::size_t(i)]), text);
    }
    // 5000 new texts plus kNull and the empty text give a size of 5002, so kNull is counted.
    EXPECT_EQ(pool.size(), 5002u);
    EXPECT_EQ(pool.find("mai visto"), std::nullopt);
    // The same text given as a QString or as UTF-8 bytes interns to the same id.
    EXPECT_EQ(pool.intern(QStringLiteral("Città")), pool.intern(QByteArrayView("Città")));
}

} // namespace
} // namespace spesario::testing
