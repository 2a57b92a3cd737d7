#pragma once

#include "core/result.h"
#include "widgets/recordlist.h"

#include <QWidget>

#include <optional>

class QModelIndex;
class QTreeView;

namespace quotella {

class PortfolioFrame;
class OperationTableModel;

// The record table: the operations of the last calculation, inside the frame. It lives exactly
// while a portfolio file is open; closing it closes the file.
class frmMain : public QWidget {
    Q_OBJECT
public:
    static constexpr kit::widgets::ListColumn kColumns[11] = {
        {"Data", 2293},    {"Azione", 5292}, {"Operazione", 2540}, {"Lordo", 2471},
        {"Spese", 2293},   {"Netto", 2471},  {"Quote", 1940},      {"Valore", 2470},
        {"Odierno", 2646}, {"Diff", 1764},   {"Maturato", 2471}};

    explicit frmMain(PortfolioFrame& frame);
    ~frmMain() override;

    QTreeView* listView() const { return m_list; }
    OperationTableModel* model() const { return m_model; }
    void changeListFont(const QString& family, std::optional<bool> bold, std::optional<int> size);

    // Makes the operation of a listed row current, in the frame and in the editor.
    void SelezionaRecord(int row);
    // Saves the list's settings, once, as the window goes with its file.
    void unload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onClick(const QModelIndex& index);
    void onDoubleClick(const QModelIndex& index);

    PortfolioFrame& m_frame;
    QTreeView* m_list;
    OperationTableModel* m_model;
    bool m_closed = false;
};

} // namespace quotella
