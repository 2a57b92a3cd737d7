/*
 * The wait window is tested against a frame that counts its own paints. Each test opens an Attesa
 * over the frame and calls setProgress either right away or after a 40 ms sleep. It then checks
 * whether the frame was allowed to paint in between.
 */
#include "ui/attesa.h"

#include <QGuiApplication>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using kit::ui::Attesa;

// A window that counts how often it is painted.
class Counted : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

class AttesaTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame.resize(400, 300);
        frame.show();
        frame.activateWindow();
        // Focus must already rest on the frame, so the first test can tell that showInFront left
        // it there.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == frame.windowHandle(); }));
        QTest::qWait(1); // the first paint of the frame
    }

    Counted frame;
};

TEST_F(AttesaTest, IsDrawnAtOnceAndLeavesTheFocusWhereItWas) {
    Attesa wait(&frame);
    wait.showInFront();
    ASSERT_NE(wait.windowHandle(), nullptr);
    EXPECT_TRUE(wait.windowHandle()->isExposed());
    EXPECT_EQ(QGuiApplication::focusWindow(), frame.windowHandle());
}

TEST_F(AttesaTest, ProgressLetsTheOtherWindowsPaintNowAndThen) {
    Attesa wait(&frame);
    wait.showInFront();
    const int before = frame.paints;
    frame.update();
    // This call comes right after showInFront, and the pending update is expected to wait; after
    // 40 ms the next call lets it through.
    wait.setProgress(10); // right after a paint: nothing else runs
    EXPECT_EQ(frame.paints, before);
    QThread::msleep(40);
    wait.setProgress(20);
    EXPECT_GT(frame.paints, before);
    EXPECT_EQ(wait.progress(), 20);
}

TEST_F(AttesaTest, QuickWorkDoesNotWaitForTheWindow) {
    Attesa wait(&frame);
    const int before = frame.paints;
    frame.update();
    // With WhenSlow the window is not forced up at once: quick progress paints nothing, and after
    // 40 ms the window is exposed and the frame has painted.
    wait.showInFront(Attesa::Drawing::WhenSlow);
    wait.setProgress(50);
    EXPECT_EQ(frame.paints, before) << "nothing is painted while the work is quick";
    QThread::msleep(40);
    wait.setProgress(60);
    EXPECT_GT(frame.paints, before);
    EXPECT_TRUE(wait.windowHandle()->isExposed());
}

} // namespace
