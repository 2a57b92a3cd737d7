/*
 * Tests for writing records through AggiungiDato, Modifica and deleteRecord, and instalments
 * through their own calls. Each test checks the main table, the name lists and the four period key
 * tables together. Adding lists the names flagged new and adds any missing month, year, quarter
 * and semester key. Deleting or changing a record drops only the keys that no remaining record
 * still yields. Failing writes are forced with temporary SQL triggers, and the tests expect the
 * names, keys and record to come back as they were.
 */
#include "support/ledgerbuilder.h"

namespace spesario::testing {
namespace {

// Holds the contents of the month, year, quarter and semester key tables, each in table order.
struct KeyTables {
    QStringList months, years, quarters, semesters;
};

KeyTables keysOf(const Ledger& ledger) {
    return {column(ledger, tables::TabellaDate, "LDate"),
            column(ledger, tables::TabellaAnni, "LAnni"),
            column(ledger, tables::TabellaTrimestre, "Trimestre"),
            column(ledger, tables::TabellaSemestre, "Semestre")};
}

TEST_F(LedgerTest, AggiungiDatoStoresTheRecordItsNamesAndItsKeys) {
    auto normalised =
        normaliseRecord({"spesa casa", "", "", "", "12,5", "15/08/05"}, *ledger, QDate(2006, 1, 1));
    ASSERT_TRUE(normalised.ok());
    // Returns the new row id, which becomes the current row of the main table.
    auto added = AggiungiDato(*ledger, *normalised);
    ASSERT_TRUE(added.ok()) << added.error().message.toStdString();

    kit::db::Table& generale = *ledger->generale;
    EXPECT_EQ(generale.recordCount(), 1);
    EXPECT_EQ(generale.currentRowId(), *added);
    EXPECT_EQ(generale.field("Categoria").textOr(), "Spesa casa");
    EXPECT_EQ(generale.field("Articolo").textOr(), "x");
    EXPECT_EQ(generale.field("Descrizione").textOr(), "x");
    // An empty entrate box is stored as a default Currency.
    EXPECT_EQ(generale.field("Entrate").currency(), kit::Currency());
    EXPECT_EQ(generale.field("Uscite").currency(), kit::Currency::fromRaw(125000));
    EXPECT_EQ(generale.field("Data").textOr(), "15/08/2005");
    EXPECT_EQ(categoryNames(*ledger).value(), QStringList{"Spesa casa"});
    EXPECT_EQ(articleNames(*ledger).value(), QStringList{"x"});

    const KeyTables keys = keysOf(*ledger);
    EXPECT_EQ(keys.months, QStringList{"08/05"});
    EXPECT_EQ(keys.years, QStringList{"05"});
    EXPECT_EQ(keys.quarters, QStringList{"3 tri 05"});
    EXPECT_EQ(keys.semesters, QStringList{"2 sem 05"});

    // The same names typed again in another case and a date of the same months add nothing.
    auto second =
        normaliseRecord({"SPESA CASA", "X", "", "1", "", "20/09/2005"}, *ledger, QDate(2006, 1, 1));
    ASSERT_TRUE(second.ok());
    EXPECT_FALSE(second->newCategory);
    EXPECT_FALSE(second->newArticle);
    ASSERT_TRUE(AggiungiDato(*ledger, *second).ok());
    EXPECT_EQ(categoryNames(*ledger).value(), QStringList{"Spesa casa"});
    EXPECT_EQ(articleNames(*ledger).value(), QStringList{"x"});
    const KeyTables after = keysOf(*ledger);
    // 20/09/2005 adds only the month 09/05. September shares the year, the third quarter (07 to
    // 09) and the second semester with August.
    EXPECT_EQ(after.months, QStringList({"08/05", "09/05"}));
    EXPECT_EQ(after.years, QStringList{"05"});
    EXPECT_EQ(after.quarters, QStringList{"3 tri 05"});
    EXPECT_EQ(after.semesters, QStringList{"2 sem 05"});
    EXPECT_EQ(ledger->generale->recordCount(), 2);
    // Positions count from 1 in table order.
    EXPECT_EQ(*recordPosition(*ledger, ledger->generale->currentRowId()), 2);
}

struct DeleteCase {
    const char* name;
    QStringList others; // records that stay; a null text is a record with Null Data
    KeyTables left;
};

TEST(DeleteRecord, RemovesTheKeysNoRemainingRecordHas) {
    const QString march = "15/03/2005";
    // Each case starts from a new file, adds the records that stay, then adds and deletes one
    // record of 15/03/2005. May shares only the first semester with March, so the first quarter
    // goes. October shares only the year. March 2006 shares nothing, so year 05 goes too. The test
    // expects a staying record with Null Data to keep every key of March.
    const DeleteCase cases[] = {
        {"alone", {}, {{}, {}, {}, {}}},
        {"january stays", {"10/01/2005"}, {{"01/05"}, {"05"}, {"1 tri 05"}, {"1 sem 05"}}},
        {"may stays", {"10/05/2005"}, {{"05/05"}, {"05"}, {"2 tri 05"}, {"1 sem 05"}}},
        {"october stays", {"10/10/2005"}, {{"10/05"}, {"05"}, {"4 tri 05"}, {"2 sem 05"}}},
        {"march 2006 stays", {"10/03/2006"}, {{"03/06"}, {"06"}, {"1 tri 06"}, {"1 sem 06"}}},
        {"march in short form stays",
         {"01/03/05"},
         {{"03/05"}, {"05"}, {"1 tri 05"}, {"1 sem 05"}}},
        {"unreadable date stays", {QString()}, {{"03/05"}, {"05"}, {"1 tri 05"}, {"1 sem 05"}}},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        auto created = createLedger(dir.filePath("conti.db"), testKey());
        ASSERT_TRUE(created.ok());
        Ledger& ledger = *created.value();
        for (const QString& data : c.others) {
            // The Null Data record is written with plain SQL so that Data stays Null.
            if (data.isNull())
                exec(ledger, "INSERT INTO TabellaGenerale (Categoria) VALUES ('Casa')");
            else
                ASSERT_TRUE(AggiungiDato(ledger, record(data)).ok());
        }
        ledger.refreshAll();
        auto target = AggiungiDato(ledger, record(march));
        ASSERT_TRUE(target.ok());

        ASSERT_TRUE(deleteRecord(ledger, *target).ok());
        EXPECT_EQ(ledger.generale->recordCount(), c.others.size());
        const KeyTables keys = keysOf(ledger);
        EXPECT_EQ(keys.months, c.left.months);
        EXPECT_EQ(keys.years, c.left.years);
        EXPECT_EQ(keys.quarters, c.left.quarters);
        EXPECT_EQ(keys.semesters, c.left.semesters);
        // The key tables' own row counts must match the lists read by SQL.
        EXPECT_EQ(ledger.date->recordCount(), c.left.months.size());
        EXPECT_EQ(ledger.trimestre->recordCount(), c.left.quarters.size());
        // The main table is at its end only once no record is left.
        EXPECT_EQ(ledger.generale->eof(), c.others.isEmpty());
    }
}

TEST_F(LedgerTest, DeletingLeavesTheFirstRecordCurrent) {
    const std::int64_t first = add("01/01/2005");
    const std::int64_t second = add("02/01/2005");
    const std::int64_t third = add("03/01/2005");
    // After a delete the first record becomes current and positions close up, so the third record
    // is now at position 2. A second delete of the same row id fails and changes nothing.
    ASSERT_TRUE(deleteRecord(*ledger, second).ok());
    EXPECT_EQ(ledger->generale->currentRowId(), first);
    EXPECT_EQ(*recordPosition(*ledger, third), 2);
    EXPECT_FALSE(deleteRecord(*ledger, second).ok());
    EXPECT_EQ(ledger->generale->recordCount(), 2);
}

TEST_F(LedgerTest, ModificaChangesInPlaceAndDropsKeysTheOldDateLeftUnused) {
    const std::int64_t kept = add("10/01/2005");
    const std::int64_t changed = add("15/03/2005");
    // The category is flagged new, so Modifica lists it. The records added above list no category,
    // so Viaggi is the only name.
    NormalisedRecord edit = record("15/07/2006", "Viaggi");
    edit.newCategory = true;
    ASSERT_TRUE(Modifica(*ledger, changed, edit).ok());

    EXPECT_EQ(ledger->generale->recordCount(), 2);
    EXPECT_EQ(ledger->generale->currentRowId(), changed);
    EXPECT_EQ(ledger->generale->field("Data").textOr(), "15/07/2006");
    EXPECT_EQ(ledger->generale->field("Categoria").textOr(), "Viaggi");
    EXPECT_EQ(categoryNames(*ledger).value(), QStringList{"Viaggi"});
    const KeyTables keys = keysOf(*ledger);
    // March goes; the quarter, semester and year stay for the January record.
    EXPECT_EQ(keys.months, QStringList({"01/05", "07/06"}));
    EXPECT_EQ(keys.years, QStringList({"05", "06"}));
    EXPECT_EQ(keys.quarters, QStringList({"1 tri 05", "3 tri 06"}));
    EXPECT_EQ(keys.semesters, QStringList({"1 sem 05", "2 sem 06"}));

    // A change that keeps the date keeps every key.
    ASSERT_TRUE(Modifica(*ledger, kept, record("10/01/2005", "Casa")).ok());
    EXPECT_EQ(keysOf(*ledger).months, QStringList({"01/05", "07/06"}));
    // A row id with no record behind it fails.
    EXPECT_FALSE(Modifica(*ledger, 999, record("10/01/2005")).ok());
}

TEST_F(LedgerTest, AFailedWriteLeavesNothingHalfWritten) {
    add("15/01/2005");
    const KeyTables before = keysOf(*ledger);

    // The record row is refused after the names and keys were written.
    exec(*ledger, "CREATE TEMP TRIGGER blocca BEFORE INSERT ON main.TabellaGenerale "
                  "BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    NormalisedRecord r = record("20/08/2006", "Nuova");
    r.newCategory = true;
    r.articolo = "Nuovo";
    r.newArticle = true;
    // The trigger aborts the record row after the category, article and month key were written.
    // The test expects all of them to be gone again: the lists are empty and the date table holds
    // only the first record's month.
    auto added = AggiungiDato(*ledger, r);
    EXPECT_FALSE(added.ok());
    EXPECT_EQ(ledger->generale->recordCount(), 1);
    EXPECT_TRUE(categoryNames(*ledger).value().isEmpty());
    EXPECT_TRUE(articleNames(*ledger).value().isEmpty());
    // The categorie table itself is also back to zero rows, not only the list read by SQL.
    EXPECT_EQ(ledger->categorie->recordCount(), 0);
    EXPECT_EQ(ledger->date->recordCount(), 1);
    const KeyTables afterAdd = keysOf(*ledger);
    EXPECT_EQ(afterAdd.months, before.months);
    EXPECT_EQ(afterAdd.quarters, before.quarters);
    exec(*ledger, "DROP TRIGGER blocca");

    // A name the table refuses (empty text) fails the write before anything stays.
    NormalisedRecord empty = record("20/08/2006", "Nuova");
    empty.newCategory = true;
    empty.articolo = "";
    empty.newArticle = true;
    auto refused = AggiungiDato(*ledger, empty);
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(categoryNames(*ledger).value().isEmpty());
    EXPECT_EQ(ledger->generale->recordCount(), 1);

    // A delete whose key clean-up fails keeps the record.
    exec(*ledger, "CREATE TEMP TRIGGER blocca BEFORE DELETE ON main.TabellaAnni "
                  "BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    // Deleting the only record of 15/01/2005 would drop year 05, which the trigger refuses, so the
    // record and its keys stay.
    const std::int64_t row = ledger->generale->currentRowId();
    EXPECT_FALSE(deleteRecord(*ledger, row).ok());
    EXPECT_EQ(ledger->generale->recordCount(), 1);
    const KeyTables afterDelete = keysOf(*ledger);
    EXPECT_EQ(afterDelete.months, before.months);
    EXPECT_EQ(afterDelete.years, before.years);
}

TEST_F(LedgerTest, InstalmentsAreStoredWithoutPeriodKeys) {
    auto normalised = normaliseInstalment({"mutuo", "banca", "", "", "500", "15/1/05", "3"},
                                          *ledger, QDate(2006, 1, 1));
    ASSERT_TRUE(normalised.ok());
    auto added = addInstalment(*ledger, *normalised);
    ASSERT_TRUE(added.ok()) << added.error().message.toStdString();
    // Instalments go to the rate table, with Prossima holding the date and Resto the count, and no
    // period key is added.
    kit::db::Table& rate = *ledger->rate;
    EXPECT_EQ(rate.recordCount(), 1);
    EXPECT_EQ(rate.currentRowId(), *added);
    EXPECT_EQ(rate.field("Prossima").textOr(), "15/01/2005");
    EXPECT_EQ(rate.field("Resto").integer(), 3);
    EXPECT_EQ(rate.field("Uscite").currency(), kit::Currency::fromInt(500));
    EXPECT_EQ(categoryNames(*ledger).value(), QStringList{"Mutuo"});
    EXPECT_EQ(articleNames(*ledger).value(), QStringList{"Banca"});
    EXPECT_EQ(ledger->date->recordCount(), 0);
    EXPECT_EQ(ledger->anni->recordCount(), 0);

    // Still flagged as new: the name is listed once all the same.
    NormalisedRecord changed = *normalised;
    changed.resto = 2;
    changed.data = "15/02/2005";
    ASSERT_TRUE(changeInstalment(*ledger, *added, changed).ok());
    EXPECT_EQ(rate.recordCount(), 1);
    EXPECT_EQ(rate.field("Resto").integer(), 2);
    EXPECT_EQ(rate.field("Prossima").textOr(), "15/02/2005");
    EXPECT_EQ(categoryNames(*ledger).value(), QStringList{"Mutuo"});

    ASSERT_TRUE(deleteInstalment(*ledger, *added).ok());
    EXPECT_EQ(rate.recordCount(), 0);
    // Deleting the instalment leaves the main table untouched and still empty.
    EXPECT_EQ(ledger->generale->recordCount(), 0);
}

TEST_F(LedgerTest, NameListsSkipNullRowsAndReportAListThatCannotBeRead) {
    exec(*ledger, "INSERT INTO TabellaCategorie (LCategorie) VALUES ('Casa'), (NULL), ('Auto')");
    // Null rows are skipped when a list is read.
    EXPECT_EQ(categoryNames(*ledger).value(), QStringList({"Casa", "Auto"}));
    EXPECT_TRUE(articleNames(*ledger).value().isEmpty());

    exec(*ledger, "DROP TABLE TabellaArticoli");
    // Once the article table is gone, reading it fails, and normaliseRecord fails too instead of
    // matching against an empty list.
    EXPECT_FALSE(articleNames(*ledger).ok());
    const auto rec =
        normaliseRecord({"casa", "pane", "", "", "1", "01/02/2005"}, *ledger, QDate(2005, 8, 15));
    EXPECT_FALSE(rec.ok()) << "a record is not matched against a list that was not read";
}

} // namespace
} // namespace spesario::testing
