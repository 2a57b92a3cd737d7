/*
 * Gives a view ruled rows by setting its palette's plain and alternate backgrounds to the two row
 * colours, with black text.
 */
#include "ui/rowcolours.h"

#include <QAbstractItemView>
#include <QPalette>

namespace kit::ui {

void applyRowColours(QAbstractItemView* view) {
    if (!view)
        return;
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, evenRowColour);
    palette.setColor(QPalette::AlternateBase, oddRowColour);
    palette.setColor(QPalette::Text, Qt::black);
    view->setPalette(palette);
    view->setAlternatingRowColors(true);
}

} // namespace kit::ui
