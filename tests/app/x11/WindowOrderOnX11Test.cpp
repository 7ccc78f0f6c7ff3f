#include "X11WindowTestDesktop.h"
#include "app/ActivityCustomWindow.h"
#include "app/BlackOutWindow.h"
#include "app/MainController.h"
#include "app/WindowPolicy.h"
#include "platform/core/Defaults.h"
#include "platform/qt/WindowLevel.h"
#include "support/ChildProcess.h"
#include "support/TemporaryXdgDirs.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

ptrdiff_t positionOf(const std::vector<uint32_t>& order, uint32_t window) {
    return std::find(order.begin(), order.end(), window) - order.begin();
}

// The main controller's activity window on screen, another program's window
// (xlogo) over a black-out window.
class WindowOrderOnX11 : public ::testing::Test {
protected:
    void SetUp() override {
        defaults = std::make_unique<Defaults>(dirs.defaultsPath());
        defaults->registerDefaults({{"activityMonitorAlphaFront", PropertyList(0.8)},
                                    {"activityMonitorAlphaBackground", PropertyList(0.5)},
                                    {"showDebugMenu", PropertyList(false)}});
        controller = std::make_unique<MainController>(defaults.get());
        controller->awakeFromNib();
        activityWindow = CustomWindow::create<ActivityCustomWindow>(Rect{300, 300, 220, 44}, defaults.get());
        activityWindow->setWindowTitle(QStringLiteral("Activity"));
        controller->window = activityWindow;
        controller->showActivityWindow();
        ASSERT_TRUE(waitFor([&] { return topLevelOf(activityWindow->windowNumber()) != 0; }));
    }
    void TearDown() override {
        other.stop();
        controller->window = nullptr;
        delete activityWindow;
        controller.reset();
        defaults.reset();
    }

    TemporaryXdgDirs dirs;
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<MainController> controller;
    ActivityCustomWindow* activityWindow = nullptr;
    ChildProcess other;
};

TEST_F(WindowOrderOnX11, WhenTheApplicationBecomesActiveABlackOutWindowGoesJustBelowTheActivityWindow) {
    // A black-out window at the normal level, then another program's window
    // (xlogo) opened over it.
    BlackOutWindow blackOut(Rect{200, 200, 500, 400});
    WindowPolicy* policy = blackOut.windowPolicy();
    policy->activate();
    ASSERT_EQ(blackOut.level(), WindowLevel::normal);
    // Taken over by the window manager (in a frame of its own), and stacked.
    ASSERT_TRUE(waitFor([&] {
        const uint32_t top = topLevelOf(blackOut.windowNumber());
        return top != 0 && top != blackOut.windowNumber();
    }));
    settle(300);
    ASSERT_TRUE(other.start({"xlogo", "-geometry", "400x400+250+250"}));
    uint32_t xlogo = 0;
    ASSERT_TRUE(
        waitFor([&] { return (xlogo = windowNamed("xlogo")) != 0 && topLevelOf(xlogo) != 0; }, 10000));
    auto order = mappedTopLevels();
    auto at = [&](uint32_t window) { return positionOf(order, topLevelOf(window)); };
    // The user turns to the other program: it comes over the black-out window.
    auto turnToTheOtherProgram = [&] {
        char id[16];
        std::snprintf(id, sizeof id, "%u", xlogo);
        ChildProcess::run({"xdotool", "windowactivate", id});
        return waitFor([&] {
            order = mappedTopLevels();
            return at(blackOut.windowNumber()) < at(xlogo);
        });
    };
    auto justBelowTheActivityWindow = [&] {
        return waitFor([&] {
            order = mappedTopLevels();
            return at(xlogo) < at(blackOut.windowNumber()) &&
                   at(blackOut.windowNumber()) < at(activityWindow->windowNumber());
        });
    };

    // The application is told it is active (again): the black-out window comes
    // up over the other program's window, below the activity window (which,
    // at the status level, sits over every window the window manager stacks).
    ASSERT_TRUE(turnToTheOtherProgram()) << "the other program's window is over the black-out window";
    policy->activate();
    EXPECT_TRUE(justBelowTheActivityWindow()) << "at once: the window is ordered, not only shown";

    // Another program, then the application again: the black-out window went to
    // the status level meanwhile and comes back to the normal level.
    ASSERT_TRUE(turnToTheOtherProgram());
    policy->deactivate();
    EXPECT_EQ(blackOut.level(), WindowLevel::status);
    policy->activate();
    EXPECT_TRUE(justBelowTheActivityWindow()) << "after a change of level";
    settle(300);
    EXPECT_TRUE(testDesktop().windowManager().isRunning())
        << "the window manager took the requests in its stride";
    policy->hide();
}

} // namespace
