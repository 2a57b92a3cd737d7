/*
 * Tests the login password helpers of db/userpassword.h on the one-column table TabellaLogin. It
 * covers hashing and matching, the add, check, change and remove cycle, the upgrade of an old
 * plain-text row after a correct check, a Null row, and a table that cannot be read. stored()
 * reads the raw column text through scan, so tests can see whether a hash or plain text is kept.
 */
#include "dbtest.h"

#include "db/userpassword.h"

namespace dbtest {
namespace {

using namespace kit::db;

const TableDef& loginDef() {
    static const TableDef def{QStringLiteral("TabellaLogin"),
                              {{QStringLiteral("Login"), FieldType::Text}}};
    return def;
}

class UserPassword : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        db = createDatabase(m_dir.filePath(QStringLiteral("conti.db")));
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->createTable(loginDef()).ok());
        login = openTable(*db, QStringLiteral("TabellaLogin"));
        ASSERT_TRUE(login);
    }
    QStringList stored() {
        QStringList rows;
        EXPECT_TRUE(db->scan(QStringLiteral("TabellaLogin"), {QStringLiteral("Login")},
                             [&](const RowView& row) {
                                 rows << row.text(0);
                                 return true;
                             })
                        .ok());
        return rows;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Database> db;
    std::unique_ptr<Table> login;
};

TEST(PasswordMatch, ExactForHashesAndOlderPlainTexts) {
    const kit::Result<QString> hash = hashPassword(QStringLiteral("Segreto è"));
    ASSERT_TRUE(hash.ok());
    // The hash is recognised as one and does not contain the password text.
    EXPECT_TRUE(isPasswordHash(hash->toUtf8()));
    EXPECT_FALSE(hash->contains(QStringLiteral("Segreto")));
    // A hash with parameters of its own is never computed, and matches nothing.
    const QString foreign =
        QString(*hash).replace(QStringLiteral("m=65536"), QStringLiteral("m=4194304"));
    const struct {
        QString stored;
        QString typed;
        bool matches;
    } cases[] = {
        {*hash, QStringLiteral("Segreto è"), true},
        {*hash, QStringLiteral("segreto è"), false},
        {*hash, QString(), false},
        {*hash, *hash, false},
        {foreign, QStringLiteral("Segreto è"), false},
        {QStringLiteral("Vecchia"), QStringLiteral("Vecchia"), true},
        {QStringLiteral("Vecchia"), QStringLiteral("VECCHIA"), false},
        {QStringLiteral("Vecchia"), QStringLiteral("Vecchia "), false},
    };
    // A hash matches only the exact typed text, never the hash itself or an empty string. A
    // plain-text row matches only identical text, so case and a trailing space count.
    for (const auto& c : cases) {
        const kit::Result<bool> m = passwordMatches(c.stored, c.typed);
        ASSERT_TRUE(m.ok());
        EXPECT_EQ(*m, c.matches) << c.stored.toStdString() << " / " << c.typed.toStdString();
    }
}

TEST_F(UserPassword, AddCheckChangeRemove) {
    EXPECT_FALSE(*hasPassword(*login));
    // With no row, any password passes.
    EXPECT_TRUE(*checkPassword(*login, QStringLiteral("qualunque"))) << "no row lets all in";
    ASSERT_TRUE(addPassword(*login, QStringLiteral("Uno")).ok());
    ASSERT_EQ(stored().size(), 1);
    EXPECT_TRUE(isPasswordHash(stored()[0].toUtf8()));
    // A second add is refused with Exists, so the table keeps one row.
    EXPECT_EQ(addPassword(*login, QStringLiteral("Due")).error().code, kit::Error::Code::Exists);
    EXPECT_TRUE(*hasPassword(*login));
    // Checking is case sensitive: "uno" does not match "Uno".
    EXPECT_FALSE(*checkPassword(*login, QStringLiteral("uno")));

    ASSERT_TRUE(changePassword(*login, QStringLiteral("Due")).ok());
    ASSERT_EQ(stored().size(), 1);
    EXPECT_FALSE(*checkPassword(*login, QStringLiteral("Uno")));
    EXPECT_TRUE(*checkPassword(*login, QStringLiteral("Due")));

    ASSERT_TRUE(removePassword(*login).ok());
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE(*hasPassword(*login));
}

TEST_F(UserPassword, AnOlderPlainTextIsHashedOnlyAfterItMatched) {
    login->addNew();
    ASSERT_TRUE(login->setField(QStringLiteral("Login"), QStringLiteral("Vecchia")).ok());
    ASSERT_TRUE(login->update().ok());
    // A failed check leaves the plain text untouched. A matching one replaces it with a hash in
    // the same row, and later checks match against that hash.
    EXPECT_FALSE(*checkPassword(*login, QStringLiteral("vecchia")));
    EXPECT_EQ(stored(), QStringList{"Vecchia"});
    EXPECT_TRUE(*checkPassword(*login, QStringLiteral("Vecchia")));
    ASSERT_EQ(stored().size(), 1);
    EXPECT_TRUE(isPasswordHash(stored()[0].toUtf8()));
    EXPECT_TRUE(*checkPassword(*login, QStringLiteral("Vecchia")));
}

TEST_F(UserPassword, ARowHoldingNullIsNoPassword) {
    login->addNew();
    ASSERT_TRUE(login->setField(QStringLiteral("Login"), kit::db::FieldValue()).ok());
    ASSERT_TRUE(login->update().ok());
    // A Null row counts as no password, so any password passes.
    EXPECT_FALSE(*hasPassword(*login));
    EXPECT_TRUE(*checkPassword(*login, QStringLiteral("qualunque")));
    // A password added later takes the row, so the file still holds one login row.
    ASSERT_TRUE(addPassword(*login, QStringLiteral("Uno")).ok());
    ASSERT_EQ(stored().size(), 1);
    EXPECT_TRUE(*hasPassword(*login));
    EXPECT_TRUE(*checkPassword(*login, QStringLiteral("Uno")));
    EXPECT_FALSE(*checkPassword(*login, QStringLiteral("Due")));
}

TEST_F(UserPassword, ATableThatCannotBeReadIsAnErrorNotNoPassword) {
    // Once the database is closed, both helpers report an error instead of a yes or no answer.
    ASSERT_TRUE(db->close().ok());
    EXPECT_FALSE(hasPassword(*login).ok());
    EXPECT_FALSE(checkPassword(*login, QStringLiteral("x")).ok());
}

} // namespace
} // namespace dbtest
