/*
 * Exercises how the application shell launches, becomes active and quits, how it adds a contact
 * item to the help menu, and how it offers to copy the program off a read-only disk image.
 * Callbacks are put into the delegate's lists first; an application event then runs them, and
 * vectors record what ran and in which order. The disk image tests swap the delegate's environment
 * functions for lambdas over fixture fields, so alerts, launches and quits are only recorded. The
 * menu tests go through process-wide singletons, which their fixture resets afterwards.
 */
#include "foundation/MenuPlaceHolderHelper.h"
#include "foundation/SmartAppDelegate.h"
#include "foundation/TrelmarDorvFacade.h"

#include "platform/qt/Application.h"
#include "platform/qt/UrlOpener.h"
#include "support/TemporaryXdgDirs.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Separators come out as "-", so one comparison checks the texts and the grouping of a menu
// together.
std::vector<std::string> menuTitles(QMenu* menu) {
    std::vector<std::string> result;
    for (QAction* item : menu->actions())
        result.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    return result;
}

using Titles = std::vector<std::string>;

class Recorder : public SmartAppDelegate {
public:
    int initializations = 0;
    // Has to be called by create() on the finished object: during the base constructor a virtual
    // call would not reach this override.
    void finishInitialization() override {
        ++initializations;
        appDescription = AppDescription{"Ostrel 5", "https://ostrel.app/", true};
    }
};

TEST(SmartAppDelegate, FinishInitializationRunsOnceAfterConstruction) {
    auto delegate = SmartAppDelegate::create<Recorder>();
    EXPECT_EQ(delegate->initializations, 1);
    EXPECT_TRUE(delegate->appDescription->hasStandardMenus);
    EXPECT_EQ(delegate->customUserAgentString(), std::nullopt);
}

// The will list runs before the did list although it was filled last. In the first run "first"
// appends a callback, yet the run ends after "second"; the next run picks it up at the end of the
// list. The flag keeps "first" from appending another one on every run.
TEST(SmartAppDelegate, ListsRunInOrderAndACallbackAppendedWhileRunningWaitsForTheNextRun) {
    auto delegate = SmartAppDelegate::create();
    std::vector<std::string> ran;
    bool appended = false;
    delegate->didBecomeActiveCallbackList.push_back([&](SmartAppDelegate& d, const Notification& n) {
        ran.push_back("first " + n.name);
        if (!appended) {
            appended = true;
            d.didBecomeActiveCallbackList.push_back(
                [&](SmartAppDelegate&, const Notification&) { ran.push_back("appended"); });
        }
    });
    delegate->didBecomeActiveCallbackList.push_back(
        [&](SmartAppDelegate&, const Notification&) { ran.push_back("second"); });
    delegate->willBecomeActiveCallbackList.push_back(
        [&](SmartAppDelegate&, const Notification&) { ran.push_back("will"); });

    delegate->applicationDidBecomeActive();
    EXPECT_EQ(ran, (std::vector<std::string>{"will", "first applicationDidBecomeActive", "second"}));
    ran.clear();
    delegate->applicationDidBecomeActive(Notification{"again"});
    EXPECT_EQ(ran, (std::vector<std::string>{"first again", "second", "appended"}));
}

TEST(SmartAppDelegate, QuittingTheApplicationRunsTheWillTerminateCallbacksOnce) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    Application application(argc, argv);
    auto delegate = SmartAppDelegate::create();
    // The application gets a plain pointer while the local unique_ptr keeps ownership, so the
    // delegate has to outlive run().
    application.setDelegate(delegate.get());
    std::vector<std::string> ran;
    delegate->didFinishLaunchingCallbackList.push_back([&](SmartAppDelegate&, const Notification& n) {
        ran.push_back(n.name);
        // Queued rather than called directly, so the quit comes from the event loop after this
        // callback has returned.
        QTimer::singleShot(0, [&] { application.terminate(nullptr); });
    });
    delegate->willTerminateCallbackList.push_back([&](SmartAppDelegate& d, const Notification& n) {
        EXPECT_EQ(&d, delegate.get());
        ran.push_back(n.name);
    });
    // A delegate gone before the quit is not reached.
    SmartAppDelegate::create()->willTerminateCallbackList.push_back(
        [&](SmartAppDelegate&, const Notification&) { ran.push_back("gone"); });

    // Should the quit never come, the guard ends the loop after five seconds with code 99, and the
    // check for 0 fails instead of the test hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    EXPECT_EQ(application.run(), 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"applicationDidFinishLaunching", "applicationWillTerminate"}));
}

