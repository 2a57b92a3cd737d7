#pragma once

class QApplication;

namespace kit::ui {

// Italian numbers, dates and standard dialog texts ("Sì", "No", "Annulla") whatever the
// system's language.
void installItalian(QApplication& app);

} // namespace kit::ui
