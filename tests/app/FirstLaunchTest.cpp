/*
 * Checks what happens once, on the first launch: the mark is stored, the activity window is
 * placed, the assistant is shown and the login item is added if it is not there. The first tests
 * put a recording delegate and plain lambdas in place of the real parts, to check the order of
 * calls and that the mark is on disk before the delegate is called. The wiring tests use the real
 * controller, engine and assistant, and steer the assistant from its own callback while it runs.
 * All of them depend on starting with a defaults file that does not exist.
 */
#include "app/AnswerStep.h"
#include "app/AssistantController.h"
#include "app/AssistantInterface.h"
#include "app/DesktopLaunchSteps.h"
#include "app/FirstLaunchManager.h"
#include "app/LoginItem.h"
#include "app/MainController.h"
#include "engine/Engine.h"
#include "engine/EngineBuilder.h"
#include "engine/EngineServices.h"
#include "engine/MainControllerProtocol.h"
#include "engine/RegisteredDefaults.h"
#include "engine/WorkingState.h"
#include "platform/core/Defaults.h"
#include "support/TemporaryXdgDirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FirstLaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = fs::temp_directory_path() / ("ostrel-first-" + std::to_string(::getpid()) + ".plist");
        // A leftover file could already hold the "firstLaunch" mark, and then the manager would do
        // nothing.
        fs::remove(path);
        defaults = std::make_unique<Defaults>(path.string());
        RegisteredDefaults::registerDefaults(*defaults, nullptr);
    }
    void TearDown() override {
        defaults.reset();
        fs::remove(path);
    }

    fs::path path;
    std::unique_ptr<Defaults> defaults;
};

// Records the delegate's first-launch calls, and whether "firstLaunch" was
// already stored (in memory and on disk) when each came.
class RecordingDelegate : public MainControllerProtocol {
public:
    // Keeps a reference to the defaults, so it must not outlive them. The path is a copy, used to
    // open the file a second time.
    RecordingDelegate(Defaults& defaults, const fs::path& path)
        : defaults(defaults)
        , path(path) {}

    void resetActivityMonitorPositionRightBottom(Object* sender) override { record("reset", sender); }
    void showSetupAssistant(Object* sender) override { record("assistant", sender); }
    // This and the two methods below only note the call, so one that is not expected shows up as
    // an extra entry in the compared list.
    void disableMenuShortcuts() override { calls.push_back("disableMenuShortcuts"); }
    void updateMenuAndIconUsingState(BaseState&) override { calls.push_back("update"); }
    void bringToFront(Object*) override { calls.push_back("bringToFront"); }

    // Runs inside the call from the manager, so the checks see the state at that moment and not
    // the one after doIt has returned.
    void record(const std::string& name, Object* sender) {
        calls.push_back(name);
        EXPECT_TRUE(defaults.hasPersistentValue("firstLaunch")) << name;
        EXPECT_EQ(defaults.integer("firstLaunch"), 1);
        // A fresh object on the same path sees just what was saved. If the program ended while the
        // assistant was open, the mark would already be in the file.
        EXPECT_TRUE(Defaults(path.string()).hasPersistentValue("firstLaunch")) << name << ": not saved yet";
        senders.push_back(sender);
    }

    Defaults& defaults;
    fs::path path;
    std::vector<std::string> calls;
    std::vector<Object*> senders;
};

TEST_F(FirstLaunchTest, FirstLaunchStoresTheMarkThenPlacesTheWindowRunsTheAssistantAndAddsTheLoginItem) {
    RecordingDelegate delegate(*defaults, path);
    FirstLaunchManager manager(*defaults);
    bool loginItem = false;
    // The hooks write into the delegate's list, so one comparison covers the order across both.
    manager.isLaunchAtStartup = [&] {
        delegate.calls.push_back("isLaunchAtStartup");
        return loginItem;
    };
    manager.toggleLaunchAtStartup = [&] {
        delegate.calls.push_back("toggleLaunchAtStartup");
        loginItem = !loginItem;
    };
    manager.doIt(delegate);
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"reset", "assistant", "isLaunchAtStartup", "toggleLaunchAtStartup"}));
    // Two senders for four calls: the login item hooks take none.
    EXPECT_EQ(delegate.senders, (std::vector<Object*>{&manager, &manager}));
    EXPECT_TRUE(loginItem);

    // The next launch does nothing at all.
    delegate.calls.clear();
    // A new manager on the same defaults, as after a restart, so the stored mark has to stop it
    // and not anything the first object remembers.
    FirstLaunchManager second(*defaults);
    second.isLaunchAtStartup = manager.isLaunchAtStartup;
    second.toggleLaunchAtStartup = manager.toggleLaunchAtStartup;
    second.doIt(delegate);
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(FirstLaunchTest, ALoginItemAlreadyThereIsLeftAsItIs) {
    RecordingDelegate delegate(*defaults, path);
    FirstLaunchManager manager(*defaults);
    int toggles = 0;
    manager.isLaunchAtStartup = [] { return true; };
    manager.toggleLaunchAtStartup = [&] { ++toggles; };
    manager.doIt(delegate);
    EXPECT_EQ(toggles, 0);
    // This isLaunchAtStartup does not record itself, so the list ends with the assistant.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"reset", "assistant"}));
}

