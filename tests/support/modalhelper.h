#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace kit::test {

// Acts on the next modal window as soon as it is shown: the call that shows it blocks in its own
// event loop, where this timer runs. Gives up quietly after a while so a test that never opens a
// window does not leave a timer behind.
template <typename Window> void onNextModal(std::function<void(Window*)> action) {
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, action] {
        if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
            if (window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                action(window);
                return;
            }
        }
        if (++*tries > 3000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

} // namespace kit::test
