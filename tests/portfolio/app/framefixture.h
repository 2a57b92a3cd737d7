#pragma once

#include "mdiform1.h"

#include "portfolio/records/portfoliofile.h"
#include "settings/settingsstore.h"
#include "support/portfoliobuilder.h"
#include "support/rawfile.h"
#include "support/scriptedwindowservice.h"
#include "ui/statuspanels.h"

#include <QAction>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace quotella::test {

using testing::TypedOperation;

// A frame on a scripted window layer and a settings file of its own, in a temporary folder.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ws.setNow(QDateTime(testing::kToday, QTime(10, 0)));
        settings = std::make_unique<kit::SettingsStore>(
            QStringLiteral("Quotella"), dir.filePath(QStringLiteral("quotella.ini")));
    }
    void TearDown() override {
        if (frame)
            frame->close();
        frame.reset();
        for (const auto& m : ws.messages())
            EXPECT_EQ(m.busyDepth, 0) << "shown with the hourglass: " << m.text.toStdString();
    }

    void start() {
        frame = std::make_unique<MDIForm1>(ws, *settings);
        frame->show();
        frame->load();
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // A portfolio file holding the given operations, closed again.
    QString makePortfolio(const QString& name,
                          std::initializer_list<TypedOperation> operations = {}) {
        const QString p = path(name);
        testing::makePortfolioFile(p, operations);
        return p;
    }

    void openThroughMenu(const QString& file) {
        ws.queueFile(file);
        act("mnuFileOpen")->trigger();
    }

    QAction* act(const QString& name) const {
        QAction* a = frame->action(name);
        EXPECT_NE(a, nullptr) << name.toStdString();
        return a;
    }

    QString panel2(int n) const { return frame->statusBar2()->text(n); }
    QString panel1(int n) const { return frame->sbStatusBar()->text(n); }

    QStringList messageTexts() const {
        QStringList out;
        for (const auto& m : ws.messages())
            out << m.text;
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<kit::SettingsStore> settings;
    kit::test::ScriptedWindowService ws{QStringLiteral("Quotella")};
    std::unique_ptr<MDIForm1> frame;
};

} // namespace quotella::test
