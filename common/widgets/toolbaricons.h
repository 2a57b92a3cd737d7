#pragma once

#include <QIcon>
#include <QString>

namespace kit::widgets {

// The picture of a toolbar button: the desktop theme's icon where one fits the action, else a
// picture drawn here, so every button shows something clear on any desktop.
QIcon toolbarIcon(const QString& key);

} // namespace kit::widgets
