#include "app/DesktopLaunchSteps.h"
#include "app/MainController.h"
#include "platform/core/Defaults.h"
#include "platform/qt/Application.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Counts what the launch and the quit asked of the engine.
class CountingSteps : public DesktopLaunchSteps {
public:
    using DesktopLaunchSteps::DesktopLaunchSteps;
    void prepareBreakScreen() override { ++prepared; }
    int prepared = 0;
};

TEST(Quit, ATerminationSignalSavesTheStateParametersThroughTheDelegate) {
    const fs::path path =
        fs::temp_directory_path() / ("ostrel-quit-" + std::to_string(::getpid()) + ".plist");
    fs::remove(path);
    {
        Defaults defaults(path.string());
        defaults.registerDefaults({{"statusMenuMode", PropertyList(int64_t(0))}});
        int argc = 1;
        char name[] = "ostrel";
        char* argv[] = {name, nullptr};
        Application application(argc, argv);
        MainController controller(&defaults);
        CountingSteps steps(&defaults);
        int loaded = 0;
        std::vector<std::string> events;
        steps.loadDefaults = [&] { ++loaded; };
        steps.deliverLaunchGap = [&] { events.push_back("launch gap"); };
        steps.writeDefaults = [&] {
            events.push_back("write");
            defaults.setObject("lastQuitTime", PropertyList::date(800000000.0));
        };
        controller.launchSteps = &steps;
        controller.awakeFromNib();

        QTimer::singleShot(50, [&] { application.deliverTerminationSignalForTesting(SIGTERM); });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(3); });
        EXPECT_EQ(application.run(), 0) << "the signal ended the run";
        EXPECT_EQ(loaded, 1);
        EXPECT_EQ(steps.prepared, 1);
        EXPECT_EQ(events, (std::vector<std::string>{"launch gap", "write"}));
    }
    Defaults reread(path.string());
    EXPECT_TRUE(reread.hasPersistentValue("lastQuitTime")) << "saved to the file before the program ends";
    fs::remove(path);
}

} // namespace
