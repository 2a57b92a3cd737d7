#pragma once

#include "widgets/namelistwindow.h"

class QLineEdit;

namespace quotella {

class PortfolioFrame;
struct PortfolioState;

// The share list "Elenco azioni": adds a share with its value of today, or deletes a share that
// no operation uses. A share refused on Save stays typed until it is put right or cancelled.
class Dialog : public kit::widgets::NameListWindow {
    Q_OBJECT
public:
    Dialog(PortfolioFrame& frame, QWidget* owner);
    ~Dialog() override;

protected:
    kit::db::Table* table() const override;
    kit::Result<QStringList> listNames() const override;
    kit::Status deleteName(const QString& name) override;
    Stored storeNew() override;

private:
    Stored AggiungiNome();

    PortfolioState& m_state;
    QLineEdit* m_name;  // Text1
    QLineEdit* m_value; // Text2
};

} // namespace quotella
