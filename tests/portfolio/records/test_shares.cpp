/*
 * Tests adding and deleting shares in TabellaOdierno. normaliseShare checks and tidies a typed
 * name and unit value against the portfolio, and AggiungiNome stores the result with the given
 * date. deleteShare reports whether the share was removed; it keeps a share only when an operation
 * has exactly its name.
 */
#include "support/portfoliobuilder.h"
#include "support/tablecontents.h"

#include "portfolio/records/shares.h"

namespace quotella::testing {
namespace {

class SharesTest : public PortfolioTest {
protected:
    // Both steps must succeed; a failure stops the calling test and shows the error message.
    void addShare(const char* name, const char* value) {
        auto share = normaliseShare(name, value, *portfolio);
        ASSERT_TRUE(share.ok()) << share.error().message.toStdString();
        ASSERT_TRUE(AggiungiNome(*portfolio, *share, kToday).ok());
    }
};

TEST_F(SharesTest, NewSharesAreCheckedAndStoredWithTodaysDate) {
    addShare("  fondo alfa ", "12,5");
    addShare("Btp", "1.000");
    EXPECT_EQ(column(tables::TabellaOdierno, "Azioneodier"), (QStringList{"Fondo alfa", "Btp"}));
    EXPECT_EQ(column(tables::TabellaOdierno, "Dataodier"),
              (QStringList{"15/08/2005", "15/08/2005"}));
    // Raw values carry four decimals: 12,5 is stored as 125000, and 1.000, with the dot as a
    // thousands separator, as 10000000.
    EXPECT_EQ(kit::test::query(*portfolio->db, "SELECT Valoreodier FROM TabellaOdierno"),
              (QStringList{"125000", "10000000"}));
    EXPECT_EQ(*shareNames(*portfolio), (QStringList{"Fondo alfa", "Btp"}));

    struct Refusal {
        const char* name;
        const char* value;
        kit::Error::Code code;
        QString message;
    };
    // Blank names and empty or non-numeric values give the generic invalid-share message. A name
    // already stored, matched ignoring case and surrounding blanks, gives Exists with the typed
    // name trimmed and in capitals.
    const Refusal refusals[] = {
        {"", "1", kit::Error::Code::Generic, kMessaggioAzioneNonValida},
        {"   ", "1", kit::Error::Code::Generic, kMessaggioAzioneNonValida},
        {"Eni", "", kit::Error::Code::Generic, kMessaggioAzioneNonValida},
        {"Eni", "dieci", kit::Error::Code::Generic, kMessaggioAzioneNonValida},
        {"FONDO Alfa ", "1", kit::Error::Code::Exists, "L'azione  'FONDO ALFA'  esiste gia."},
        {"btp", "1", kit::Error::Code::Exists, "L'azione  'BTP'  esiste gia."},
    };
    for (const Refusal& r : refusals) {
        auto share = normaliseShare(r.name, r.value, *portfolio);
        ASSERT_FALSE(share.ok()) << r.name;
        EXPECT_EQ(share.error().code, r.code) << r.name;
        EXPECT_EQ(share.error().message, r.message);
    }
    EXPECT_EQ(portfolio->odierno->recordCount(), 2);
}

TEST_F(SharesTest, ASharePresentInTheOperationsIsNotDeleted) {
    add({"Fondo", "Acquisto", "01/02/2005", "100", "0", "100", "10", "10"});
    add({"btp", "Acquisto", "01/02/2005", "100", "0", "100", "10", "10"});
    addShare("Solo archivio", "3");
    // The operation's share is respelled "BTP" by SQL, so it no longer matches the stored "Btp"
    // exactly.
    kit::test::exec(*portfolio->db, "UPDATE TabellaAcquisti SET Azione = 'BTP' WHERE Azione = "
                                    "'Btp'");
    kit::test::exec(*portfolio->db, "INSERT INTO TabellaArchivio (Azione, Data, Valore) VALUES "
                                    "('Solo archivio', '01/01/2005', 30000)");
    portfolio->refreshAll();

    auto used = deleteShare(*portfolio, "Fondo");
    ASSERT_TRUE(used.ok());
    // The result is ok with false when the share is kept because an operation names it.
    EXPECT_FALSE(*used);
    EXPECT_EQ(shareInUseMessage("Fondo"),
              "L'azione 'Fondo' non puo essere eliminata perchè è presente nei dati.");

    // Only an operation of exactly the share's name keeps it.
    auto otherCase = deleteShare(*portfolio, "Btp");
    ASSERT_TRUE(otherCase.ok());
    EXPECT_TRUE(*otherCase);
    auto archived = deleteShare(*portfolio, "Solo archivio");
    ASSERT_TRUE(archived.ok());
    EXPECT_TRUE(*archived);

    EXPECT_EQ(column(tables::TabellaOdierno, "Azioneodier"), QStringList{"Fondo"});
    // Deleting a share removes only its TabellaOdierno row; its archive values stay.
    EXPECT_EQ(column(tables::TabellaArchivio, "Azione"),
              (QStringList{"Fondo", "Btp", "Solo archivio"}))
        << "archive values stay";
    EXPECT_EQ(portfolio->odierno->recordCount(), 1);
}

} // namespace
} // namespace quotella::testing
