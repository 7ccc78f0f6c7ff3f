#include "app/DesktopDockModeStep.h"
#include "app/MainInterface.h"
#include "app/ResourceCheck.h"
#include "engine/RegisteredDefaults.h"
#include "platform/core/Defaults.h"
#include "platform/qt/Application.h"

#include <cstring>

// Ostrel 5: the application object, the registered settings, the main
// interface with the engine, the run loop. With --check-resources it only
// checks that its resources are found (a new copy is tried this way).
int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], ResourceCheck::commandLineOption) == 0)
        return ResourceCheck::run();
    Application application(argc, argv);
    Defaults& defaults = Defaults::standard();
    DesktopDockModeStep dockMode;
    RegisteredDefaults::registerDefaults(defaults, &dockMode);
    auto interface = MainInterface::build(defaults, dockMode.wasRequested());
    return application.run();
}
