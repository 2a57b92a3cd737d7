/*
 * Tests for adding and deleting names in the category and article lists. The NameLists fixture
 * reads either list back as a column and writes shopping-list rows with plain SQL, so each test
 * can set up uses of a name that the list API does not write itself. Adding is checked for
 * case-blind matching and for the spelling it stores. Deleting is checked against the rule that a
 * name used anywhere in the data stays, with a Null field counting as a use.
 */
#include "records/namelists.h"

#include "support/ledgerbuilder.h"

namespace spesario::testing {
namespace {

class NameLists : public LedgerTest {
protected:
    QStringList categories() { return column(*ledger, tables::TabellaCategorie, "LCategorie"); }
    QStringList articles() { return column(*ledger, tables::TabellaArticoli, "LArticoli"); }
    // Both texts go into the SQL between single quotes as they stand, so neither may contain a
    // single quote.
    void shoppingRow(const QString& categoria, const QString& acquisti) {
        exec(*ledger, QStringLiteral("INSERT INTO TabellaScadella (Categoria, Acquisti) VALUES "
                                     "('%1', '%2')")
                          .arg(categoria, acquisti));
    }
    // A failed deleteListName is reported as a test failure and then answers false. A false result
    // from a call that succeeded therefore means the name was kept.
    bool deleted(ListKind kind, const QString& name) {
        kit::Result<bool> r = deleteListName(*ledger, kind, name);
        EXPECT_TRUE(r.ok()) << r.error().message.toStdString();
        return r.valueOr(false);
    }
};

TEST_F(NameLists, AddingComparesIgnoringCaseAndStoresTheCapitalInitial) {
    exec(*ledger, "INSERT INTO TabellaCategorie (LCategorie) VALUES ('Auto')");
    exec(*ledger, "INSERT INTO TabellaArticoli (LArticoli) VALUES ('x')");
    using O = AddedName::Outcome;
    struct Case {
        ListKind kind;
        const char* typed;
        O outcome;
        const char* name;
    };
    // Per the table, a match answers Exists with the typed text trimmed and in capitals. A new
    // name answers Added with the trimmed text and a capital first letter. Blank input answers
    // Empty with an empty name. The two lists are searched separately, so 'auto' is new as an
    // article.
    const Case cases[] = {
        {ListKind::Cat, "auto", O::Exists, "AUTO"},
        {ListKind::Cat, "  AUTO ", O::Exists, "AUTO"},
        {ListKind::Cat, "  tempo libero", O::Added, "Tempo libero"},
        {ListKind::Cat, "Tempo Libero", O::Exists, "TEMPO LIBERO"},
        {ListKind::Cat, "", O::Empty, ""},
        {ListKind::Cat, "   ", O::Empty, ""},
        {ListKind::Art, "auto", O::Added, "Auto"},
        {ListKind::Art, "x", O::Exists, "X"},
    };
    for (const Case& c : cases) {
        kit::Result<AddedName> r = addListName(*ledger, c.kind, QString::fromUtf8(c.typed));
        ASSERT_TRUE(r.ok()) << c.typed;
        EXPECT_EQ(r->outcome, c.outcome) << c.typed;
        EXPECT_EQ(r->name, QString::fromUtf8(c.name)) << c.typed;
    }
    // Only the Added cases are stored, each in the spelling that Added returned, and the lists
    // keep insertion order.
    EXPECT_EQ(categories(), (QStringList{"Auto", "Tempo libero"}));
    EXPECT_EQ(articles(), (QStringList{"x", "Auto"}));
    // The categories table is expected to stay on the last name added; the later lookups do not
    // move it.
    EXPECT_EQ(ledger->categorie->field("LCategorie").textOr(), "Tempo libero");
    // The message keeps two spaces on each side of the quoted name.
    EXPECT_EQ(existingNameMessage(ListKind::Cat, "AUTO"), "La categoria  'AUTO'  esiste gia.");
    EXPECT_EQ(existingNameMessage(ListKind::Art, "AUTO"), "L'articolo  'AUTO'  esiste gia.");
}

TEST_F(NameLists, ANameInUseStaysAndTheTestIsExact) {
    add("15/08/2005", "Casa");
    // The second 'Vino' finds the first and adds nothing. The INSERT below gives the table its
    // second Vino row.
    for (const char* name : {"Scuola", "Vino", "Vino", "Pane", "casa"})
        ASSERT_TRUE(addListName(*ledger, ListKind::Cat, name).ok());
    exec(*ledger, "INSERT INTO TabellaCategorie (LCategorie) VALUES ('Vino')");
    exec(*ledger, "INSERT INTO TabellaArticoli (LArticoli) VALUES ('Pane')");
    shoppingRow("Scuola", "Quaderni");
    shoppingRow("Spesa", "Pane");

    // Casa is the category of the record added above.
    EXPECT_FALSE(deleted(ListKind::Cat, "Casa"));
    EXPECT_FALSE(deleted(ListKind::Cat, "Scuola")); // used by the shopping list only
    EXPECT_TRUE(deleted(ListKind::Art, "Pane"));    // only a purchase of the shopping list
    EXPECT_TRUE(deleted(ListKind::Cat, "Vino"));    // every row of the name goes
    EXPECT_EQ(categories(), (QStringList{"Scuola", "Pane", "Casa"}));
    // Only the article list changes here; the category named Pane stays.
    EXPECT_EQ(articles(), QStringList());
    EXPECT_FALSE(deleted(ListKind::Art, "x"));
    EXPECT_EQ(nameInUseMessage(ListKind::Cat, "Casa"),
              "La categoria 'Casa' non puo essere eliminata perchè è presente nei dati.");
    EXPECT_EQ(nameInUseMessage(ListKind::Art, "x"),
              "L'articolo 'x' non puo essere eliminato perchè è presente nei dati.");

    // A record deleted through the record API no longer counts.
    ASSERT_TRUE(deleteRecord(*ledger, ledger->generale->currentRowId()).ok());
    EXPECT_TRUE(deleted(ListKind::Cat, "Casa"));
}

TEST_F(NameLists, AFieldThatIsNullCountsAsAUse) {
    ASSERT_TRUE(addListName(*ledger, ListKind::Cat, "Casa").ok());
    ASSERT_TRUE(addListName(*ledger, ListKind::Art, "Pane").ok());
    shoppingRow("Spesa", "Latte");
    // A Null category in a shopping row is enough to keep every category. The purchase texts of
    // the shopping list never keep an article.
    exec(*ledger, "INSERT INTO TabellaScadella (Categoria, Acquisti) VALUES (NULL, 'Latte')");
    EXPECT_FALSE(deleted(ListKind::Cat, "Casa"));
    EXPECT_TRUE(deleted(ListKind::Art, "Pane"));

    exec(*ledger, "DELETE FROM TabellaScadella");
    ASSERT_TRUE(addListName(*ledger, ListKind::Art, "Pane").ok());
    // A record whose Articolo is Null keeps every article, while its category Luce is no use of
    // Casa.
    add(RecordFields{"15/08/2005", "Luce", std::nullopt, "x", {}, {}});
    records();
    EXPECT_TRUE(deleted(ListKind::Cat, "Casa"));
    EXPECT_FALSE(deleted(ListKind::Art, "Pane"));
}

} // namespace
} // namespace spesario::testing
