#pragma once

#include "portfolio/records/operations.h"

#include "widgets/recordeditor.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace quotella {

class PortfolioFrame;
struct PortfolioState;

// The operation editor: adds, changes, deletes and browses the purchases and sales, and keeps the
// known shares, their archive of unit values and the years up to date as it saves.
class Edita : public kit::widgets::RecordEditor {
    Q_OBJECT
public:
    explicit Edita(PortfolioFrame& frame, QWidget* owner);
    ~Edita() override;

    // Shows the current operation: amounts with two decimals, the unit value with three.
    void BoxText() override;
    // Fills Combo1 with the known shares.
    void ListaAzioni();
    void showRecordNumber();
    void showRecordCount(int count);

protected:
    kit::db::Table* table() const override;
    Stored storeNew() override;
    Stored storeChange(std::int64_t rowId) override;
    QString deleteQuestion() const override;
    kit::Status deleteRecord(std::int64_t rowId) override;
    void modeChanged() override;
    void setTypingControls(bool typing) override;
    void changeStarted() override;
    void recordDeleted() override;
    void emptyState() override;
    int number() const override;
    void setNumber(int n) override;

private:
    void buildBoxes();
    void buildCommands();
    OperationInput input() const;
    void showStored(const NormalisedOperation& operation);
    QList<QLineEdit*> amountBoxes() const;
    void openShareList();
    void openTodayValues();

    PortfolioFrame& m_frame;
    PortfolioState& m_state;

    QLineEdit* m_operazione = nullptr; // LabelOperazione
    QLineEdit* m_azione = nullptr;     // Text1
    QLineEdit* m_data = nullptr;       // Text2
    QLineEdit* m_lordo = nullptr;      // Text3
    QLineEdit* m_spese = nullptr;      // Text4
    QLineEdit* m_netto = nullptr;      // Text5
    QLineEdit* m_quote = nullptr;      // Text6
    QLineEdit* m_valore = nullptr;     // Text7
    QPushButton* m_pAcquisto = nullptr;
    QPushButton* m_pVendita = nullptr;
    QComboBox* m_combo1 = nullptr;
    QToolButton* m_pAzione = nullptr;
    QToolButton* m_pData = nullptr;
    QDateEdit* m_picker = nullptr;
};

} // namespace quotella
