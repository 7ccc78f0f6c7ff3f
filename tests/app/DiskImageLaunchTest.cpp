/*
 * Drives the offer made when the program runs from a disk image: copy it to the applications
 * folder and start it there. The environment hooks for mounts, folders, launching and quitting are
 * replaced by lambdas that record into the fixture, so the test process is not ended by an
 * accepted offer. Dialog answers are given before the call that shows the dialog, and the recorded
 * alerts, launches and terminations are compared afterwards. One fixture works on a few small
 * files or none, the other installs the built program and runs the copy as a child process. A
 * separate test covers the resource check.
 */
#include "app/DiskImageLaunch.h"
#include "SupportTestFixture.h"
#include "app/ResourceCheck.h"
#include "platform/core/Bundle.h"
#include "support/ChildProcess.h"
#include "support/TemporaryXdgDirs.h"

#include <csignal>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class DiskImageLaunchTest : public SupportTestFixture {
protected:
    // Starts from the standard environment and replaces five hooks; the rest, such as the
    // removable-media roots, keep their standard values, which the table test depends on. The
    // bundle and mounts are captured by value, so they outlive the arguments, but the lambdas that
    // capture this must not outlive the fixture.
    SmartAppDelegate::DiskImageEnvironment environment(std::string bundle,
                                                       std::vector<MountedVolume> mounts) {
        auto environment = DiskImageLaunch::standardEnvironment();
        environment.bundlePath = [bundle] { return bundle; };
        environment.mountedVolumes = [mounts] { return mounts; };
        environment.applicationsFolder = [this] { return (folder / "Applications").string(); };
        // Reports success, so the code under test goes on to its terminate step after a launch.
        environment.launch = [this](const std::string& path) {
            launched.push_back(path);
            return true;
        };
        environment.terminate = [this] { ++terminations; };
        return environment;
    }

    std::vector<std::string> launched;
    int terminations = 0;
};

// A row holds a program path, a mount table and whether the offer must appear. Where it appears it
// is declined, so nothing may be launched or quit in the whole table, which the two checks after
// the loop confirm.
TEST_F(DiskImageLaunchTest, OffersOnlyForAReadOnlyRemovableMountHoldingTheProgram) {
    struct Row {
        const char* bundle;
        std::vector<MountedVolume> mounts;
        bool offers;
    };
    // The last flag is the read-only one: the writable rows below set it to false. This root is
    // therefore writable and contains all the paths, so the first row gets its offer only because
    // /media/ann/USB is the nearer mount. The last row turns that round with a writable mount
    // nearer still.
    const MountedVolume root{"/", true, false};
    const Row rows[] = {
        {"/media/ann/USB/Ostrel", {root, {"/media/ann/USB", true, true}}, true},
        {"/run/media/ann/Disk/Ostrel", {root, {"/run/media/ann/Disk", true, true}}, true},
        {"/mnt/cd/apps/Ostrel", {root, {"/mnt/cd", true, true}}, true},
        // Mount points match whole path components only.
        {"/media/ann/USB2/Ostrel", {root, {"/media/ann/USB", true, true}}, false},
        // Only the removable-media folders count, by whole components.
        {"/mediafiles/Ostrel", {root, {"/mediafiles", true, true}}, false},
        {"/home/ann/Ostrel", {{"/", true, true}}, false},
        // Writable medium, or a writable mount nearer to the program.
        {"/run/media/ann/Disk/Ostrel", {root, {"/run/media/ann/Disk", true, false}}, false},
        {"/media/ann/USB/Ostrel",
         {root, {"/media/ann/USB", true, true}, {"/media/ann/USB/Ostrel", true, false}},
         false},
    };
    for (const Row& row : rows) {
        // The list is kept by the fixture across rows; without this the second offering row would
        // count two alerts.
        alerts.clear();
        // Answered just for rows that expect a dialog, so no answer is left waiting for a later
        // row.
        if (row.offers)
            answer("Just Continue Launching this Copy");
        DiskImageLaunch::dealWithLaunchFromDiskImage(environment(row.bundle, row.mounts));
        EXPECT_EQ(alerts.size(), row.offers ? 1u : 0u) << row.bundle;
        // A failed EXPECT does not stop the test, so the list is checked again before its first
        // element is read.
        if (row.offers && !alerts.empty()) {
            EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"Copy to Applications Folder & Launch",
                                                                   "Just Continue Launching this Copy"}));
        }
    }
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(terminations, 0);
}

