#pragma once

#include "widgets/recordeditor.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "ui/statuspanels.h"

namespace kit::test {

// What a test does with a program's record editor: its boxes Text1, Text2 ... by number,
// typing into them as a user does, its menu items by name and its status bar's panels.
template <class Editor> struct EditorDriver {
    QLineEdit* box(int n) const {
        return editor->template findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n));
    }
    void type(int n, const QString& text) const {
        box(n)->clear();
        QTest::keyClicks(box(n), text);
    }
    void item(const char* name) const { editor->item(QString::fromLatin1(name))->trigger(); }
    QString edPanel(int n) const { return editor->statusBar()->text(n); }

    QPointer<Editor> editor;
};

} // namespace kit::test
