#pragma once

#include "core/calcengine.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace kit::widgets {

// The desk calculator of the programs' accessories: the display Text1, the memory Label1 and the
// buttons Command1 to Command25 over the calculator engine, which also answers the keyboard.
// After every button the focus goes back to "=", the default button.
class Calcola : public QDialog {
    Q_OBJECT
public:
    explicit Calcola(QWidget* owner);

    QString display() const;
    QPushButton* button(int index) const; // 1..25, as Command1 .. Command25

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void run(QChar key);
    void refresh();

    CalcEngine m_engine;
    QLabel* m_display;
    QLabel* m_memory;
    QList<QPushButton*> m_buttons;
};

} // namespace kit::widgets
