#include "app/MainInterface.h"
#include "platform/core/Defaults.h"
#include "platform/qt/Application.h"

// Ostrel 5: the application object, the main interface, the run loop.
int main(int argc, char** argv) {
    Application application(argc, argv);
    Defaults& defaults = Defaults::standard();
    MainInterface::registerApplicationDefaults(defaults);
    auto interface = MainInterface::build(defaults);
    return application.run();
}
