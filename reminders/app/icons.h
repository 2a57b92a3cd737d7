#pragma once

#include <QIcon>

namespace scadella {

// The main window's icon (Image3) and the other picture of its blinking while deadlines are
// due (Image4). Each call draws them afresh: keep them rather than ask again.
QIcon normalIcon();
QIcon alertIcon();

} // namespace scadella
