#pragma once

#include "settings/settingsstore.h"
#include "support/scriptedwindowservice.h"
#include "ui/statuspanels.h"

#include <QAction>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kit::test {

// A program's frame on a scripted window layer and a settings file of its own, in a temporary
// folder; no message may be shown with the hourglass.
template <typename Frame> class FrameFixture : public ::testing::Test {
protected:
    // title: the program's; openItem: the name of its File menu's Open.
    FrameFixture(const QString& title, const QString& openItem)
        : ws(title), m_title(title), m_openItem(openItem) {}

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settings = std::make_unique<SettingsStore>(
            m_title, dir.filePath(m_title.toLower() + QStringLiteral(".ini")));
    }
    void TearDown() override {
        if (frame)
            frame->close();
        frame.reset();
        for (const auto& m : ws.messages())
            EXPECT_EQ(m.busyDepth, 0) << "shown with the hourglass: " << m.text.toStdString();
    }

    void start() {
        frame = std::make_unique<Frame>(ws, *settings);
        frame->show();
        frame->load();
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Opens a file through the Open command.
    void openThroughMenu(const QString& file) {
        ws.queueFile(file);
        act(m_openItem)->trigger();
    }

    QAction* act(const QString& name) const {
        QAction* a = frame->action(name);
        EXPECT_NE(a, nullptr) << name.toStdString();
        return a;
    }

    QString panel2(int n) const { return frame->statusBar2()->text(n); }

    QStringList messageTexts() const {
        QStringList out;
        for (const auto& m : ws.messages())
            out << m.text;
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> settings;
    ScriptedWindowService ws;
    std::unique_ptr<Frame> frame;

private:
    QString m_title;
    QString m_openItem;
};

} // namespace kit::test
