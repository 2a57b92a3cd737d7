#pragma once

#include "calc/confronto.h"
#include "calc/recordtablemodel.h"
#include "widgets/recordlist.h"

#include <QWidget>

#include <optional>
#include <vector>

class QAction;
class QScrollBar;
class QTreeWidget;

namespace kit::ui {
class TwipCanvas;
}
namespace kit::widgets {
class NamedActions;
class StripChart;
} // namespace kit::widgets

namespace spesario {

class LedgerFrame;

// The listed breakdown compared row by row: a table of income and expense with the change from
// each row to the next, and a bar chart of both. Totals get the chart only. Built once from the
// rows listed at its opening; every calculation closes it.
class Form2 : public QWidget {
    Q_OBJECT
public:
    // The width of "Data" is the record table's own setting.
    static constexpr kit::widgets::ListColumn kColumns[5] = {{"Data", 1940},
                                                             {"EntrateVar", 2222},
                                                             {"Comfronto1", 2800},
                                                             {"UsciteVar", 2222},
                                                             {"Comfronto2", 2800}};

    Form2(LedgerFrame& frame, const std::vector<TextRow>& rows, int calcType,
          const QString& calcDescription, QWidget* parent = nullptr);
    ~Form2() override;

    QTreeWidget* listView() const { return m_list; }
    kit::ui::TwipCanvas* plot() const;
    kit::ui::TwipCanvas* scale() const;
    kit::ui::TwipCanvas* names() const;
    QScrollBar* verticalBar() const;
    QScrollBar* horizontalBar() const;
    const ComparisonChart& chart() const { return m_chart; }
    QAction* action(const QString& name) const;
    bool tableShown() const;

    void mnuVisualizzaTabella();
    void mnuVisualizzaGrafico();
    // Prints the table as listed; false when nothing was printed.
    bool print();
    void mnuFileImpostaStampante();
    // A choice of the frame's Format menu.
    void changeListFont(const QString& family, std::optional<bool> bold, std::optional<int> size);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildCommands();
    void fillTable(const std::vector<TextRow>& rows);
    QWidget* buildChart();
    void drawChart();
    void saveLayout();

    LedgerFrame& m_frame;
    ComparisonChart m_chart;
    bool m_totals;
    kit::widgets::NamedActions* m_actions = nullptr;
    QTreeWidget* m_list = nullptr;
    kit::widgets::StripChart* m_strip = nullptr;
    bool m_saved = false;
};

} // namespace spesario
