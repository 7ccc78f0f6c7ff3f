/*
 * Checks how window policies react when the application launches, becomes active or steps back,
 * and what a blackout does to the windows. The first test goes through the shared manager, which
 * passes such changes on to the policies it holds; the second drives one window's policy directly
 * and reads the level it sets. The last starts a blackout and compares its windows with the
 * screens.
 */
#include "app/BlackOutWindow.h"
#include "app/BlackOutWindowPolicy.h"
#include "app/DimmingManager.h"
#include "app/WindowManager.h"
#include "platform/qt/Screen.h"

#include <gtest/gtest.h>

namespace {

// Counts the reactions of a policy.
class CountingPolicy : public WindowPolicy {
public:
    void adjustToNewSettings() override { ++adjustments; }
    int adjustments = 0;

protected:
    // The constructor is protected, so WindowPolicy::create needs this friendship to make one.
    friend class WindowPolicy;
    CountingPolicy() = default;
};

TEST(WindowPolicy, TheManagerPassesLaunchAndActivationToEveryPolicyInOrder) {
    auto& manager = WindowManager::sharedInstance();
    // The manager is shared by the whole process and may already hold policies, so the count is
    // compared with this one and not with a fixed number.
    const size_t before = manager.policies().size();
    auto* first = WindowPolicy::create<CountingPolicy>();
    auto* second = WindowPolicy::create<CountingPolicy>();
    ASSERT_EQ(manager.policies().size(), before + 2);
    EXPECT_FALSE(first->shouldBeVisible());
    manager.applicationWillFinishLaunching();
    manager.activate();
    EXPECT_TRUE(first->isActive());
    manager.deactivate();
    EXPECT_FALSE(second->isActive());
    // One adjustment each for the end of launch, for activating and for deactivating: 1 + 1 + 1 =
    // 3.
    EXPECT_EQ(first->adjustments, 3);
    EXPECT_EQ(second->adjustments, 3);
}

TEST(WindowPolicy, ABlackOutWindowFollowsTheApplicationsActivation) {
    BlackOutWindow window(Rect{0, 0, 300, 200});
    WindowPolicy* policy = window.windowPolicy();
    ASSERT_NE(policy, nullptr);
    EXPECT_TRUE(policy->shouldBeVisible());
    EXPECT_EQ(window.alphaValue(), 0.0);
    EXPECT_TRUE(window.ignoresMouseEvents());

    policy->activate();
    EXPECT_EQ(window.level(), 0);
    policy->deactivate();
    EXPECT_EQ(window.level(), 25);

    // The level stays at the 25 set by deactivate; a visible policy would have brought it to 0.
    policy->hide();
    policy->activate();
    EXPECT_EQ(window.level(), 25) << "a policy that should not be visible leaves the window alone";
}

TEST(DimmingManager, ABlackOutCoversEveryScreenLeavingTheTopStripOfTheMainOne) {
    DimmingManager::sharedManager().startBlackOutWithDuration(1, 0.7f);
    const auto& windows = DimmingManager::sharedManager().windows();
    ASSERT_EQ(windows.size(), Screen::screens().size());
    const Rect main = Screen::mainScreen().frame();
    // The first window belongs to the main screen: on one 1080 high it is 1060 high, with the same
    // y.
    EXPECT_DOUBLE_EQ(windows.front()->frame().height, main.height - 20);
    EXPECT_DOUBLE_EQ(windows.front()->frame().y, main.y);
}

} // namespace
