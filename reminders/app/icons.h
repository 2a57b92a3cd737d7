#pragma once

#include <QIcon>

namespace scadella {

// The main window's icon (Image3), the program's own icon, and the other picture of its blinking
// while deadlines are due (Image4). Each call makes them afresh: keep them rather than ask again.
QIcon normalIcon();
QIcon alertIcon();

} // namespace scadella
