#pragma once

#include "reminderfiles.h"

#include "dialscadenze.h"
#include "edita.h"
#include "form1.h"

#include "settings/settingsstore.h"
#include "support/scriptedwindowservice.h"
#include "ui/statuspanels.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace scadella::test {

using testing::Pairs;

// Scadella's main window on a scripted window layer, with its data folder, settings and
// autostart folder in a temporary folder and the supplied database the build made. Today is
// Monday 21 April 2025, Easter Monday.
class ScadellaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settings = std::make_unique<kit::SettingsStore>(
            QStringLiteral("Scadella"), dir.filePath(QStringLiteral("scadella.ini")));
        places = {dir.filePath(QStringLiteral("dati/Scadella")), QStringLiteral(SCADELLA_TEMPLATE),
                  dir.filePath(QStringLiteral("autostart")),
                  QStringLiteral("/opt/scadella/bin/scadella")};
        ws.setNow(QDateTime(today, QTime(9, 0)));
    }
    void TearDown() override {
        if (form)
            form->close();
        form.reset();
        for (const auto& m : ws.messages())
            EXPECT_EQ(m.busyDepth, 0) << "shown with the hourglass: " << m.text.toStdString();
    }

    QString databasePath() const { return places.dataFolder + QStringLiteral("/Scadella.mdb"); }

    // A database in the data folder, as a start before this one left it.
    void seed(const std::vector<Deadline>& deadlines, const Pairs& notes = {},
              const Pairs& entries = {}) {
        ASSERT_TRUE(QDir().mkpath(places.dataFolder));
        testing::makeReminderFile(databasePath(), deadlines, notes, true, entries);
        settings->setValue(QStringLiteral("Settings"), QStringLiteral("Database"), databasePath());
    }

    // The start as the program makes it; false when the database could not be used.
    bool start() {
        form = std::make_unique<Form1>(ws, *settings, places);
        if (!form->load())
            return false;
        form->show();
        form->start();
        return true;
    }

    QAction* act(const char* name) const {
        QAction* a = form->action(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    QAction* key(const char* key) const {
        QAction* a = form->toolbarAction(QString::fromLatin1(key));
        EXPECT_NE(a, nullptr) << key;
        return a;
    }
    QString panel1(int n) const { return form->statusBar1()->text(n); }
    QString panel2(int n) const { return form->statusBar2()->text(n); }
    ReminderState& state() const { return form->state(); }
    std::vector<QStringList> deadlinesStored() const {
        return testing::rowsOf(*state().reminders->db, tables::Generale);
    }
    // The listed rows of a view, each as its cells joined by "|".
    static QStringList listed(const QAbstractItemView* view) {
        QStringList rows;
        const QAbstractItemModel* m = view->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    QStringList messageTexts() const {
        QStringList out;
        for (const auto& m : ws.messages())
            out << m.text;
        return out;
    }

    // The due-deadline window's parts.
    DialScadenze* due() const { return form->dueWindow(); }
    QString dueText(const char* name) const {
        if (auto* box = due()->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return box->text();
        if (auto* text = due()->findChild<QPlainTextEdit*>(QString::fromLatin1(name)))
            return text->toPlainText();
        if (auto* label = due()->findChild<QLabel*>(QString::fromLatin1(name)))
            return label->text();
        return QStringLiteral("?");
    }

    const QDate today{2025, 4, 21};
    QTemporaryDir dir;
    std::unique_ptr<kit::SettingsStore> settings;
    Places places;
    kit::test::ScriptedWindowService ws{QStringLiteral("Scadella")};
    std::unique_ptr<Form1> form;
};

} // namespace scadella::test
