#pragma once

#include "core/result.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QLineEdit;
class QListWidget;

namespace kit::ui {
class WindowService;
}

namespace spesario {

class LedgerFrame;

// What the three pickers of a calculation share: one or two lists of names, each with a text
// box above it that a click in the list fills and that also takes a name the list lacks, "&OK"
// and "Annulla". OK closes the picker, accepted, only when every text box is filled; the frame
// then applies the names.
class NamePicker : public QDialog {
    Q_OBJECT
public:
    ~NamePicker() override;

    QLineEdit* textBox(int column = 0) const { return m_texts.value(column); }
    QListWidget* listBox(int column = 0) const { return m_lists.value(column); }
    // The text of a box, trimmed, as the calculation takes it.
    QString chosen(int column = 0) const;
    void ok();

protected:
    struct Column {
        QString label; // the accessible name of the box and its list
        bool labelShown;
        kit::Result<QStringList> names;
    };
    NamePicker(kit::ui::WindowService& ws, const QString& name, const QString& caption,
               QList<Column> columns, bool doubleClickIsOk, QWidget* owner);

private:
    QList<QLineEdit*> m_texts;
    QList<QListWidget*> m_lists;
};

// The category of a calculation by category.
class Dialog1 : public NamePicker {
    Q_OBJECT
public:
    Dialog1(LedgerFrame& frame, QWidget* owner);
};

// The article of a calculation by article.
class DialArt : public NamePicker {
    Q_OBJECT
public:
    DialArt(LedgerFrame& frame, QWidget* owner);
};

// The category (column 0) and the article (column 1) of a calculation by both.
class DialCombi : public NamePicker {
    Q_OBJECT
public:
    DialCombi(LedgerFrame& frame, QWidget* owner);
};

} // namespace spesario
