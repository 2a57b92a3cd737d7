/*
 * Tests copying records and catalogue entries into another ledger, and keeping the shopping
 * catalogue and archive inside one ledger. copyRecords writes each record together with the
 * category, article and date keys it needs, and matches articles either exactly or ignoring case.
 * A failing write must leave the target file unchanged, and an older target is upgraded in the
 * same transaction. The catalogue tests cover how names are normalised, how duplicates are refused
 * and how the archive is replaced.
 */
#include "records/catalogue.h"
#include "records/copyrecords.h"

#include "support/ledgerbuilder.h"

namespace spesario::testing {
namespace {

// The records have a description of "x", a Null Entrate and a raw Uscite, so a copy can be checked
// by its stored values.
RecordFields fields(const char* data, const char* categoria, const char* articolo,
                    std::int64_t uscite) {
    return {QString::fromLatin1(data),
            QString::fromLatin1(categoria),
            QString::fromLatin1(articolo),
            QStringLiteral("x"),
            kit::Currency(),
            kit::Currency::fromRaw(uscite)};
}

// A target ledger beside the test's own, with a category Casa and an article Pane.
class CopyTest : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // The target is a separate file in the same temporary folder, so a test can close it and
        // compare its bytes.
        auto made = createLedger(dirPath("altro.mdb"), testKey());
        ASSERT_TRUE(made.ok());
        target = std::move(made).value();
        addTyped(*target, {"01/01/2004", "Casa", "Pane", "", "", "1"});
    }
    std::unique_ptr<Ledger> target;
};

TEST_F(CopyTest, RecordsCarryStoredValuesNamesAndKeysOnce) {
    const RecordFields rows[] = {fields("15/08/2005", "CASA", "pane", 12345),
                                 fields("20/08/2005", "Auto", "Benzina", 500000),
                                 fields("03/11/1999", "Auto", "Benzina", 1)};
    // Each way of matching gets its own new ledger, so the names added by one run do not affect
    // the other.
    for (ArticleMatch match : {ArticleMatch::Exact, ArticleMatch::IgnoringCase}) {
        SCOPED_TRACE(int(match));
        auto made =
            createLedger(dirPath(match == ArticleMatch::Exact ? "a.mdb" : "b.mdb"), testKey());
        ASSERT_TRUE(made.ok());
        Ledger& t = *made.value();
        addTyped(t, {"01/01/2004", "Casa", "Pane", "", "", "1"});
        auto copied = copyRecords(t, rows, match);
        ASSERT_TRUE(copied.ok()) << copied.error().message.toStdString();
        EXPECT_EQ(*copied, 3);
        // The row ids above 1 are the copied records, since rowid 1 is the one the target already
        // had. Category and Uscite are stored exactly as given, in "CASA"'s letter case and at the
        // raw amount.
        EXPECT_EQ(
            query(t, "SELECT Data, Categoria, Uscite FROM TabellaGenerale WHERE rowid > 1"),
            QStringList({"15/08/2005 CASA 12345", "20/08/2005 Auto 500000", "03/11/1999 Auto 1"}));
        // Categories are matched ignoring case, so "CASA" adds no new category. Articles follow
        // the chosen match, so only the exact run adds "pane".
        EXPECT_EQ(categoryNames(t).value(), QStringList({"Casa", "Auto"}));
        EXPECT_EQ(articleNames(t).value(), match == ArticleMatch::Exact
                                               ? QStringList({"Pane", "pane", "Benzina"})
                                               : QStringList({"Pane", "Benzina"}));
        // Each date adds one key per table: month and year, year, quarter and half-year. Each key
        // is added once, alongside the target's own record.
        EXPECT_EQ(column(t, tables::TabellaDate, "LDate"),
                  QStringList({"01/04", "08/05", "11/99"}));
        EXPECT_EQ(column(t, tables::TabellaAnni, "LAnni"), QStringList({"04", "05", "99"}));
        EXPECT_EQ(column(t, tables::TabellaTrimestre, "Trimestre"),
                  QStringList({"1 tri 04", "3 tri 05", "4 tri 99"}));
        EXPECT_EQ(column(t, tables::TabellaSemestre, "Semestre"),
                  QStringList({"1 sem 04", "2 sem 05", "2 sem 99"}));
    }
}

TEST_F(CopyTest, AWriteFailingHalfWayLeavesTheTargetAsItWas) {
    // The target is closed before the snapshot, so its contents are read from the file as a closed
    // ledger.
    target.reset();
    const QStringList before = contents(dirPath("altro.mdb"));
    auto reopened = openLedger(dirPath("altro.mdb"), testKey());
    ASSERT_TRUE(reopened.ok());
    target = std::move(reopened).value();
    // The second record is refused, after the first one and its names and keys were written.
    exec(*target, "CREATE TEMP TRIGGER blocca BEFORE INSERT ON main.TabellaGenerale "
                  "WHEN NEW.Data = '20/08/2005' BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    const RecordFields rows[] = {fields("15/08/2005", "Nuova", "Nuovo", 1),
                                 fields("20/08/2005", "Auto", "Benzina", 2)};
    EXPECT_FALSE(copyRecords(*target, rows, ArticleMatch::Exact).ok());
    // After the refusal, only the target's original record is counted, so the first copied record
    // was rolled back too.
    EXPECT_EQ(target->generale->recordCount(), 1);
    target.reset();
    EXPECT_EQ(contents(dirPath("altro.mdb")), before);
}