class Facade : public testing::Test {
protected:
    QMainWindow window;
    QMenu* help = nullptr;
    std::vector<std::string> opened;

    void SetUp() override {
        // The opener is shared by the whole process and this lambda captures the fixture, so
        // TearDown has to take it out before the fixture is destroyed. Recording the address also
        // keeps the test from opening a browser.
        UrlOpener::shared().opener = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
    }
    void TearDown() override {
        UrlOpener::shared().opener = nullptr;
        // Placeholders registered by one test would otherwise still be there in the next, and the
        // check for an empty registry would depend on test order.
        MenuPlaceHolderHelper::shared().registry.clear();
    }

    // Only prepares the delegate: the menu is changed later, when the caller sends
    // applicationWillFinishLaunching. The help menu must therefore be filled before that call, but
    // not necessarily before this one.
    std::unique_ptr<SmartAppDelegate> delegateWithFacade(bool standardMenus) {
        auto delegate = SmartAppDelegate::create();
        delegate->appDescription = AppDescription{"Ostrel 5", "", standardMenus};
        TrelmarDorvFacade::create()->finishInitialization(*delegate);
        return delegate;
    }
};

// The help group ends at the first separator, so the new separator and contact item go between
// "Manual" and that separator, not at the end of the menu. Both inserted actions belong to the
// group, which is why it holds two items with the separator at index 0.
TEST_F(Facade, AddsTheContactItemAfterTheHelpGroup) {
    help = window.menuBar()->addMenu("Help");
    help->addAction("Ostrel 5 Help");
    help->addAction("Manual");
    help->addSeparator();
    help->addAction("Release Notes");
    auto delegate = delegateWithFacade(true);
    delegate->applicationWillFinishLaunching();

    EXPECT_EQ(menuTitles(help),
              (Titles{"Ostrel 5 Help", "Manual", "-", "Contact the Developer", "-", "Release Notes"}));
    auto group = delegate->menuItemManager()->menuItemGroups.at("developer contact");
    ASSERT_EQ(group->items().size(), 2u);
    EXPECT_TRUE(group->items()[0]->isSeparator());
    group->items()[1]->trigger();
    EXPECT_EQ(opened, std::vector<std::string>{"https://ostrel.app/contact/"});

    // The placeholder registered on the way makes a fresh item each time.
    QMenu other;
    other.addAction(TrelmarDorvFacade::MenuItemPlaceHolderKeys::contactTheDeveloper);
    MenuPlaceHolderHelper::shared().replacePlaceHolders(&other);
    EXPECT_EQ(menuTitles(&other), Titles{"Contact the Developer"});
    EXPECT_NE(other.actions()[0], group->items()[1]);
}

// Each half removes one condition. The first has the help item but no standard menus; the second
// has standard menus but only "Release Notes", which does not count as the help group. The empty
// registry shows that the placeholder is not registered either when nothing is added.
TEST_F(Facade, AddsNothingWithoutStandardMenusOrWithoutAHelpGroup) {
    help = window.menuBar()->addMenu("Help");
    help->addAction("Ostrel 5 Help");
    delegateWithFacade(false)->applicationWillFinishLaunching();
    EXPECT_EQ(menuTitles(help), Titles{"Ostrel 5 Help"});

    help->clear();
    help->addAction("Release Notes");
    delegateWithFacade(true)->applicationWillFinishLaunching();
    EXPECT_EQ(menuTitles(help), Titles{"Release Notes"});
    EXPECT_TRUE(MenuPlaceHolderHelper::shared().registry.empty());
}