TEST_F(DiskImageLaunchTest, CopyAndLaunchReplacesTheInstalledCopyAndQuits) {
    const fs::path medium = folder / "media" / "USB";
    fs::create_directories(medium / "Ostrel" / "resources");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the copy reads it.
    std::ofstream(medium / "Ostrel" / "ostrel") << "new";
    std::ofstream(medium / "Ostrel" / "resources" / "index.plist") << "index";
    const fs::path installed = folder / "Applications" / "Ostrel";
    fs::create_directories(installed);
    std::ofstream(installed / "ostrel") << "old";
    // Exists in the installed copy but not on the medium, so it tells a replaced folder from a
    // merged one.
    std::ofstream(installed / "stale") << "stale";

    auto env = environment((medium / "Ostrel").string(), {{"/", true, false}, {medium.string(), true, true}});
    // The medium lies in the fixture's own folder, outside the standard roots, so its parent has
    // to be named as a root or no offer would come.
    env.removableMediaRoots = {(folder / "media").string() + "/"};
    // This button title belongs to the dialog shown when a copy is already installed; without one
    // the title is "Copy to Applications Folder & Launch".
    answer("Copy & Launch This Version");
    DiskImageLaunch::dealWithLaunchFromDiskImage(env);

    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].messageText,
              "Should we copy this application to the Applications folder and launch it from there?");
    std::ifstream in(installed / "ostrel");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "new");
    EXPECT_TRUE(fs::exists(installed / "resources" / "index.plist"));
    EXPECT_FALSE(fs::exists(installed / "stale"));
    // One entry means that no temporary or set-aside folder stays next to the replaced copy.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "Applications"), {}), 1);
    EXPECT_EQ(launched, (std::vector<std::string>{installed.string()}));
    EXPECT_EQ(terminations, 1);
}

TEST(ResourceCheck, NamesWhatTheProgramCannotStartWithout) {
    const fs::path bundle = fs::path(OSTREL_BINARY_DIR) / "resources";
    EXPECT_TRUE(ResourceCheck::missingResources(Bundle(bundle.string())).empty());

    const fs::path partial = fs::temp_directory_path() / ("ostrel-partial-" + std::to_string(::getpid()));
    // A process id can come round again, so a folder left by an earlier run is cleared first.
    fs::remove_all(partial);
    // The tips folder stays empty although its index is copied, so the index is found while the
    // pages are missing.
    fs::create_directories(partial / "tips");
    fs::copy_file(bundle / "TipCollectionManager.plist", partial / "TipCollectionManager.plist");
    fs::copy_file(bundle / "PreferencesMenuItems.plist", partial / "PreferencesMenuItems.plist");
    const auto missing = ResourceCheck::missingResources(Bundle(partial.string()));
    // Stops here on an empty list, because front() and back() below would be undefined on it. The
    // two checks also fix the order: the stretch index comes first, a tip page last.
    ASSERT_FALSE(missing.empty());
    EXPECT_EQ(missing.front(), "the stretch collection index in " + partial.string());
    EXPECT_NE(missing.back().find("the tip page tips/"), std::string::npos);
    EXPECT_TRUE(ResourceCheck::missingResources(Bundle((partial / "none").string())).size() == 3);
    fs::remove_all(partial);
}

// The program as `cmake --install` lays it out, on a medium the offer takes
// for a read-only removable one, copied into the applications folder and
// started from there.
class InstalledProgramOfferTest : public SupportTestFixture {
protected:
    // The base runs first because it supplies the folder. A failed ASSERT in here skips the test
    // body, but TearDown still runs.
    void SetUp() override {
        SupportTestFixture::SetUp();
        medium = folder / "media" / "USB";
        installed = medium / "Ostrel";
        ChildProcess install;
        ASSERT_TRUE(install.start(
            {OSTREL_CMAKE_COMMAND, "--install", OSTREL_BINARY_DIR, "--prefix", installed.string()}, {}, 1));
        // Reads the output to its end before waiting, since an install that fills the pipe could
        // block and not exit.
        while (install.readLine(60.0)) {
        }
        ASSERT_EQ(install.wait(60), 0);
        ASSERT_TRUE(fs::exists(installed / "bin" / "ostrel"));
        ASSERT_TRUE(fs::exists(installed / "share" / "ostrel" / "StretchCollectionManager.plist"));
        // Just the expected destination; nothing is there until a test or an accepted offer
        // creates it.
        copy = folder / "Applications" / "Ostrel";
    }
    // Stops a copy that is still running before the base cleans up. The second test relies on
    // this, as it does not end the copy itself, and so does a first test that fails early.
    void TearDown() override {
        if (started.isRunning())
            started.stop();
        SupportTestFixture::TearDown();
    }

