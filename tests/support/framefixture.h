#pragma once

#include "settings/settingsstore.h"
#include "support/editordriver.h"
#include "support/scriptedwindowservice.h"
#include "ui/statuspanels.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace kit::test {

// A program's frame on a scripted window layer and a settings file of its own, in a temporary
// folder; no message may be shown with the hourglass.
template <typename Frame> class FrameFixture : public ::testing::Test {
public:
    using FrameType = Frame;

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
    std::unique_ptr<SettingsStore> settings;
    ScriptedWindowService ws;
    std::unique_ptr<Frame> frame;

private:
    QString m_title;
    QString m_openItem;
};

template <typename Frame>
using EditorOf = std::remove_pointer_t<decltype(std::declval<Frame&>().editor())>;

// A program's frame fixture (Base) with the record editor open on a file, driven as a user does
// (EditorDriver), and its toolbar buttons by key.
template <typename Base>
class EditorFixture : public Base, protected EditorDriver<EditorOf<typename Base::FrameType>> {
protected:
    // Opens the file and the editor on it.
    void openEditor(const QString& file) {
        this->start();
        this->openThroughMenu(file);
        ASSERT_TRUE(this->frame->state().databaseOpen);
        this->frame->openEditor();
        this->editor = this->frame->editor();
        ASSERT_NE(this->editor, nullptr);
        ASSERT_TRUE(this->frame->state().editorOpen);
    }
    void key(const char* key) { this->editor->button(QString::fromLatin1(key))->trigger(); }
};

} // namespace kit::test
