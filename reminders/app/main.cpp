#include "startup.h"

int main(int argc, char** argv) {
    return kit::widgets::runProgram(argc, argv, scadella::programInfo(),
                                    [](kit::ui::WindowService& ws, kit::SettingsStore& settings) {
                                        return scadella::makeForm1(ws, settings,
                                                                   scadella::installedPlaces());
                                    });
}
