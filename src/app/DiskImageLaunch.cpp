#include "app/DiskImageLaunch.h"

#include "platform/qt/Application.h"

void DiskImageLaunch::dealWithLaunchFromDiskImage() {
    dealWithLaunchFromDiskImage(standardEnvironment());
}

void DiskImageLaunch::dealWithLaunchFromDiskImage(SmartAppDelegate::DiskImageEnvironment environment) {
    SmartAppDelegate offer;
    offer.diskImageEnvironment = std::move(environment);
    offer.dealWithLaunchFromDiskImage();
}

SmartAppDelegate::DiskImageEnvironment DiskImageLaunch::standardEnvironment() {
    auto environment = SmartAppDelegate().diskImageEnvironment;
    // The shell's own quit names the shell as sender; here the copy takes over
    // through the application's quit sequence, which saves the states.
    environment.terminate = [] {
        if (Application* application = Application::shared())
            application->terminate(nullptr);
    };
    return environment;
}
