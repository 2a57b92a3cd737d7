#pragma once

#include "core/chartfigures.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

class QScrollBar;

namespace kit::ui {
class TwipCanvas;
}

namespace kit::widgets {

// What one strip chart looks like, in twips. Object names are those of the first chart of a
// window, after `namePrefix` ("b" for a window's second chart).
struct StripChartLook {
    QString containerName = QStringLiteral("Contenitore1");
    QString namePrefix;
    QString accessibleName;
    QColor plotBack = Qt::white;
    QColor scaleBack = Qt::white;
    QColor stripBack = Qt::white;
    QColor cornerBack = Qt::white;
    QColor tickColour = Qt::black;
    int scaleWidth = 900;
    int stripHeight = 855;
    bool boldScale = true;
    // Twips per step of the vertical bar, and its small and large steps.
    int twipsPerVerticalStep = 1;
    int verticalSingleStep = 200;
    int verticalPageStep = 200;
    int twipsPerHorizontalStep = 70;
    int horizontalSingleStep = 10;
    int horizontalPageStep = 200;
};

// A chart of bars or points over a long base line: the plot (Picture1), its value scale at the
// left (Picture2), the strip of names under it (Picture4) and the corner left of that strip
// (Picture5). The vertical bar (VScroll1) moves plot and scale together and goes to its end
// whenever the plot is laid out, so that the base line near the plot's bottom is in view; the
// horizontal bar (HScroll1) moves plot and names together and shows only while the plot is wider
// than the window.
class StripChart : public QWidget {
    Q_OBJECT
public:
    explicit StripChart(const StripChartLook& look, QWidget* parent = nullptr);

    ui::TwipCanvas* plot() const { return m_plot; }
    ui::TwipCanvas* scale() const { return m_scale; }
    ui::TwipCanvas* names() const { return m_names; }
    ui::TwipCanvas* corner() const { return m_corner; }
    QScrollBar* verticalBar() const { return m_vscroll; }
    QScrollBar* horizontalBar() const { return m_hscroll; }

    // A scale label, its right edge a little inside the scale's and its top at `top`.
    void addScaleLabel(int top, const QString& text);
    // The names with their ticks, the names in front of every tick.
    void setNames(const std::vector<StripName>& names);
    // The size of the plot: the scale is as high, the strip of names as wide.
    void setPlotSize(int width, int height);

private:
    ui::TwipCanvas* makeCanvas(const char* name, const QColor& back);

    StripChartLook m_look;
    ui::TwipCanvas* m_plot;
    ui::TwipCanvas* m_scale;
    ui::TwipCanvas* m_names;
    ui::TwipCanvas* m_corner;
    QScrollBar* m_vscroll;
    QScrollBar* m_hscroll;
};

} // namespace kit::widgets