// EXPECT_DEATH runs its statement in a child process, so the test program itself goes on. The
// expected message is a regular expression, hence the escaped dots.
TEST(FacadeDeathTest, ContactAddressThatIsNoUrlStopsTheProgram) {
    auto facade = TrelmarDorvFacade::create();
    facade->contactPageAddress = "not a url";
    EXPECT_DEATH(facade->createContactDeveloperMenuItem(),
                 "Fatal error: cannot create Contact the Developer\\.\\.\\. url");
}

// Initialization accepts a delegate without a description; the check comes only at launch, which
// leaves time to set the description in between.
TEST(FacadeDeathTest, LaunchingWithoutAnApplicationDescriptionStopsTheProgram) {
    auto delegate = SmartAppDelegate::create();
    TrelmarDorvFacade::create()->finishInitialization(*delegate);
    EXPECT_DEATH(
        delegate->applicationWillFinishLaunching(),
        "Fatal error: TrelmarDorvFacade -> the application description must be set before launching");
}

// The disk-image offer over folders standing in for a mounted volume and the
// applications folder.
class DiskImageOffer : public testing::Test {
protected:
    // Declared first because the initializers of applications and source use its root, and members
    // are initialized in declaration order.
    TemporaryXdgDirs temporary;
    std::string applications = temporary.root() + "/Applications";
    // A made-up path that is only compared with mount points. Tests that really copy must call
    // copyFromTheVolumeFolder(), which switches to the folder created in SetUp.
    std::string bundle = "/media/user/Ostrel Disk/Ostrel 5";
    std::vector<MountedVolume> volumes = {{"/", true, false}, {"/media/user/Ostrel Disk", true, true}};
    std::vector<Alert> alerts;
    // Replies in the order the alerts appear, each the zero-based index of a button. What an index
    // means depends on the buttons shown: with an installed copy in a writable folder 1 is copy
    // and launch, without one 1 is just continue.
    std::vector<AlertResponse> answers;
    std::vector<std::string> launched;
    bool launchSucceeds = true;
    int terminations = 0;
    std::unique_ptr<SmartAppDelegate> delegate = SmartAppDelegate::create();
    std::string source = temporary.root() + "/volume/Ostrel 5";

    void SetUp() override {
        fs::create_directories(source + "/resources");
        std::ofstream(source + "/ostrel") << "new program";
        auto& e = delegate->diskImageEnvironment;
        // The lambdas read the fields when called, not now, so a test can still change bundle,
        // volumes or launchSucceeds after SetUp. The applications folder is deliberately not
        // created here; tests for a first installation depend on its absence.
        e.bundlePath = [this] { return bundle; };
        e.mountedVolumes = [this] { return volumes; };
        e.applicationsFolder = [this] { return applications; };
        e.runAlert = [this](const Alert& alert) {
            alerts.push_back(alert);
            AlertResponse answer = answers.empty() ? AlertResponse{} : answers.front();
            if (!answers.empty())
                answers.erase(answers.begin());
            return answer;
        };
        e.launch = [this](const std::string& path) {
            launched.push_back(path);
            return launchSucceeds;
        };
        e.terminate = [this] { ++terminations; };
    }

    // Uses the same folder name as the bundle, "Ostrel 5", since that is how the offer recognizes
    // an existing copy.
    void installOldCopy() {
        fs::create_directories(applications + "/Ostrel 5");
        std::ofstream(applications + "/Ostrel 5/ostrel") << "old program";
    }
    // Gives an empty string when no program is installed, because getline on a stream that failed
    // to open leaves the text empty.
    std::string installedProgram() {
        std::ifstream in(applications + "/Ostrel 5/ostrel");
        std::string text;
        std::getline(in, text);
        return text;
    }
    // The offer copies from the bundle path; point it at the real folder when copying.
    void copyFromTheVolumeFolder() {
        delegate->diskImageEnvironment.bundlePath = [this] { return source; };
        delegate->diskImageEnvironment.removableMediaRoots = {temporary.root() + "/volume/"};
        volumes = {{temporary.root() + "/volume", true, true}};
    }
};

