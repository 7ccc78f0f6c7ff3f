/*
 * Runs the application's event loop inside the test process and checks that a termination signal
 * ends it through the ordinary quit, with the settings written once. Launch steps derived from the
 * real ones record how far the launch came, first with counters in place of the dialogs, then with
 * real modal dialogs on screen. The steps are given to the controller before awakeFromNib, and the
 * signal arrives from a timer once run() turns the loop. A later timer exits with 3, so a quit
 * that does not come shows as a wrong result instead of a hang.
 */
#include "app/AssistantController.h"
#include "app/AssistantInterface.h"
#include "app/DesktopLaunchSteps.h"
#include "app/DiskImageLaunch.h"
#include "app/LoginItem.h"
#include "app/MailingListManager.h"
#include "app/MainController.h"
#include "engine/Engine.h"
#include "engine/EngineBuilder.h"
#include "engine/EngineServices.h"
#include "engine/RegisteredDefaults.h"
#include "platform/core/Defaults.h"
#include "platform/qt/Application.h"
#include "platform/qt/Window.h"
#include "support/TemporaryXdgDirs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Counts what the launch and the quit asked of the engine.
class CountingSteps : public DesktopLaunchSteps {
public:
    using DesktopLaunchSteps::DesktopLaunchSteps;
    // These two overrides just count, so neither the invitation nor the break screen is run by the
    // first test.
    void runMailingListInvitation() override { ++invitations; }
    void prepareBreakScreen() override { ++prepared; }
    int invitations = 0;
    int prepared = 0;
};

TEST(Quit, ATerminationSignalSavesTheStateParametersThroughTheDelegate) {
    // The first launch makes a login item: in a folder of the test's own.
    TemporaryXdgDirs xdg;
    // The process id keeps test processes running side by side off each other's file. A leftover
    // from an earlier process with the same id is removed, because an old "lastQuitTime" in it
    // would satisfy the last check.
    const fs::path path =
        fs::temp_directory_path() / ("ostrel-quit-" + std::to_string(::getpid()) + ".plist");
    fs::remove(path);
    {
        // Defaults comes first in this block and so is destroyed last, after the controller, the
        // steps and the application that work with it.
        Defaults defaults(path.string());
        defaults.registerDefaults({{"statusMenuMode", PropertyList(int64_t(0))}});
        // Qt goes on using argc and argv for as long as its application object lives, so they are
        // declared before it. The name is a writable array because argv takes char*, not const
        // char*.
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
        // Setting a value here, and not merely counting the call, lets the end of the test see
        // whether what the quit writes reaches the file.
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
        EXPECT_EQ(steps.invitations, 1);
        EXPECT_EQ(steps.prepared, 1);
        // Comparing the whole list checks order and number together: a second write, or a write
        // ahead of the launch gap, fails as a missing one does.
        EXPECT_EQ(events, (std::vector<std::string>{"launch gap", "write"}));
    }
    // A new object on the same path has to get the value from the file, as the one that set it is
    // gone.
    Defaults reread(path.string());
    EXPECT_TRUE(reread.hasPersistentValue("lastQuitTime")) << "saved to the file before the program ends";
    fs::remove(path);
}

// The launch with its three dialogs: the disk-image offer (the program seen
// on a read-only medium), the setup assistant (a first launch) and the
// mailing-list invitation, each as real modal panels.
class DialogSteps : public DesktopLaunchSteps {
public:
    DialogSteps(Defaults& defaults, const fs::path& folder)
        : DesktopLaunchSteps(&defaults)
        , m_defaults(defaults)
        , m_folder(folder) {}

    // Starts from the standard environment and replaces the parts that tell where the program lies
    // and what an accepted offer would do. The faked bundle path lies below the second volume, and
    // the copy would go to a folder inside the test's own.
    void dealWithLaunchFromDiskImage() override {
        if (!offerCopy)
            return;
        auto environment = DiskImageLaunch::standardEnvironment();
        environment.bundlePath = [] { return std::string("/media/ann/USB/Ostrel"); };
        environment.mountedVolumes = [] {
            return std::vector<MountedVolume>{{"/", true, false}, {"/media/ann/USB", true, true}};
        };
        environment.applicationsFolder = [this] { return (m_folder / "Applications").string(); };
        // Records the path and reports success without starting anything, so an offer taken by
        // mistake shows up in `launched`.
        environment.launch = [this](const std::string& path) {
            launched.push_back(path);
            return true;
        };
        DiskImageLaunch::dealWithLaunchFromDiskImage(environment);
    }
    // Unlike the counting version, this goes through the real manager, which also keeps the launch
    // counter in the settings.
    void runMailingListInvitation() override {
        MailingListManager invitation(&m_defaults);
        invitation.forceActivationForTesting = invite;
        invitation.doIt();
    }
    void prepareBreakScreen() override { ++prepared; }

