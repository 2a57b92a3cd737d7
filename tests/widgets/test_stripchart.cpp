#include "ui/twipcanvas.h"
#include "widgets/stripchart.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using kit::ui::TwipCanvas;
using kit::widgets::StripChart;
using kit::widgets::StripChartLook;

// A window's second chart, as a percentage chart over a share's history has it.
StripChartLook secondChart() {
    StripChartLook look;
    look.containerName = QStringLiteral("Contenitore2");
    look.namePrefix = QStringLiteral("b");
    look.scaleWidth = 735;
    return look;
}

TEST(StripChart, ScrollsPlotWithScaleAndPlotWithNames) {
    QWidget window;
    auto* chart = new StripChart(secondChart(), &window);
    chart->resize(900, 500);
    window.resize(900, 500);
    window.show();
    EXPECT_EQ(window.findChild<StripChart*>("Contenitore2"), chart);
    auto* plot = window.findChild<TwipCanvas*>("bPicture1");
    auto* scale = window.findChild<TwipCanvas*>("bPicture2");
    auto* names = window.findChild<TwipCanvas*>("bPicture4");
    auto* vbar = window.findChild<QScrollBar*>("bVScroll1");
    auto* hbar = window.findChild<QScrollBar*>("bHScroll1");
    ASSERT_TRUE(plot && scale && names && vbar && hbar);
    EXPECT_TRUE(window.findChild<TwipCanvas*>("bPicture5"));
    EXPECT_EQ(chart->plot(), plot);

    chart->setNames({{QStringLiteral("01/02/2005"), 700, 50, false},
                     {QStringLiteral("01/03/2005"), 1100, 300, false}});
    EXPECT_EQ(names->drawing().texts(), (QStringList{"01/02/2005", "01/03/2005"}));

    // Narrower than the window: no horizontal bar; the base line at the bottom is in view.
    chart->setPlotSize(2000, 20335);
    QTRY_VERIFY(vbar->maximum() > 0);
    EXPECT_FALSE(hbar->isVisible());
    EXPECT_EQ(vbar->value(), vbar->maximum());
    EXPECT_EQ(plot->scrollOffset() + plot->viewHeightTwips(), 20335);
    EXPECT_EQ(scale->scrollOffset(), plot->scrollOffset());
    vbar->setValue(5000);
    EXPECT_EQ(plot->scrollOffset(), 5000);
    EXPECT_EQ(scale->scrollOffset(), 5000);

    // Wider: the horizontal bar moves plot and names by 70 twips a step.
    chart->setPlotSize(60000, 20335);
    QTRY_VERIFY(hbar->isVisible());
    // The plot is laid out again above the bar, with its base line in view.
    QTRY_VERIFY(vbar->value() == vbar->maximum() && vbar->value() != 5000);
    hbar->setValue(30);
    EXPECT_EQ(plot->horizontalOffset(), 2100);
    EXPECT_EQ(names->horizontalOffset(), 2100);
    EXPECT_EQ(scale->horizontalOffset(), 0);
}

} // namespace