TEST_F(CopyTest, AnOlderTargetIsUpgradedInTheSameTransaction) {
    const QString older = dirPath("vecchio.mdb");
    writeOlderLedger(older, {"10/02/03"});
    auto opened = openLedger(older, testKey());
    ASSERT_TRUE(opened.ok());
    ASSERT_TRUE(needsUpgrade(*opened.value()));
    const RecordFields rows[] = {fields("15/08/2005", "Casa", "Pane", 1)};
    ASSERT_TRUE(copyRecords(*opened.value(), rows, ArticleMatch::Exact).ok());
    EXPECT_FALSE(needsUpgrade(*opened.value()));
    // The quarter key of the old record is there too, so the upgrade has filled the new table from
    // the existing records as well as adding the copied one.
    EXPECT_EQ(column(*opened.value(), tables::TabellaTrimestre, "Trimestre"),
              QStringList({"1 tri 03", "3 tri 05"}));
}

TEST_F(LedgerTest, CatalogueEntriesAreStoredOnceInTheLedgersCategory) {
    addTyped(*ledger, {"01/01/2005", "Alimentari", "", "", "", "1"});
    // The category is trimmed and matched ignoring case to the existing "Alimentari", and the
    // article is stored capitalised. Since the category already existed, categoryAdded stays
    // false.
    auto pane = addCatalogueEntry(*ledger, " alimentari ", "pane");
    ASSERT_TRUE(pane.ok());
    EXPECT_EQ(pane->outcome, StoredEntry::Outcome::Added);
    EXPECT_EQ(pane->categoria, "Alimentari");
    EXPECT_EQ(pane->acquisti, "Pane");
    EXPECT_FALSE(pane->categoryAdded);

    // Duplicates are checked ignoring case. An empty category or a blank article is reported as
    // Invalid instead of as a failure.
    EXPECT_EQ(addCatalogueEntry(*ledger, "Alimentari", "PANE")->outcome,
              StoredEntry::Outcome::Duplicate);
    EXPECT_EQ(addCatalogueEntry(*ledger, "", "Sale")->outcome, StoredEntry::Outcome::Invalid);
    EXPECT_EQ(addCatalogueEntry(*ledger, "Casa", "  ")->outcome, StoredEntry::Outcome::Invalid);

    auto sapone = addCatalogueEntry(*ledger, "casa", "sapone");
    ASSERT_TRUE(sapone.ok());
    EXPECT_TRUE(sapone->categoryAdded);
    EXPECT_EQ(categoryNames(*ledger).value(), QStringList({"Alimentari", "Casa"}));
    EXPECT_EQ(catalogueEntriesOf(*ledger, "Casa").value(), QStringList{"Sapone"});
    EXPECT_EQ(catalogueEntries(*ledger).value(), QStringList({"Pane", "Sapone"}));

    ASSERT_TRUE(addCatalogueEntry(*ledger, "Alimentari", "Sale").ok());
    // A second identical row is inserted directly and the table is refreshed, so the delete finds
    // both rows and reports 2.
    exec(*ledger, "INSERT INTO TabellaScadella VALUES ('Alimentari', 'Pane')");
    ledger->scadella->refresh();
    EXPECT_EQ(*deleteCatalogueEntry(*ledger, "Alimentari", "Pane"), 2);
    EXPECT_EQ(catalogueEntriesOf(*ledger, "Alimentari").value(), QStringList{"Sale"});
}

TEST_F(LedgerTest, SavingTheArchiveReplacesItAndRecallReadsItInOrder) {
    const std::vector<CatalogueEntry> first{
        {"Casa", "Sapone"}, {"Alimentari", "Pane"}, {"Generale", "Sale"}};
    ASSERT_TRUE(saveShoppingArchive(*ledger, first).ok());
    EXPECT_EQ(shoppingArchive(*ledger).value(), first);
    const std::vector<CatalogueEntry> second{{"Auto", "Olio"}};
    // Saving replaces the whole archive instead of adding to it, so one row is left.
    ASSERT_TRUE(saveShoppingArchive(*ledger, second).ok());
    EXPECT_EQ(shoppingArchive(*ledger).value(), second);
    EXPECT_EQ(ledger->lista->recordCount(), 1);

    // A save that fails half-way keeps the archive it had.
    exec(*ledger, "CREATE TEMP TRIGGER blocca BEFORE INSERT ON main.TabellaLista "
                  "WHEN NEW.Articolo = 'Sale' BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    // The trigger refuses the third entry of the first list, and the earlier archive stays
    // readable afterwards.
    EXPECT_FALSE(saveShoppingArchive(*ledger, first).ok());
    EXPECT_EQ(shoppingArchive(*ledger).value(), second);
}

TEST_F(CopyTest, CatalogueCopiesAddWhatTheTargetLacksOnlyOnce) {
    ASSERT_TRUE(addCatalogueEntry(*target, "Casa", "Sapone").ok());
    const std::vector<CatalogueEntry> entries{
        {"CASA", "sapone"}, {"Casa", "Detersivo"}, {"Auto", "Olio"}};
    // The first entry matches the target's existing Casa and Sapone ignoring case, so only two are
    // added. Running the same copy again adds nothing.
    EXPECT_EQ(*copyCatalogue(*target, entries), 2);
    EXPECT_EQ(*copyCatalogue(*target, entries), 0);
    EXPECT_EQ(catalogueEntries(*target).value(), QStringList({"Sapone", "Detersivo", "Olio"}));
    EXPECT_EQ(categoryNames(*target).value(), QStringList({"Casa", "Auto"}));
}

} // namespace
} // namespace spesario::testing