    // Unlike environment() above, this keeps the standard bundle path and launch hooks and passes
    // in just the program path and a starter, so the real steps before a start are tested too.
    SmartAppDelegate::DiskImageEnvironment offer() {
        auto environment = DiskImageLaunch::standardEnvironment(
            (installed / "bin" / "ostrel").string(), [this](const std::string& program) {
                // Recorded before the start is tried, so an empty list proves that the starter was
                // not called, not that it failed.
                startedPrograms.push_back(program);
                // On the offscreen platform, with settings of its own; its
                // log (standard error) comes back through the pipe.
                return started.start({program}, {{"QT_QPA_PLATFORM", "offscreen"}, {"OSTREL_RESOURCES", ""}},
                                     2);
            });
        environment.removableMediaRoots = {(folder / "media").string() + "/"};
        environment.mountedVolumes = [this] {
            return std::vector<MountedVolume>{{"/", true, false}, {medium.string(), true, true}};
        };
        environment.applicationsFolder = [this] { return (folder / "Applications").string(); };
        environment.terminate = [this] { ++terminations; };
        return environment;
    }

    // Whether the started copy reached its launch sequence, from its own folder.
    bool copyReachedItsLaunch() {
        const std::string wanted = "launch path: " + copy.string();
        // The limit applies to each line, not to the whole search. Lines read are used up, so a
        // second call would not find the same one.
        while (auto line = started.readLine(30.0))
            if (line->find(wanted) != std::string::npos)
                return true;
        return false;
    }

    TemporaryXdgDirs xdg;
    fs::path medium;
    fs::path installed;
    fs::path copy;
    ChildProcess started;
    std::vector<std::string> startedPrograms;
    int terminations = 0;
};

TEST_F(InstalledProgramOfferTest, TheWholeInstalledProgramIsCopiedAndTheCopyStarts) {
    // Goes up two levels, from Ostrel/bin/ostrel to Ostrel, so that share is copied along with
    // bin.
    EXPECT_EQ(DiskImageLaunch::programFolder((installed / "bin" / "ostrel").string()), installed.string());
    answer("Copy to Applications Folder & Launch");
    DiskImageLaunch::dealWithLaunchFromDiskImage(offer());

    ASSERT_EQ(alerts.size(), 1u) << alerts.back().messageText;
    EXPECT_TRUE(fs::exists(copy / "bin" / "ostrel"));
    EXPECT_TRUE(fs::exists(copy / "share" / "ostrel" / "StretchCollectionManager.plist"));
    EXPECT_TRUE(fs::exists(copy / "share" / "applications" / "ostrel.desktop"));
    EXPECT_EQ(startedPrograms, std::vector<std::string>{(copy / "bin" / "ostrel").string()});
    EXPECT_EQ(terminations, 1);
    EXPECT_TRUE(copyReachedItsLaunch()) << "the copy did not get to its launch";
    // Sent after the launch line was seen, so the quit is tried on a copy that has got through its
    // start.
    ASSERT_TRUE(started.signal(SIGTERM)) << "the copy is still running";
    EXPECT_EQ(started.wait(30), 0) << "the copy did not quit cleanly";
}

TEST_F(InstalledProgramOfferTest, ACopyThatCannotFindItsResourcesIsNotStartedAndTheOriginalKeepsRunning) {
    // What an offer that copied only bin/ left behind.
    fs::create_directories(copy / "bin");
    fs::copy_file(installed / "bin" / "ostrel", copy / "bin" / "ostrel");
    // The bare folder already counts as an installed copy, so the dialog offers to launch it. The
    // second answer dismisses the failure message that follows.
    answer("Launch Existing Version");
    answer("OK");
    DiskImageLaunch::dealWithLaunchFromDiskImage(offer());

    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].messageText,
              "Should we copy this application to the Applications folder and launch it from there?");
    EXPECT_EQ(alerts[1].messageText, "The copy in the Applications folder could not be started.");
    EXPECT_NE(alerts[1].informativeText.find("the stretch collection index"), std::string::npos)
        << alerts[1].informativeText;
    // The missing resources are found before the starter is called, and without a launch there is
    // no quit.
    EXPECT_TRUE(startedPrograms.empty());
    EXPECT_EQ(terminations, 0);

    // Copying this version over it mends it.
    answer("Copy & Launch This Version");
    // The recorded lists carry on from the first half: two alerts plus this one make three, while
    // the start and the termination are the first of their kind.
    DiskImageLaunch::dealWithLaunchFromDiskImage(offer());
    EXPECT_EQ(alerts.size(), 3u);
    EXPECT_TRUE(fs::exists(copy / "share" / "ostrel" / "TipCollectionManager.plist"));
    EXPECT_EQ(startedPrograms.size(), 1u);
    EXPECT_EQ(terminations, 1);
    EXPECT_TRUE(copyReachedItsLaunch());
}

} // namespace
