#include "calc/recordtablemodel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace spesario {
namespace {

using kit::Currency;

CalcRow row(QDate date, const char* data, const char* descrizione, std::optional<Currency> entrate,
            std::optional<Currency> uscite, Currency saldo) {
    CalcRow r;
    r.date = date;
    r.dataText = QString::fromUtf8(data);
    r.categoria = QStringLiteral("Casa");
    r.articolo = QStringLiteral("Luce");
    r.descrizione = QString::fromUtf8(descrizione);
    r.entrate = entrate;
    r.uscite = uscite;
    r.saldo = saldo;
    return r;
}

QStringList rowTexts(const RecordTableModel& m, int r) {
    QStringList out;
    for (int c = 0; c < m.columnCount(); ++c)
        out << m.data(m.index(r, c)).toString();
    return out;
}

TEST(RecordTableModel, HeadersAndAlignment) {
    RecordTableModel m;
    ASSERT_EQ(m.columnCount(), 7);
    QStringList headers;
    for (int c = 0; c < 7; ++c)
        headers << m.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"Data", "Categoria", "Articolo", "Descrizione", "Entrata",
                                    "Uscita", "Saldo"}));
    CalcResult r;
    r.rows.push_back(row(QDate(2005, 8, 15), "15/08/2005", "a", {}, {}, {}));
    m.setResult(std::move(r));
    for (int c = 0; c < 7; ++c) {
        const int align = m.data(m.index(0, c), Qt::TextAlignmentRole).toInt();
        EXPECT_EQ(align & Qt::AlignHorizontal_Mask, c >= 4 ? Qt::AlignRight : Qt::AlignLeft) << c;
        EXPECT_EQ(align & Qt::AlignVertical_Mask, Qt::AlignVCenter) << c;
    }
}

TEST(RecordTableModel, DisplayTextsOfRecords) {
    RecordTableModel m;
    CalcResult r;
    r.rows.push_back(row(QDate(1999, 6, 20), "20/06/1999", "a", Currency::fromRaw(12345678),
                         Currency(), Currency::fromRaw(12345678)));
    r.rows.push_back(row(QDate(2005, 1, 2), "02/01/05", "b", std::nullopt,
                         Currency::fromRaw(2000000), Currency::fromRaw(-7654322)));
    r.rows.push_back(row(QDate(), "non so", "c", Currency::fromRaw(100005), std::nullopt,
                         Currency::fromRaw(-7554312)));
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    m.setResult(std::move(r));
    EXPECT_EQ(reset.count(), 1);
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_TRUE(m.showsRecords());
    EXPECT_EQ(rowTexts(m, 0),
              QStringList({"20/06/99", "Casa", "Luce", "a", "1.234,57", "0,00", "1.234,57"}));
    EXPECT_EQ(rowTexts(m, 1),
              QStringList({"02/01/05", "Casa", "Luce", "b", "", "200,00", "-765,43"}));
    EXPECT_EQ(rowTexts(m, 2), QStringList({"non so", "Casa", "Luce", "c", "10,00", "", "-755,43"}));
    EXPECT_EQ(m.rowAt(1).descrizione, QStringLiteral("b"));
    EXPECT_FALSE(m.data(m.index(3, 0)).isValid());

    m.clear();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(reset.count(), 2);
}

TEST(RecordTableModel, TextRowsReplaceRecords) {
    RecordTableModel m;
    CalcResult r;
    r.rows.push_back(row(QDate(2005, 8, 15), "15/08/2005", "a", {}, {}, {}));
    m.setResult(std::move(r));
    std::vector<TextRow> rows(2);
    rows[0] = {"ago  2005", "Generale", "", "figure", "1.000,00", "300,00", "700,00"};
    rows[1][1] = QStringLiteral("Spesa");
    m.setTextRows(std::move(rows));
    EXPECT_FALSE(m.showsRecords());
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(rowTexts(m, 0),
              QStringList({"ago  2005", "Generale", "", "figure", "1.000,00", "300,00", "700,00"}));
    EXPECT_EQ(m.cellText(1, RecordTableModel::Categoria), QStringLiteral("Spesa"));
    EXPECT_TRUE(m.result().rows.empty());
}

} // namespace
} // namespace spesario
