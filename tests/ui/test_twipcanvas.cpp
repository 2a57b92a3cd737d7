#include "support/pdftext.h"
#include "support/scriptedwindowservice.h"
#include "ui/twipcanvas.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using namespace kit::ui;

TEST(TwipCanvas, ScrollMaximumInSteps) {
    EXPECT_EQ(scrollMaximum(5450, 4095, 70), 19); // 19.36
    EXPECT_EQ(scrollMaximum(5450, 5450, 70), 0);
    EXPECT_EQ(scrollMaximum(100, 4095, 70), 0);
    EXPECT_EQ(scrollMaximum(15965, 5485, 40), 262);
}

TEST(TwipCanvas, PaintsAtTwipPositions) {
    TwipDrawing drawing;
    drawing.addBox(QRectF(1440, 720, 1440, 255), Qt::red);
    drawing.addLine(QLineF(0, 2880, 2880, 2880), Qt::blue, 30);
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        drawing.paint(painter, 96 / 1440.0); // one inch is 96 pixels
    }
    EXPECT_EQ(image.pixelColor(100, 55), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(95, 55), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(190, 55), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(200, 55), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(100, 192), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(100, 200), QColor(Qt::white));
}

TEST(TwipCanvas, ScrollsByStepsToTheEndOfTheContent) {
    TwipCanvas canvas;
    canvas.setScrollSteps(70, 10, 100);
    canvas.resize(400, 200);
    canvas.show();
    const int shown = canvas.viewHeightTwips();
    canvas.setContentSize(10000, shown + 700);
    EXPECT_EQ(canvas.verticalScrollBar()->maximum(), 10);
    canvas.verticalScrollBar()->setValue(4);
    EXPECT_EQ(canvas.scrollOffset(), 280);
    canvas.setContentSize(10000, shown - 10);
    EXPECT_EQ(canvas.verticalScrollBar()->maximum(), 0);
}

TEST(TwipCanvas, ShowsTheContentAtTheScrolledOffset) {
    TwipCanvas canvas;
    canvas.resize(400, 200);
    canvas.show();
    canvas.drawing().addBox(QRectF(0, 3000, 10000, 300), Qt::red);
    canvas.drawing().addBox(QRectF(0, 9000, 10000, 300), Qt::blue); // out of view
    canvas.setContentSize(10000, 12000);
    canvas.verticalScrollBar()->setValue(20); // 1400 twips down
    const double px = canvas.logicalDpiY() / 1440.0;
    const QImage shot = canvas.viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(200, int((3000 - 1400 + 150) * px)), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(200, int((3000 - 1400 - 200) * px)), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(200, int((3000 - 1400 + 500) * px)), QColor(Qt::white));
}

TEST(TwipCanvas, ScrollsWideContentSidewaysAndKeepsNarrowContentLeftWhenAsked) {
    TwipCanvas canvas;
    canvas.setHorizontalScrollSteps(70, 10, 200);
    canvas.resize(400, 200);
    canvas.show();
    const double px = canvas.logicalDpiX() / 1440.0;
    const int shown = canvas.viewWidthTwips();
    canvas.drawing().addBox(QRectF(shown + 1400, 0, 700, 300), Qt::red); // beyond the window
    canvas.setContentSize(shown + 7000, 1000);
    EXPECT_EQ(canvas.horizontalScrollBar()->maximum(), 100);
    canvas.horizontalScrollBar()->setValue(40); // 2800 twips to the right
    EXPECT_EQ(canvas.horizontalOffset(), 2800);
    QImage shot = canvas.viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(int((shown + 1400 - 2800 + 350) * px), int(150 * px)),
              QColor(Qt::red));

    // Content narrower than the window stands in the middle, or at the left.
    canvas.drawing().clear();
    canvas.drawing().addBox(QRectF(0, 0, 300, 300), Qt::blue);
    canvas.setContentSize(600, 1000);
    EXPECT_EQ(canvas.horizontalScrollBar()->maximum(), 0);
    shot = canvas.viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(int(100 * px), int(150 * px)), QColor(Qt::white));
    canvas.setCentred(false);
    shot = canvas.viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(int(100 * px), int(150 * px)), QColor(Qt::blue));
}

TEST(TwipCanvas, PrintsTheWholeContentOverPages) {
    kit::test::ScriptedWindowService ws;
    TwipCanvas canvas;
    canvas.drawing().addText(QRectF(200, 100, 0, 0), QStringLiteral("Inizio"));
    canvas.drawing().addText(QRectF(200, 20000, 0, 0), QStringLiteral("Seconda"));
    canvas.setContentSize(10000, 20500);
    ASSERT_TRUE(canvas.print(ws, Orientation::Portrait, QStringLiteral("Grafico")));
    const auto pages = kit::test::readPdfWords(ws.lastPdfPath());
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Inizio"), nullptr);
    EXPECT_EQ(pages[0].find("Seconda"), nullptr);
    EXPECT_NE(pages[1].find("Seconda"), nullptr);

    ws.setPrintingCancelled(true);
    EXPECT_FALSE(canvas.print(ws, Orientation::Portrait, QStringLiteral("Grafico")));
}

} // namespace
