#pragma once

#include "portfolio/records/sharelookup.h"

#include "widgets/recordeditor.h"

#include <vector>

class QLineEdit;

namespace quotella {

class PortfolioFrame;
struct PortfolioState;

// The values of today, "Valore odierno della quota": the known shares one at a time, each with
// the date of its last value, and Modify, Save and Cancel of that value. Saving sets
// todayValueChanged, so that the operation editor's closing recalculates.
class Dialogodier : public kit::widgets::RecordEditor {
    Q_OBJECT
public:
    Dialogodier(PortfolioFrame& frame, ShareLookup shares, QWidget* owner);
    ~Dialogodier() override;

    // Shows the share at the current position.
    void BoxText() override;

    void primoValore();
    void valorePrecedente();
    void valoreSuccessivo();
    void ultimoValore();

protected:
    kit::db::Table* table() const override;
    Stored storeNew() override { return Stored::Done; }
    Stored storeChange(std::int64_t rowId) override;
    QString deleteQuestion() const override { return {}; }
    kit::Status deleteRecord(std::int64_t) override { return {}; }
    QStringList restItems() const override;
    void changeStarted() override;
    void afterCancel() override;

private:
    void buildBoxes();
    void buildMoves();
    void showShare(int position);
    ShareRecord* shown();

    PortfolioState& m_state;
    std::vector<ShareRecord> m_shares;
    QLineEdit* m_label1 = nullptr; // the share
    QLineEdit* m_label2 = nullptr; // the date of its last value
    QLineEdit* m_text1 = nullptr;  // its value
};

} // namespace quotella
