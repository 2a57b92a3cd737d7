/*
 * Tests creating and opening ledger files. A new file gets the twelve tables with their field
 * types. An existing file is never overwritten. Foreign files, files with a missing core table and
 * files opened with another key are refused with a message, and their bytes are left unchanged.
 * Older files gain the later tables, one key per quarter and semester, and an index, in a single
 * step that adds nothing if it fails. ControllaDate drops malformed month keys and adds the
 * missing ones while loading the records.
 */
#include "support/ledgerbuilder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace spesario::testing {
namespace {

// The hash of the whole file proves that a refused open changed no byte. EXPECT rather than ASSERT
// lets a failed open hash empty content instead of leaving the helper.
QByteArray fileHash(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// ASSERT_TRUE in a void helper returns only from the helper, so the calling test carries on after
// a failed write.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The caller's ledger is reset first so the file is closed before it is opened again. A failed
// open yields null, which callers must assert on.
std::unique_ptr<Ledger> reopen(std::unique_ptr<Ledger>& ledger, const QString& path) {
    ledger.reset();
    auto opened = openLedger(path, testKey());
    EXPECT_TRUE(opened.ok()) << opened.error().message.toStdString();
    return opened.ok() ? std::move(opened).value() : nullptr;
}

// Each definition must open as a cursor with the same field names and types and no records, and
// sqlite_master must list the tables in the order they were created.
TEST_F(LedgerTest, CreatesTheTwelveTablesInOrder) {
    QStringList expected;
    for (const kit::db::TableDef& def : ledgerTables()) {
        expected << def.name;
        kit::db::Table* cursor = ledger->table(def.name);
        ASSERT_NE(cursor, nullptr) << def.name.toStdString();
        ASSERT_EQ(cursor->def().fields.size(), def.fields.size());
        for (std::size_t i = 0; i < def.fields.size(); ++i) {
            EXPECT_EQ(cursor->def().fields[i].name, def.fields[i].name);
            EXPECT_EQ(cursor->def().fields[i].type, def.fields[i].type);
        }
        EXPECT_EQ(cursor->recordCount(), 0);
    }
    EXPECT_EQ(expected.size(), 12);
    EXPECT_EQ(query(*ledger, "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE "
                             "'Tabella%' ORDER BY rowid"),
              expected);
    EXPECT_EQ(coreTableNames().size() + laterTableNames().size(), 12);
    EXPECT_FALSE(needsUpgrade(*ledger));

    // needsUpgrade must stay false when it is read back from the file alone.
    ledger = reopen(ledger, path());
    ASSERT_TRUE(ledger);
    EXPECT_FALSE(needsUpgrade(*ledger));
}

TEST_F(LedgerTest, SchemaTypesFollowTheFieldKinds) {
    const kit::db::TableDef* generale = ledgerTable(tables::TabellaGenerale);
    ASSERT_NE(generale, nullptr);
    QStringList fields;
    for (const kit::db::FieldDef& f : generale->fields)
        fields << f.name;
    EXPECT_EQ(fields,
              QStringList({"Categoria", "Articolo", "Descrizione", "Entrate", "Uscite", "Data"}));
    // Index 3 is Entrate in the field list checked just above.
    EXPECT_EQ(generale->fields[3].type, kit::db::FieldType::Currency);
    const kit::db::TableDef* rate = ledgerTable(tables::TabellaRate);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->fields.back().name, "Resto");
    EXPECT_EQ(rate->fields.back().type, kit::db::FieldType::Integer);
    EXPECT_EQ(rate->fields[5].name, "Prossima");
    EXPECT_EQ(ledgerTable("TabellaAltro"), nullptr);
}

TEST_F(LedgerTest, NeverOverwritesAnExistingFile) {
    const QString other = dirPath("esiste.mdb");
    writeFile(other, "dati preziosi");
    auto created = createLedger(other, testKey());
    ASSERT_FALSE(created.ok());
    EXPECT_EQ(created.error().code, kit::Error::Code::Exists);
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "dati preziosi");

    // An existing ledger, open or not, is not replaced either.
    auto again = createLedger(path(), testKey());
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().code, kit::Error::Code::Exists);
}

TEST_F(LedgerTest, ReportsACreationThatCannotWriteAndLeavesNothing) {
    // The blocker is a regular file, so a path beneath it cannot be created. The failure must
    // carry a message and add no file to the directory.
    const QString blocker = dirPath("nonunacartella");
    writeFile(blocker, "x");
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
    auto created = createLedger(blocker + "/conti.db", testKey());
    EXPECT_FALSE(created.ok());
    EXPECT_FALSE(created.ok() ? false : created.error().message.isEmpty());
    EXPECT_TRUE(QFileInfo(blocker).isFile());
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), before);
}

