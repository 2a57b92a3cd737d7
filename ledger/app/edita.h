#pragma once

#include "records/namelists.h"
#include "records/records.h"

#include "widgets/recordeditor.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

namespace spesario {

class LedgerFrame;
struct LedgerState;

// The record editor: adds, changes, deletes and browses the records of the ledger, or, in
// instalment mode, the monthly instalments.
class Edita : public kit::widgets::RecordEditor {
    Q_OBJECT
public:
    static constexpr int kNormalHeightTwips = 4605;
    static constexpr int kInstalmentHeightTwips = 5055;

    explicit Edita(LedgerFrame& frame, QWidget* owner);
    ~Edita() override;

    // Shows the current row of the mode's table: amounts formatted, or as stored.
    void BoxText() override { showRow(true); }
    void showRow(bool formatted);
    void FileZeroDati() { emptyState(); }
    void showRecordNumber();
    void showRecordCount(int count);
    void ListaCategorie();
    void ListaArticoli();
    void showList(ListKind listKind);

    bool instalmentMode() const { return m_instalmentMode; }
    void setInstalmentMode(bool on);

protected:
    kit::db::Table* table() const override;
    Stored storeNew() override;
    Stored storeChange(std::int64_t rowId) override;
    QString deleteQuestion() const override;
    kit::Status deleteRecord(std::int64_t rowId) override;
    void modeChanged() override;
    QStringList restItems() const override;
    void setTypingControls(bool typing) override;
    void changeStarted() override;
    void recordDeleted() override;
    int number() const override;
    void setNumber(int n) override;

private:
    void buildBoxes();
    void buildCommands();
    void applyModeLayout(bool instalments);
    RecordInput input() const;
    void showStored(const NormalisedRecord& rec, const RecordInput& typed);
    void fillNames(QComboBox* box, kit::Result<QStringList> names);

    LedgerFrame& m_frame;
    LedgerState& m_state;
    bool m_instalmentMode = false;
    int m_instalmentNumber = 0;

    QLineEdit* m_categoria = nullptr;   // Text1
    QLineEdit* m_articolo = nullptr;    // Text2
    QLineEdit* m_descrizione = nullptr; // Text3
    QLineEdit* m_entrata = nullptr;     // Text4
    QLineEdit* m_uscita = nullptr;      // Text5
    QLineEdit* m_data = nullptr;        // Text6: Data, or Prossima in instalment mode
    QLineEdit* m_resto = nullptr;       // Text7, instalment mode only
    QLabel* m_dataLabel = nullptr;
    QLabel* m_restoLabel = nullptr;
    QComboBox* m_combo1 = nullptr;
    QComboBox* m_combo2 = nullptr;
    QToolButton* m_pCategoria = nullptr;
    QToolButton* m_pArticolo = nullptr;
    QToolButton* m_pData = nullptr;
    QDateEdit* m_picker = nullptr;
};

} // namespace spesario
