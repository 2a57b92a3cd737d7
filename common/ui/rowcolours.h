#pragma once

#include <QColor>

class QAbstractItemView;

namespace kit::ui {

// Ruled-paper rows: even rows (0, 2, ...) and odd rows take these backgrounds, text is black.
// The colours belong to the row's position, so sorting or refilling keeps the pattern.
inline const QColor evenRowColour{0xF2, 0xF4, 0xF2};
inline const QColor oddRowColour{0xE9, 0xEC, 0xE3};

void applyRowColours(QAbstractItemView* view);

} // namespace kit::ui
