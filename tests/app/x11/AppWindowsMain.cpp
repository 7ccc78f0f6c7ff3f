#include "support/X11TestMain.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>

// The application's windows, made in this process, on a private desktop with
// a window manager; the tests look at them as drawn and take screenshots.
int main(int argc, char** argv) {
    return X11TestMain::runTests<QApplication>(
        argc, argv, {.windowManager = true, .trayHost = false}, [](X11TestDesktop&) {
            // start() returns once the window manager runs: windows shown
            // before are taken over half-way.
            ChildProcess::run({"xsetroot", "-solid", "#8a9aa8"});
            const std::string resources = std::string(OSTREL_BINARY_DIR) + "/resources";
            if (std::filesystem::is_directory(resources))
                setenv("OSTREL_RESOURCES", resources.c_str(), 0);
        });
}
