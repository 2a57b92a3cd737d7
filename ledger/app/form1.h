#pragma once

#include "core/result.h"
#include "widgets/recordlist.h"

#include <QWidget>

#include <optional>

class QModelIndex;
class QTreeView;

namespace spesario {

class LedgerFrame;
class RecordTableModel;

// The record table: the rows of the current calculation, inside the frame. It lives exactly
// while a ledger file is open; closing it closes the file.
class Form1 : public QWidget {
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

    QTreeView* listView() const { return m_list; }
    RecordTableModel* model() const { return m_model; }
    void changeListFont(const QString& family, std::optional<bool> bold, std::optional<int> size);

    // Makes the record of a listed row current, in the frame and in the record editor.
    void SelezionaRecord(int row);
    // Saves the list's settings, once, as the window goes with its file.
    void unload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onClick(const QModelIndex& index);
    void onDoubleClick(const QModelIndex& index);
    kit::Result<bool> findAndShowRecord(int row);

    LedgerFrame& m_frame;
    QTreeView* m_list;
    RecordTableModel* m_model;
    bool m_closed = false;
};

} // namespace spesario