    bool offerCopy = false;
    bool invite = false;
    std::vector<std::string> launched;
    int prepared = 0;

private:
    Defaults& m_defaults;
    fs::path m_folder;
};

TEST(Quit, AQuitDuringALaunchDialogSavesAndEndsTheLaunch) {
    struct Case {
        const char* dialog;
        bool firstLaunch;
        bool offerCopy;
        bool invite;
        int launchesCounted;
    };
    // The launch counter tells how far the launch got. In the first two cases the quit comes
    // before the invitation step, so it stays 0; in the third that step is reached and counts 1
    // before the dialog is ended. A case that is no first launch stores 1 under "firstLaunch",
    // which keeps the assistant out of the way.
    const Case cases[] = {
        {"disk-image offer", true, true, false, 0},
        {"setup assistant", true, false, false, 0},
        {"mailing-list invitation", false, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        TemporaryXdgDirs xdg;
        const fs::path folder = xdg.root();
        Defaults defaults((folder / "defaults.plist").string());
        RegisteredDefaults::registerDefaults(defaults, nullptr);
        if (!c.firstLaunch)
            defaults.setInteger("firstLaunch", 1);
        int argc = 1;
        char name[] = "ostrel";
        char* argv[] = {name, nullptr};
        Application application(argc, argv);
        EngineServices services;
        services.defaults = &defaults;
        auto engine = EngineBuilder::build(services);
        auto assistant = AssistantInterface::build(defaults);
        // The controller gets plain pointers to the engine's and the assistant's objects, so their
        // owners are declared before it and outlive it.
        MainController controller(&defaults);
        DialogSteps steps(defaults, folder);
        steps.offerCopy = c.offerCopy;
        steps.invite = c.invite;
        int writes = 0;
        steps.writeDefaults = [&] { ++writes; };
        controller.launchSteps = &steps;
        controller.assistantController = &assistant->controller();
        controller.persistenceManager = &engine->persistenceManager();
        controller.awakeFromNib();

        // SIGTERM as soon as a modal dialog is on screen.
        std::string seen;
        QTimer watch;
        // A modal dialog runs an event loop of its own in which this timer keeps firing, so the
        // dialog can be noticed from outside. Once `seen` is set the later ticks do nothing, which
        // keeps the signal to a single one. The class name is taken first, while the dialog is
        // certain to exist.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !seen.empty())
                return;
            seen = modal->metaObject()->className();
            application.deliverTerminationSignalForTesting(SIGTERM);
        });
        watch.start(20);
        QTimer::singleShot(10000, [] { QCoreApplication::exit(3); });
        EXPECT_EQ(application.run(), 0) << "the signal ended the run";
        watch.stop();

        EXPECT_FALSE(seen.empty()) << "no dialog was shown";
        // The quit has to close the dialog without that counting as an answer: nothing is copied
        // or launched, no login item is made, and the break screen, a later step, is not prepared.
        EXPECT_EQ(writes, 1) << "saved once, through applicationShouldTerminate";
        EXPECT_TRUE(steps.launched.empty()) << "the offer was taken as an answer";
        EXPECT_FALSE(fs::exists(folder / "Applications"));
        EXPECT_FALSE(LoginItem::isLaunchAtStartup()) << "a login item was made";
        EXPECT_FALSE(fs::exists(LoginItem::autostartEntryPath()));
        EXPECT_EQ(defaults.integer(MailingListManager::launchCounterKey), c.launchesCounted);
        EXPECT_EQ(steps.prepared, 0) << "the launch went on";
        EXPECT_FALSE(assistant->controller().isRunning());
        EXPECT_FALSE(assistant->controller().window->isVisible());
    }
}

} // namespace
