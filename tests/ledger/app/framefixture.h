#pragma once

#include "mdiform1.h"
#include "ui/statuspanels.h"

#include "records/ledgerfile.h"
#include "records/records.h"
#include "records/schema.h"
#include "settings/settingsstore.h"
#include "support/ledgerbuilder.h"
#include "support/scriptedwindowservice.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace spesario::test {

using testing::TypedRecord;

// A frame on a scripted window layer and a settings file of its own, in a temporary folder.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settings = std::make_unique<kit::SettingsStore>(
            QStringLiteral("Spesario"), dir.filePath(QStringLiteral("spesario.ini")));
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

    // A ledger file holding the given records, closed again.
    QString makeLedger(const QString& name, std::initializer_list<TypedRecord> records = {}) {
        const QString p = path(name);
        testing::makeLedgerFile(p, records);
        return p;
    }

    // Opens a file through the Open command.
    void openThroughMenu(const QString& file) {
        ws.queueFile(file);
        act("mnuFileApri")->trigger();
    }

    QAction* act(const QString& name) const {
        QAction* a = frame->action(name);
        EXPECT_NE(a, nullptr) << name.toStdString();
        return a;
    }

    QString panel2(int n) const { return frame->statusBar2()->text(n); }
    QString panel1(int n) const { return frame->statusBar1()->text(n); }

    static QByteArray bytesOf(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The next modal window, which must be a W: shown, acted on, and answered with the result
    // the action left it with.
    template <typename W> void onModal(std::function<void(W&)> action) {
        ws.queueModal([action](QDialog& d) {
            auto* w = qobject_cast<W*>(&d);
            EXPECT_NE(w, nullptr) << "another window: " << d.objectName().toStdString();
            if (!w)
                return int(QDialog::Rejected);
            d.show();
            action(*w);
            d.hide();
            return d.result();
        });
    }

    QStringList messageTexts() const {
        QStringList out;
        for (const auto& m : ws.messages())
            out << m.text;
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<kit::SettingsStore> settings;
    kit::test::ScriptedWindowService ws;
    std::unique_ptr<MDIForm1> frame;
};

} // namespace spesario::test
