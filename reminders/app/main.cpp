#include "startup.h"

int main(int argc, char** argv) {
    return kit::widgets::runProgram(
        argc, argv, scadella::programInfo(),
        // It always works on its own database: a path is ignored.
        [](kit::ui::WindowService& ws, kit::SettingsStore& settings, const QString&) {
            return scadella::makeForm1(ws, settings, scadella::installedPlaces());
        });
}
