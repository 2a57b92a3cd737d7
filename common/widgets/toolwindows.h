#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace kit::ui {
class WindowService;
}

namespace kit::widgets {

class Calcola;
class DialPercentometro;

// Shows an accessory modeless, in its normal size and in front; it deletes itself on closing.
void showTool(QWidget* window);

// The calculator and the percent calculator of a frame: one window of each kind, opened again
// in front when asked for twice.
class ToolWindows : public QObject {
    Q_OBJECT
public:
    ToolWindows(QWidget& owner, ui::WindowService& ws);

    void showCalculator();
    void showPercentCalculator();

private:
    QWidget& m_owner;
    ui::WindowService& m_ws;
    QPointer<Calcola> m_calcola;
    QPointer<DialPercentometro> m_percentometro;
};

} // namespace kit::widgets
