#pragma once

#include "widgets/recordlistwindow.h"

namespace quotella {

class PortfolioFrame;
class OperationTableModel;

// The record table: the operations of the last calculation, inside the frame. It lives exactly
// while a portfolio file is open; closing it closes the file.
class frmMain : public kit::widgets::RecordListWindow {
    Q_OBJECT
public:
    static constexpr kit::widgets::ListColumn kColumns[11] = {
        {"Data", 2293},    {"Azione", 5292}, {"Operazione", 2540}, {"Lordo", 2471},
        {"Spese", 2293},   {"Netto", 2471},  {"Quote", 1940},      {"Valore", 2470},
        {"Odierno", 2646}, {"Diff", 1764},   {"Maturato", 2471}};

    explicit frmMain(PortfolioFrame& frame);
    ~frmMain() override;

    OperationTableModel* model() const { return m_model; }

    // Makes the operation of a listed row current, in the frame and in the editor.
    void SelezionaRecord(int row);

protected:
    void rowClicked(int row) override;
    void rowActivated(int row) override;
    void unloaded() override;

private:
    PortfolioFrame& m_frame;
    OperationTableModel* m_model;
};

} // namespace quotella
