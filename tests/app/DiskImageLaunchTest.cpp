#include "app/DiskImageLaunch.h"
#include "SupportTestFixture.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

class DiskImageLaunchTest : public SupportTestFixture {
protected:
    SmartAppDelegate::DiskImageEnvironment environment(std::string bundle,
                                                       std::vector<MountedVolume> mounts) {
        auto environment = DiskImageLaunch::standardEnvironment();
        environment.bundlePath = [bundle] { return bundle; };
        environment.mountedVolumes = [mounts] { return mounts; };
        environment.applicationsFolder = [this] { return (folder / "Applications").string(); };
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

TEST_F(DiskImageLaunchTest, OffersOnlyForAReadOnlyRemovableMountHoldingTheProgram) {
    struct Row {
        const char* bundle;
        std::vector<MountedVolume> mounts;
        bool offers;
    };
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
        alerts.clear();
        if (row.offers)
            answer("Just Continue Launching this Copy");
        DiskImageLaunch::dealWithLaunchFromDiskImage(environment(row.bundle, row.mounts));
        EXPECT_EQ(alerts.size(), row.offers ? 1u : 0u) << row.bundle;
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
    std::ofstream(medium / "Ostrel" / "ostrel") << "new";
    std::ofstream(medium / "Ostrel" / "resources" / "index.plist") << "index";
    const fs::path installed = folder / "Applications" / "Ostrel";
    fs::create_directories(installed);
    std::ofstream(installed / "ostrel") << "old";
    std::ofstream(installed / "stale") << "stale";

    auto env = environment((medium / "Ostrel").string(), {{"/", true, false}, {medium.string(), true, true}});
    env.removableMediaRoots = {(folder / "media").string() + "/"};
    answer("Copy & Launch This Version");
    DiskImageLaunch::dealWithLaunchFromDiskImage(env);

    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].messageText,
              "Should we copy this application to the Applications folder and launch it from there?");
    std::ifstream in(installed / "ostrel");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "new");
    EXPECT_TRUE(fs::exists(installed / "resources" / "index.plist"));
    EXPECT_FALSE(fs::exists(installed / "stale"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "Applications"), {}), 1);
    EXPECT_EQ(launched, (std::vector<std::string>{installed.string()}));
    EXPECT_EQ(terminations, 1);
}

} // namespace