// The bundle path is checked against the removable media roots before the mounted volumes are
// asked for, so an ordinary installation never reaches the volume query.
TEST_F(DiskImageOffer, BundleOutsideRemovableMediaEndsTheOfferAfterTheLogLine) {
    bundle = "/opt/ostrel/Ostrel 5";
    bool volumesAsked = false;
    delegate->diskImageEnvironment.mountedVolumes = [&] {
        volumesAsked = true;
        return volumes;
    };
    testing::internal::CaptureStderr();
    delegate->dealWithLaunchFromDiskImage();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("launch path: /opt/ostrel/Ostrel 5"),
              std::string::npos);
    EXPECT_FALSE(volumesAsked);
    EXPECT_TRUE(alerts.empty());
}

// "/media/user/Ostrel" is a prefix of the bundle path as text, but the next character is a space
// and not a slash, so it does not hold the bundle. In the fourth row both volumes hold it and the
// deeper, writable one decides. Answer 2 is the continue button of the three-button alert, so no
// row copies or launches anything.
TEST_F(DiskImageOffer, OnlyAReadOnlyVolumeHoldingTheBundleByWholeComponentsQualifies) {
    installOldCopy();
    struct Row {
        const char* name;
        std::vector<MountedVolume> volumes;
        bool offered;
    } rows[] = {
        {"read-only volume holding it", {{"/", true, false}, {"/media/user/Ostrel Disk", true, true}}, true},
        {"prefix that is no whole component", {{"/media/user/Ostrel", true, true}}, false},
        {"writable volume", {{"/media/user/Ostrel Disk", true, false}}, false},
        {"read-only root under a writable volume",
         {{"/", true, true}, {"/media/user/Ostrel Disk", true, false}},
         false},
        {"no volumes", {}, false},
    };
    for (const auto& row : rows) {
        alerts.clear();
        volumes = row.volumes;
        answers = {AlertResponse{2}};
        delegate->dealWithLaunchFromDiskImage();
        EXPECT_EQ(alerts.size(), row.offered ? 1u : 0u) << row.name;
    }
}

// Answer 0 launches the installed copy and leaves its files alone. The running program terminates
// because the launch reported success.
TEST_F(DiskImageOffer, ExistingCopyAndWritableFolderAskWhichToLaunch) {
    installOldCopy();
    answers = {AlertResponse{0}};
    delegate->dealWithLaunchFromDiskImage();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].messageText,
              "Should we copy this application to the Applications folder and launch it from there?");
    EXPECT_EQ(alerts[0].buttons,
              (std::vector<std::string>{"Launch Existing Version", "Copy & Launch This Version",
                                        "Just Continue Launching this Copy"}));
    EXPECT_EQ(alerts[0].style, Alert::Style::Informational);
    EXPECT_NE(alerts[0].informativeText.find("\n\nFuthermore, another copy"), std::string::npos);
    EXPECT_EQ(launched, std::vector<std::string>{applications + "/Ostrel 5"});
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(installedProgram(), "old program");
}

TEST_F(DiskImageOffer, CopyAndLaunchReplacesTheOldCopyOnlyOnceTheNewOneIsComplete) {
    installOldCopy();
    copyFromTheVolumeFolder();
    answers = {AlertResponse{1}};
    delegate->dealWithLaunchFromDiskImage();
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(installedProgram(), "new program");
    EXPECT_TRUE(fs::exists(applications + "/Ostrel 5/resources"));
    // No temporary siblings are left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(applications), fs::directory_iterator()), 1);
    EXPECT_EQ(launched.size(), 1u);
}