// The launch step with the real delegate: the assistant runs modally inside
// the launch sequence and, once completed, the configuration is built; the
// program then starts at login (in a temporary configuration folder).
class FirstLaunchWiringTest : public FirstLaunchTest {
protected:
    // The base creates the defaults that all the other parts are given. The controller gets plain
    // pointers into the assistant and the engine, so both are built before it.
    void SetUp() override {
        FirstLaunchTest::SetUp();
        EngineServices services;
        services.defaults = defaults.get();
        engine = EngineBuilder::build(services);
        assistant = AssistantInterface::build(*defaults);
        controller = std::make_unique<MainController>(defaults.get());
        controller->assistantController = &assistant->controller();
        controller->persistenceManager = &engine->persistenceManager();
        steps = std::make_unique<DesktopLaunchSteps>(defaults.get());
    }
    void TearDown() override {
        // Taken down from the users to what they use: the controller before the assistant and
        // engine it points into, and the defaults last, in the base.
        steps.reset();
        controller.reset();
        assistant.reset();
        engine.reset();
        FirstLaunchTest::TearDown();
    }

    TemporaryXdgDirs xdg;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AssistantInterface> assistant;
    std::unique_ptr<MainController> controller;
    std::unique_ptr<DesktopLaunchSteps> steps;
};

TEST_F(FirstLaunchWiringTest, CompletedAssistantBuildsTheConfiguration) {
    AssistantController& assistantController = assistant->controller();
    int runs = 0;
    // Called while the assistant runs modally within runFirstLaunch. It has to bring the run to an
    // end, or that call would not return.
    assistantController.onRunStarted = [&] {
        ++runs;
        EXPECT_TRUE(defaults->hasPersistentValue("firstLaunch"));
        while (assistantController.isRunning())
            assistantController.next(nullptr);
    };
    // A login item already there would make the later check pass without anything having been
    // added.
    ASSERT_FALSE(LoginItem::isLaunchAtStartup());
    steps->runFirstLaunch(*controller);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(LoginItem::isLaunchAtStartup());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the entry lies in the temporary configuration folder and not in the user's own.
    EXPECT_EQ(LoginItem::autostartEntryPath().rfind(xdg.configHome(), 0), 0u);
    // The registered answers: a 30-minute interval.
    EXPECT_EQ(engine->workingState().valueForKey("intervalBetweenBreaks").intValue(), 7200);
    EXPECT_EQ(defaults->integer("activateAdaptationMode"), 1);

    // A later launch does not run it again.
    steps->runFirstLaunch(*controller);
    EXPECT_EQ(runs, 1);
}

TEST_F(FirstLaunchWiringTest, CancelledAssistantBuildsNothingAndIsNotRunAgain) {
    AssistantController& assistantController = assistant->controller();
    // A marker value: building the configuration would overwrite it, so finding 999 afterwards
    // shows that nothing was built.
    engine->workingState().setValue("intervalBetweenBreaks", Value(int32_t(999)));
    int runs = 0;
    assistantController.onRunStarted = [&] {
        ++runs;
        // Moves on a page before cancelling, so a run that is partly answered is covered too.
        assistantController.next(nullptr);
        assistantController.cancel(nullptr);
    };
    steps->runFirstLaunch(*controller);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(assistantController.wasCompleted());
    EXPECT_TRUE(LoginItem::isLaunchAtStartup()) << "a cancelled assistant still adds the login item";
    EXPECT_EQ(engine->workingState().valueForKey("intervalBetweenBreaks").intValue(), 999);
    // The adaptation mode is stored when the assistant is completed, so it has to be absent here.
    EXPECT_FALSE(defaults->hasPersistentValue("activateAdaptationMode"));

    // The mark was stored before the assistant opened, so a cancelled run uses up the first launch
    // as well.
    steps->runFirstLaunch(*controller);
    EXPECT_EQ(runs, 1);
}

} // namespace