TEST_F(LedgerTest, RefusesAFileWithoutACoreTableAndLeavesItUnchanged) {
    const QString older = dirPath("vecchio.mdb");
    {
        // The file is built straight through the database layer with every core table except
        // TabellaAnni. The block closes it before it is hashed.
        auto created = kit::db::Database::create(older, testKey());
        ASSERT_TRUE(created.ok());
        for (const QString& name : coreTableNames()) {
            if (name != tables::TabellaAnni) {
                ASSERT_TRUE(created.value()->createTable(*ledgerTable(name)).ok());
            }
        }
    }
    const QByteArray before = fileHash(older);
    auto opened = openLedger(older, testKey());
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().message, "Il file non contiene la tabella TabellaAnni.");
    EXPECT_EQ(fileHash(older), before);
}

TEST_F(LedgerTest, RefusesForeignFilesWithTheMessage) {
    const QString text = dirPath("testo.mdb");
    writeFile(text, QByteArray(4096, 'a'));
    const QByteArray before = fileHash(text);
    // A missing path is refused as well, and the open must not create it (checked below).
    for (const QString& file : {text, dirPath("manca.mdb")}) {
        auto opened = openLedger(file, testKey());
        ASSERT_FALSE(opened.ok());
        EXPECT_FALSE(opened.error().message.isEmpty());
    }
    EXPECT_EQ(fileHash(text), before);
    EXPECT_FALSE(QFileInfo::exists(dirPath("manca.mdb")));

    // Another engine key is refused the same way.
    ledger.reset();
    auto wrongKey = openLedger(path(), ledgerEngineKey("ALTRA"));
    ASSERT_FALSE(wrongKey.ok());
    EXPECT_EQ(wrongKey.error().message,
              "La chiave del database \"" + path() + "\" non è corretta.");
}

TEST(LedgerUpgrade, AddsTheLaterTablesAndOneKeyPerQuarterAndSemester) {
    QTemporaryDir dir;
    const QString path = dir.filePath("vecchio.mdb");
    // Quarter trace: 15/01/2005 and 20/02/05 fall in "1 tri 05", 10/04/2005 in 2, 31/12/2005 and
    // 11/11/2005 in 4, and 01/01/06 in "1 tri 06". "garbage", the empty date, the unpadded
    // "1/5/2005" and month 13 add nothing. Semesters come out as Jan–Apr 05, Nov–Dec 05 and Jan
    // 06.
    writeOlderLedger(path,
                     {"15/01/2005", "20/02/05", "garbage", QString(), "10/04/2005", "1/5/2005",
                      "31/12/2005", "15/13/2005", "01/01/06", "11/11/2005"},
                     true, {"1 tri 05"});

    auto opened = openLedger(path, testKey());
    ASSERT_TRUE(opened.ok()) << opened.error().message.toStdString();
    std::unique_ptr<Ledger> ledger = std::move(opened).value();
    EXPECT_TRUE(needsUpgrade(*ledger));
    // Before the upgrade the later tables have no cursor, but TabellaTrimestre already does.
    EXPECT_EQ(ledger->lista, nullptr);
    EXPECT_EQ(ledger->login, nullptr);
    ASSERT_NE(ledger->trimestre, nullptr);

    ASSERT_TRUE(CreaTabella(*ledger).ok());
    EXPECT_FALSE(needsUpgrade(*ledger));
    EXPECT_EQ(column(*ledger, tables::TabellaTrimestre, "Trimestre"),
              QStringList({"1 tri 05", "2 tri 05", "4 tri 05", "1 tri 06"}));
    EXPECT_EQ(column(*ledger, tables::TabellaSemestre, "Semestre"),
              QStringList({"1 sem 05", "2 sem 05", "1 sem 06"}));
    EXPECT_EQ(ledger->semestre->recordCount(), 3);
    EXPECT_EQ(ledger->lista->recordCount(), 0);
    EXPECT_EQ(ledger->login->recordCount(), 0);
    // Upgrading touches no record and no other key table.
    EXPECT_EQ(ledger->generale->recordCount(), 10);
    EXPECT_EQ(ledger->date->recordCount(), 0);

    ledger.reset();
    auto second = openLedger(path, testKey());
    ASSERT_TRUE(second.ok());
    EXPECT_FALSE(needsUpgrade(*second.value()));
    EXPECT_EQ(second.value()->trimestre->recordCount(), 4);
}