// The first answer asks for the copy, and the pipe makes it fail partway. The queue is then empty,
// so the error alert gets a default response. The installed copy must survive with its old
// content, which also makes it the one launched.
TEST_F(DiskImageOffer, FailedCopyKeepsTheInstalledCopyReportsAndStillLaunchesIt) {
    installOldCopy();
    copyFromTheVolumeFolder();
    // A named pipe cannot be copied, whatever the privileges.
    ASSERT_EQ(mkfifo((source + "/pipe").c_str(), 0600), 0);
    answers = {AlertResponse{1}};
    delegate->dealWithLaunchFromDiskImage();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1].messageText, "Could not copy application to Applications folder.");
    EXPECT_EQ(alerts[1].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(alerts[1].informativeText, "");
    EXPECT_EQ(installedProgram(), "old program");
    EXPECT_EQ(std::distance(fs::directory_iterator(applications), fs::directory_iterator()), 1);
    EXPECT_EQ(launched, std::vector<std::string>{applications + "/Ostrel 5"});
}

// Without an installed copy the alert has two buttons and 0 means copy and launch. The missing
// applications folder is created on the way.
TEST_F(DiskImageOffer, NoCopyYetOffersToCopyIntoANewFolder) {
    copyFromTheVolumeFolder();
    answers = {AlertResponse{0}};
    launchSucceeds = false;
    delegate->dealWithLaunchFromDiskImage();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].messageText,
              "It is not recommended to launch this application from a read-only disk image.");
    EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"Copy to Applications Folder & Launch",
                                                           "Just Continue Launching this Copy"}));
    EXPECT_EQ(installedProgram(), "new program");
    // The launch failed: the application keeps running.
    EXPECT_EQ(terminations, 0);
}

// Here 1 is the second of two buttons. The applications folder must not even be created before the
// user agrees to the copy.
TEST_F(DiskImageOffer, JustContinuingChangesNothing) {
    copyFromTheVolumeFolder();
    answers = {AlertResponse{1}};
    delegate->dealWithLaunchFromDiskImage();
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_FALSE(fs::exists(applications));
    EXPECT_TRUE(launched.empty());
}

TEST_F(DiskImageOffer, ExistingCopyInAFolderThatCannotBeWrittenOffersOnlyToLaunchIt) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop the superuser";
    installOldCopy();
    // The old copy has to be installed before write permission is taken away. The permission is
    // given back before the first ASSERT, which may leave the test early, so that the temporary
    // folder can still be removed.
    chmod(applications.c_str(), 0500);
    answers = {AlertResponse{0}};
    delegate->dealWithLaunchFromDiskImage();
    chmod(applications.c_str(), 0700);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].buttons,
              (std::vector<std::string>{"Launch Existing Version in the Applications Folder",
                                        "Just Continue Launching this Copy"}));
    EXPECT_EQ(launched.size(), 1u);
}

// Mount info writes a space in a path as the octal escape \040, which must be decoded before
// comparing with real paths. A prefix may end in a slash, equal the whole path or be the root, but
// "/media/A" does not hold "/media/AB/x". The last check reads the mounts of the machine running
// the test.
TEST(MountedVolume, ParsesMountInfoAndComparesWholeComponents) {
    const auto volumes = MountedVolume::parseMountInfo(
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "40 22 7:0 / /media/user/My\\040Disk ro,nosuid shared:2 - iso9660 /dev/loop0 ro\n");
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[1].path, "/media/user/My Disk");
    EXPECT_TRUE(volumes[1].isReadOnly);
    EXPECT_FALSE(volumes[0].isReadOnly);
    EXPECT_TRUE(MountedVolume::isPathPrefix("/media/A", "/media/A/x"));
    EXPECT_TRUE(MountedVolume::isPathPrefix("/media/A/", "/media/A/x"));
    EXPECT_TRUE(MountedVolume::isPathPrefix("/media/A", "/media/A"));
    EXPECT_FALSE(MountedVolume::isPathPrefix("/media/A", "/media/AB/x"));
    EXPECT_TRUE(MountedVolume::isPathPrefix("/", "/media/A"));
    EXPECT_FALSE(MountedVolume::mountedVolumes().empty());
}

} // namespace
