#include "app/DesktopDockModeStep.h"
#include "app/MainInterface.h"
#include "engine/RegisteredDefaults.h"
#include "platform/core/Defaults.h"
#include "platform/qt/Application.h"

// Ostrel 5: the application object, the registered settings, the main
// interface with the engine, the run loop.
int main(int argc, char** argv) {
    Application application(argc, argv);
    Defaults& defaults = Defaults::standard();
    DesktopDockModeStep dockMode;
    RegisteredDefaults::registerDefaults(defaults, &dockMode);
    auto interface = MainInterface::build(defaults, dockMode.wasRequested());
    return application.run();
}
