#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace spesario {

// The pale grey (&H00F2F4F2&) of the name lists and their text boxes.
inline void paintListBackground(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, QColor(0xF2, 0xF4, 0xF2));
    w->setPalette(pal);
}

} // namespace spesario
