#pragma once

#include "calc/ranking.h"
#include "calc/recordtablemodel.h"

#include <QDialog>

#include <vector>

class QTreeWidget;
class QToolBar;

namespace kit::widgets {
class NamedActions;
}

namespace spesario {

class LedgerFrame;

// The listed breakdown or totals rows ranked by income or by expense, with their shares of the
// listed total, and their printout.
class DialClassifica : public QDialog {
    Q_OBJECT
public:
    // rows: what the record table lists; calcDescription: the calculation's title.
    DialClassifica(LedgerFrame& frame, std::vector<TextRow> rows, const QString& calcDescription,
                   QWidget* owner);

    RankBy mode() const { return m_mode; }
    void setMode(RankBy mode);
    void CaricaClassifica();
    // Prints the ranking as listed; false when nothing was printed.
    bool print();
    void mnuFileInposta();

    QTreeWidget* listView() const { return m_list; }
    QAction* action(const QString& name) const;

private:
    LedgerFrame& m_frame;
    std::vector<TextRow> m_rows;
    QString m_description;
    RankBy m_mode = RankBy::Income;
    kit::widgets::NamedActions* m_actions;
    QToolBar* m_toolbar;
    QTreeWidget* m_list;
};

} // namespace spesario
