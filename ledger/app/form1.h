#pragma once

#include "core/result.h"
#include "widgets/recordlistwindow.h"

namespace spesario {

class LedgerFrame;
class RecordTableModel;

// The record table: the rows of the current calculation, inside the frame. It lives exactly
// while a ledger file is open; closing it closes the file.
class Form1 : public kit::widgets::RecordListWindow {
    Q_OBJECT
public:
    static constexpr int kDesignWidths[7] = {1940, 2893, 2893, 4410, 2222, 2222, 2293};
    static constexpr kit::widgets::ListColumn kColumns[7] = {
        {"Data", kDesignWidths[0]},     {"Categoria", kDesignWidths[1]},
        {"Articolo", kDesignWidths[2]}, {"Descrizione", kDesignWidths[3]},
        {"Entrate", kDesignWidths[4]},  {"Uscite", kDesignWidths[5]},
        {"Saldo", kDesignWidths[6]}};

    explicit Form1(LedgerFrame& frame);
    ~Form1() override;

    RecordTableModel* model() const { return m_model; }

    // Makes the record of a listed row current, in the frame and in the record editor.
    void SelezionaRecord(int row);

protected:
    void rowClicked(int row) override;
    void rowActivated(int row) override;
    void unloaded() override;

private:
    kit::Result<bool> findAndShowRecord(int row);

    LedgerFrame& m_frame;
    RecordTableModel* m_model;
};

} // namespace spesario