TEST(LedgerUpgrade, IndexesAreAddedToOlderFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("vecchio.mdb");
    writeOlderLedger(path, {"15/01/2005"});
    auto opened = openLedger(path, testKey());
    ASSERT_TRUE(opened.ok());
    Ledger& ledger = *opened.value();
    const QString indexes = "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                            "'TabellaGenerale'";
    EXPECT_TRUE(query(ledger, indexes).isEmpty());
    ASSERT_TRUE(ensureIndexes(ledger).ok());
    const QStringList created = query(ledger, indexes);
    EXPECT_EQ(created.size(), 1);
    // A second call must leave exactly the same single index.
    ASSERT_TRUE(ensureIndexes(ledger).ok());
    EXPECT_EQ(query(ledger, indexes), created);

    // The clean-up's lookups find their rows through the index, not by reading every record.
    for (const char* where : {"substr(Data, -2) = '05' AND substr(Data, 4, 2) IN ('01', '02')",
                              "substr(Data, -2) = '05'", "substr(Data, -2) IS NULL"}) {
        const QString plan = query(ledger, QStringLiteral("EXPLAIN QUERY PLAN SELECT 1 FROM "
                                                          "TabellaGenerale WHERE ") +
                                               where)
                                 .join(' ');
        EXPECT_TRUE(plan.contains("INDEX TabellaGenerale_Periodo")) << plan.toStdString();
    }
}

TEST(LedgerUpgrade, AnUpgradeThatFailsAddsNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("vecchio.mdb");
    writeOlderLedger(path, {"15/01/2005", "15/08/2005"}, true);
    auto opened = openLedger(path, testKey());
    ASSERT_TRUE(opened.ok());
    Ledger& ledger = *opened.value();
    // The last write of the upgrade fails: the tables added before it must go as well.
    exec(ledger, "CREATE TEMP TRIGGER blocca AFTER INSERT ON main.TabellaTrimestre "
                 "BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    EXPECT_FALSE(CreaTabella(ledger).ok());
    EXPECT_TRUE(needsUpgrade(ledger));
    EXPECT_EQ(ledger.semestre, nullptr);
    EXPECT_EQ(ledger.lista, nullptr);
    EXPECT_EQ(ledger.trimestre->recordCount(), 0);
    for (const QString& name :
         {tables::TabellaLista, tables::TabellaSemestre, tables::TabellaLogin})
        EXPECT_FALSE(ledger.db->hasTable(name)) << name.toStdString();

    exec(ledger, "DROP TRIGGER blocca");
    // With the trigger gone, the same file upgrades, and January and August 2005 give one key for
    // each semester.
    ASSERT_TRUE(CreaTabella(ledger).ok());
    EXPECT_EQ(column(ledger, tables::TabellaSemestre, "Semestre"),
              QStringList({"1 sem 05", "2 sem 05"}));
}

TEST_F(LedgerTest, ControllaDateRemovesDamagedKeysAndAddsMissingMonths) {
    // "01/05" and "12/99" are well formed and kept, even though no record uses 12/99. "xx/05",
    // "/1/05" and "1/05" are removed.
    for (const char* key : {"xx/05", "01/05", "12/99", "/1/05", "1/05"}) {
        ledger->date->addNew();
        ASSERT_TRUE(ledger->date->setField("LDate", key).ok());
        ASSERT_TRUE(ledger->date->update().ok());
    }
    // New keys follow record order: 03/05 from "03/03/05", 02/06, then 04/05 from the
    // ten-character "çç/04/2005". "1/4/205", "15/1/2005", "1é/6/2005" and the record with no date
    // add nothing, so the length is counted in characters.
    for (const char* data :
         {"15/01/2005", "03/03/05", "1/4/205", "15/1/2005", "20/03/2005", "05/02/2006",
          // Ten characters but more bytes, and ten bytes but nine characters.
          "çç/04/2005", "1é/6/2005"})
        exec(*ledger, "INSERT INTO TabellaGenerale (Categoria, Data) VALUES ('Casa', '" +
                          QString::fromUtf8(data) + "')");
    exec(*ledger, "INSERT INTO TabellaGenerale (Categoria) VALUES ('Casa')");
    // Opened again, as the program opens a file: the records are read while the keys are checked.
    ledger = reopen(ledger, path());
    ASSERT_TRUE(ledger);
    // The records start unloaded, and ControllaDate loads them: all nine, including the one with
    // no date.
    ASSERT_FALSE(ledger->records.loaded());

    std::vector<int> steps;
    ASSERT_TRUE(ControllaDate(*ledger, [&](int percent) { steps.push_back(percent); }).ok());
    EXPECT_EQ(column(*ledger, tables::TabellaDate, "LDate"),
              QStringList({"01/05", "12/99", "03/05", "02/06", "04/05"}));
    EXPECT_EQ(ledger->date->recordCount(), 5);

    // Progress must be strictly increasing, stay within 0 to 100 and end at 100.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), 100);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_GE(steps[i], 0);
        EXPECT_LE(steps[i], 100);
        if (i > 0) {
            EXPECT_GT(steps[i], steps[i - 1]);
        }
    }

    EXPECT_EQ(ledger->records.size(), 9u);

    // Run again on a repaired file: nothing to do.
    ASSERT_TRUE(ControllaDate(*ledger, {}).ok());
    EXPECT_EQ(ledger->date->recordCount(), 5);
}

} // namespace
} // namespace spesario::testing
