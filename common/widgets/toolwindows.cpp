/*
 * Opens a frame's calculator windows, keeping at most one of each through QPointer fields.
 */
#include "widgets/toolwindows.h"

#include "widgets/calcola.h"
#include "widgets/percentometro.h"

namespace kit::widgets {

void showTool(QWidget* window) {
    // Deleted on close, after which the QPointer in ToolWindows reads null and the next request
    // builds a new window.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showNormal();
    window->raise();
    window->activateWindow();
}

ToolWindows::ToolWindows(QWidget& owner, ui::WindowService& ws)
    : QObject(&owner), m_owner(owner), m_ws(ws) {}

void ToolWindows::showCalculator() {
    if (!m_calcola)
        m_calcola = new Calcola(&m_owner);
    showTool(m_calcola);
}

void ToolWindows::showPercentCalculator() {
    if (!m_percentometro)
        m_percentometro = new DialPercentometro(&m_owner, m_ws);
    showTool(m_percentometro);
}

} // namespace kit::widgets
