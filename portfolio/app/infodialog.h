#pragma once

#include "portfolio/calc/calckinds.h"

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kit {
class Currency;
}

namespace quotella {

class PortfolioFrame;

// What the two information windows share: figures read from the last calculation's totals into
// locked boxes, the check box "Visualizza questa finestra ad ogni calcolo", whose choice every
// way of closing keeps for this run and the next, and "&OK". They are modeless; a later
// calculation of their kind refreshes them.
class InfoDialog : public QDialog {
    Q_OBJECT
public:
    ~InfoDialog() override;

    InfoWindow kind() const { return m_kind; }
    // Reads the figures of the current totals again.
    virtual void refresh() = 0;

    void done(int result) override;

protected:
    InfoDialog(PortfolioFrame& frame, InfoWindow kind, const QString& name, QWidget* owner);

    // A locked box for an amount at row, column of grid, its label before it.
    QLineEdit* addBox(QGridLayout* grid, int row, int column, const char* name, const char* label,
                      bool bold = false);
    // The percentage, red when it is negative.
    static void showPercent(QLineEdit* box, const kit::Currency& percent);
    // The check box and the buttons under the figures; extra goes before "&OK".
    void addFooter(QVBoxLayout* layout, QPushButton* extra = nullptr);
    // Empties every box, for figures beyond the range of an amount.
    void clearBoxes();

    void closeEvent(QCloseEvent* event) override;

    PortfolioFrame& m_frame;

private:
    InfoWindow m_kind;
    QCheckBox* m_check1 = nullptr;
    bool m_closed = false;
};

} // namespace quotella
