#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kit::ui {
class WindowService;
}

namespace kit::widgets {

// The percent calculator: four tabs in SSTab1, each computing one kind of percentage from two
// amounts (Text1 .. Text8) into its result box (Label1, Label2, Label7, Label12).
class DialPercentometro : public QDialog {
    Q_OBJECT
public:
    enum Tab { Variazione, Differenza, Resto, Valore };

    DialPercentometro(QWidget* owner, ui::WindowService& ws);

    QTabWidget* tabs() const { return m_tabs; }
    QLineEdit* input(Tab tab, int which) const; // which: 0 first box, 1 second box
    QLineEdit* result(Tab tab) const;
    QPushButton* equalsButton(Tab tab) const;
    QPushButton* resetButton(Tab tab) const;

    // "=" and "Reset" of a tab.
    void calcola(Tab tab);
    void reset(Tab tab);

private:
    struct Page {
        QLineEdit* first;
        QLineEdit* second;
        QLineEdit* result;
        QPushButton* equals;
        QPushButton* reset;
    };

    ui::WindowService& m_ws;
    QTabWidget* m_tabs;
    Page m_pages[4];
};

} // namespace kit::widgets
