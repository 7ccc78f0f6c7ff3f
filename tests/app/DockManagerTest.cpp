/*
 * Checks switching between dockless and full application mode through the stored "dockless"
 * setting. A switch asks for confirmation, stores the flipped value and then asks whether to quit
 * now; the direct run-as methods skip the confirmation and also replace the bundle's information
 * file. The fixture counts quit requests through the terminate hook instead of ending the process.
 * Answers must be given in the order in which the dialogs come up.
 */
#include "app/DockManager.h"
#include "SupportTestFixture.h"

#include <QAction>

#include <fstream>

namespace {

class DockManagerTest : public SupportTestFixture {
protected:
    void SetUp() override {
        SupportTestFixture::SetUp();
        // Registered as a fallback, not stored, so hasPersistentValue stays false until the
        // manager writes the setting.
        defaults->registerDefaults({{"dockless", PropertyList(false)}});
        manager = std::make_unique<DockManager>(defaults.get());
        manager->terminate = [this] { ++terminations; };
    }

    std::unique_ptr<DockManager> manager;
    int terminations = 0;
};

TEST_F(DockManagerTest, ItemsKeepTheLabelOfTheLaunchedMode) {
    // Set before awakeFromNib, which labels the items by the mode the program was launched in. The
    // label names the other mode, and the toggle below changes the setting but not the text.
    defaults->setBool("dockless", true);
    QAction mainItem, gearItem;
    manager->mainMenuDockSwitchingMenuItem = &mainItem;
    manager->gearMenuDockSwitchingMenuItem = &gearItem;
    manager->awakeFromNib();
    EXPECT_EQ(DockManager::sharedManager(), manager.get());
    EXPECT_EQ(mainItem.text().toStdString(), "Run As Full Application\u2026");
    EXPECT_EQ(gearItem.text().toStdString(), "Run As Full Application\u2026");

    answer("OK");
    answer("Wait till Next Restart");
    manager->toggleDockMode(nullptr);
    EXPECT_FALSE(defaults->boolean("dockless"));
    EXPECT_EQ(mainItem.text().toStdString(), "Run As Full Application\u2026");
    EXPECT_EQ(DockManager::menuLabelForValue(false), "Run As Dockless Application\u2026");
}

TEST_F(DockManagerTest, ConfirmedSwitchStoresTheFlippedSettingAndAsksToQuit) {
    answer("OK");
    answer("Wait till Next Restart");
    EXPECT_TRUE(manager->tryToPerform(Selector("toggleDockMode:"), nullptr));
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].messageText,
              "Run Ostrel 5 as a dockless application with no main menu and no dock tile?");
    EXPECT_EQ(alerts[0].informativeText,
              "You can still access Ostrel 5 via its icon on the top right of the menu bar.");
    EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_EQ(alerts[1].messageText, "Setting changed.");
    EXPECT_EQ(alerts[1].buttons, (std::vector<std::string>{"Quit", "Wait till Next Restart"}));
    EXPECT_TRUE(defaults->boolean("dockless"));
    EXPECT_EQ(terminations, 0);
    // Saved at once, not only when the coalesced save runs.
    EXPECT_TRUE(Defaults(defaults->path()).boolean("dockless"));

    // Back again, this time quitting: the full-application question has no details.
    answer("OK");
    answer("Quit");
    manager->toggleDockMode(nullptr);
    // The alerts add up over both switches: 0 and 1 belong to the first, 2 and 3 to this one.
    EXPECT_EQ(alerts[2].messageText, "Run Ostrel 5 as a full application with a main menu and a dock tile?");
    EXPECT_EQ(alerts[2].informativeText, "");
    EXPECT_FALSE(defaults->boolean("dockless"));
    EXPECT_EQ(terminations, 1);
}

TEST_F(DockManagerTest, CancelChangesNothingAndAsksNothingMore) {
    answer("Cancel");
    manager->toggleDockMode(nullptr);
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_FALSE(defaults->boolean("dockless"));
    // A stored false would also pass the check above; this one shows that cancelling wrote
    // nothing.
    EXPECT_FALSE(defaults->hasPersistentValue("dockless"));
    EXPECT_EQ(terminations, 0);
}

TEST_F(DockManagerTest, SecondWayPutsTheTemplateOverTheInformationFile) {
    const auto contents = folder / "Ostrel" / "Contents";
    std::filesystem::create_directories(contents);
    std::ofstream(contents / "Info.plist") << "old";
    std::ofstream(contents / "Dockless.plist") << "dockless";
    std::ofstream(contents / "FullApplication.plist") << "full";
    manager->bundlePath = (folder / "Ostrel").string();

    // One answer is enough, since this way goes straight to the quit question.
    answer("Wait till Next Restart");
    manager->runAsDocklessApplication();
    EXPECT_TRUE(defaults->boolean("dockless"));
    std::ifstream in(contents / "Info.plist");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "dockless");

    // A missing template is reported; the information file stays and the quit question follows.
    std::filesystem::remove(contents / "FullApplication.plist");
    // Dismisses the report of the missing template, which comes before the quit question.
    answer("OK");
    answer("Wait till Next Restart");
    manager->runAsNormalApplication();
    EXPECT_FALSE(defaults->boolean("dockless"));
    EXPECT_TRUE(std::filesystem::exists(contents / "Info.plist"));
    EXPECT_EQ(alerts.back().messageText, "Setting changed.");
    // Three files less the removed template leaves Info.plist and Dockless.plist. So the first
    // switch copied its template without using it up, and no temporary file remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(contents), {}), 2);
}

} // namespace
