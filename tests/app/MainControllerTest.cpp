/*
 * Drives the main controller through launch, quit, waking, tray and Dock updates and the activity
 * window. A fixture gives it a private defaults file and a recorder in place of the real launch
 * steps, so the order of calls can be compared as a list of names. The tray tests change a
 * setting, reset the status item and then pass in an appearance, because the item is set up again
 * from the settings at a reset. The last part checks which redraws may be skipped, using a state
 * that reports by itself whether its look has changed.
 */
#include "app/MainController.h"
#include "ManualTimerScheduler.h"
#include "app/ActivityCustomWindow.h"
#include "app/LaunchSteps.h"
#include "engine/BaseState.h"
#include "platform/core/Defaults.h"
#include "platform/qt/Application.h"
#include "platform/qt/Screen.h"
#include "platform/qt/StatusItem.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <filesystem>
#include <functional>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Records every step of the launch sequence and of the quit, by name.
class RecordingLaunchSteps : public LaunchSteps {
public:
    // The overrides note the call and do nothing else, so a launch in a test registers no hot keys
    // and opens no windows through them.
    void substituteApplicationNames(MainController&) override {
        steps.push_back("substituteApplicationNames");
    }
    void seedRandomGenerator(unsigned seed) override {
        steps.push_back("seedRandomGenerator");
        // Kept so that the test can compare it with the current time.
        this->seed = seed;
    }
    void registerHotKeys() override { steps.push_back("registerHotKeys"); }
    void resetStatusItem(MainController&) override { steps.push_back("resetStatusItem"); }
    void observeStatusMenuMode(MainController&) override { steps.push_back("observeStatusMenuMode"); }
    void windowPoliciesWillFinishLaunching() override {
        steps.push_back("windowPoliciesWillFinishLaunching");
    }
    void loadStateParameters() override { steps.push_back("loadStateParameters"); }
    void becomeApplicationDelegate(MainController&) override { steps.push_back("becomeApplicationDelegate"); }
    void dealWithLaunchFromDiskImage() override { steps.push_back("dealWithLaunchFromDiskImage"); }
    void runFirstLaunch(MainController&) override { steps.push_back("runFirstLaunch"); }
    void doNotRepeatMessage(const std::string& text, int seconds) override {
        // The arguments go into the recorded name, so the comparison of the sequence checks them
        // too.
        steps.push_back("doNotRepeatMessage " + text + " " + std::to_string(seconds));
    }
    void deliverTimeSinceLastQuit() override { steps.push_back("deliverTimeSinceLastQuit"); }
    void runMailingListInvitation() override { steps.push_back("runMailingListInvitation"); }
    void prepareBreakScreen() override { steps.push_back("prepareBreakScreen"); }
    void writeStateParameters() override { steps.push_back("writeStateParameters"); }

    std::vector<std::string> steps;
    unsigned seed = 0;
};

class MainControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side from sharing a file. A file left
        // by an earlier run is removed before Defaults can read it.
        path = fs::temp_directory_path() / ("ostrel-main-" + std::to_string(::getpid()) + ".plist");
        fs::remove(path);
        defaults = std::make_unique<Defaults>(path.string());
        // Registered values are what a key gives until a test sets its own, so each test starts in
        // mode 1 with the compatibility mode and the debug menu off.
        defaults->registerDefaults({{"statusMenuMode", PropertyList(int64_t(1))},
                                    {"bigSurCompatibilityMode", PropertyList(false)},
                                    {"showDebugMenu", PropertyList(false)},
                                    {"activityMonitorAlphaFront", PropertyList(0.8)},
                                    {"activityMonitorAlphaBackground", PropertyList(0.5)}});
        controller = std::make_unique<MainController>(defaults.get());
        // The controller gets a plain pointer to the recorder. The recorder is declared before the
        // controller in the fixture and so outlives it.
        controller->launchSteps = &steps;
    }
    void TearDown() override {
        // The controller goes first because it was given a plain pointer to the defaults; the file
        // is removed once both are gone.
        controller.reset();
        defaults.reset();
        fs::remove(path);
    }

    // Builds the appearance of a working state: the whole title in one colour, a small icon in the
    // same colour and a fixed Dock image that callers may replace.
    StatusAppearance working(const char* text, const Color& color) {
        StatusAppearance state;
        AttributedString title(text);
        // Colouring the full length makes the first run tell the colour of the whole title.
        title.setColor(0, title.length(), color);
        state.menuItemText = title;
        state.menuItemImage = Image::miniIconForColor(color);
        state.applicationIcon = Image::named("ost5_macos_tahoe");
        return state;
    }

    fs::path path;
    std::unique_ptr<Defaults> defaults;
    RecordingLaunchSteps steps;
    std::unique_ptr<MainController> controller;
};

TEST_F(MainControllerTest, TheLaunchSequenceRunsItsStepsInOrder) {
    controller->applicationDidFinishLaunching();
    EXPECT_EQ(steps.steps, (std::vector<std::string>{
                               "substituteApplicationNames",
                               "seedRandomGenerator",
                               "registerHotKeys",
                               "resetStatusItem",
                               "observeStatusMenuMode",
                               "windowPoliciesWillFinishLaunching",
                               "loadStateParameters",
                               "becomeApplicationDelegate",
                               "dealWithLaunchFromDiskImage",
                               "runFirstLaunch",
                               "doNotRepeatMessage Informal break detected. 20",
                               "deliverTimeSinceLastQuit",
                               "runMailingListInvitation",
                               "prepareBreakScreen",
                           }));
    const auto sinceEpoch = static_cast<unsigned>(std::time(nullptr));
    // The subtraction is unsigned, so a seed later than the present would wrap to a huge number
    // and fail as well. Two seconds allow for a slow run.
    EXPECT_LE(sinceEpoch - steps.seed, 2u) << "seeded with the time in whole seconds since 1970";
}

TEST_F(MainControllerTest, QuittingSavesTheStateParametersAndTerminatesAtOnce) {
    EXPECT_EQ(controller->applicationShouldTerminate(), ApplicationDelegate::TerminateReply::Now);
    EXPECT_EQ(steps.steps, std::vector<std::string>{"writeStateParameters"});
}

TEST_F(MainControllerTest, WakingMakesTheSharedInstanceAndDropsTheDebugMenu) {
    // The fixture has already constructed a controller, so this shows that construction alone
    // doesn't make it the shared one.
    EXPECT_EQ(MainController::sharedInstance(), nullptr);
    QMenu bar;
    QMenu debug(QStringLiteral("Debug"));
    bar.addMenu(&debug);
    // A menu sits in its bar as an action, and it is this action that waking takes out; the menu
    // object itself stays with the test.
    controller->debugMenu = debug.menuAction();
    controller->awakeFromNib();
    EXPECT_EQ(MainController::sharedInstance(), controller.get());
    EXPECT_EQ(ShortcutsApplicationDelegate::sharedInstance(), controller.get());
    EXPECT_FALSE(bar.actions().contains(debug.menuAction()));

    auto other = std::make_unique<MainController>(defaults.get());
    QMenu otherBar;
    QMenu otherDebug(QStringLiteral("Debug"));
    otherBar.addMenu(&otherDebug);
    other->debugMenu = otherDebug.menuAction();
    // Set after the second controller is constructed but before it wakes, so the setting must be
    // read on waking.
    defaults->setBool("showDebugMenu", true);
    other->awakeFromNib();
    EXPECT_TRUE(otherBar.actions().contains(otherDebug.menuAction()));
}

TEST_F(MainControllerTest, TheTrayShowsWhatTheModeAsksFor) {
    QMenu menu;
    controller->popupMenu = &menu;
    // Starts without text, so whatever it shows later comes from an update.
    controller->statusTextMenuItem = menu.addAction(QString());
    controller->statusTextSeparatorItem = menu.addSeparator();
    controller->resetStatusItem();
    ASSERT_NE(controller->statusItem(), nullptr);
    // A new status item has an empty title until the first appearance is passed in.
    EXPECT_EQ(controller->statusItem()->title(), "");

    const StatusAppearance state = working("12:34", Color::greenColor());
    struct Case {
        int64_t mode;
        bool compatibility;
        std::string title;
        bool titleColoured;
        bool hasImage;
    } cases[] = {
        {1, false, "12:34", true, true},
        {1, true, "12:34", false, true},
        {2, false, "12:34", true, false},
        {3, false, "", false, true},
    };
    for (const auto& c : cases) {
        defaults->setInteger("statusMenuMode", c.mode);
        defaults->setBool("bigSurCompatibilityMode", c.compatibility);
        // The reset must follow the changed settings and come before the update, so that the
        // appearance lands on an item made for this mode.
        controller->resetStatusItem();
        controller->updateMenuAndIcon(state);
        // Fetched again in each round, since a reset may replace the item and leave an older
        // pointer dangling.
        StatusItem* item = controller->statusItem();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->title(), c.title) << "mode " << c.mode;
        const auto& runs = item->attributedTitle().runs();
        // The emptiness test comes first because an empty title, as in mode 3, may have no run to
        // look at.
        const bool coloured = !runs.empty() && runs.front().color == Color::greenColor();
        EXPECT_EQ(coloured, c.titleColoured) << "mode " << c.mode << " compatibility " << c.compatibility;
        EXPECT_EQ(!item->image().isNone(), c.hasImage) << "mode " << c.mode;
        // The tray menu's first item shows the title the tray shows nowhere else.
        EXPECT_EQ(controller->statusTextMenuItem->text().toStdString(), c.title) << "mode " << c.mode;
        // With no title the menu item is hidden, so the menu doesn't open with a blank row.
        EXPECT_EQ(controller->statusTextMenuItem->isVisible(), !c.title.empty()) << "mode " << c.mode;
    }
}

TEST_F(MainControllerTest, ModeZeroRemovesTheTrayIconAndTicksChangeNothing) {
    controller->resetStatusItem();
    controller->updateMenuAndIcon(working("00:01", Color::greenColor()));
    // Taken while the tray icon still exists, for comparison after the mode is switched off.
    const Image dock = controller->currentDockImage();
    defaults->setInteger("statusMenuMode", 0);
    controller->resetStatusItem();
    EXPECT_EQ(controller->statusItem(), nullptr);
    StatusAppearance breakState;
    // A different image from the one already in the Dock, so that setting it by mistake would
    // show.
    breakState.applicationIcon = Image::named("Icon");
    // There is no status item at this point, so the update has to cope with a null one.
    controller->updateMenuAndIcon(breakState);
    EXPECT_EQ(controller->currentDockImage(), dock) << "the Dock keeps the image last set";
}

TEST_F(MainControllerTest, TheDockImageIsSetOnlyWhenItChanges) {
    // The application object receives the Dock image; the Dock tile hears each one set.
    int argc = 0;
    Application application(argc, nullptr);
    std::vector<std::string> set;
    // Each setting adds an entry, even of the same image, so needless repeats would lengthen the
    // list.
    application.onApplicationIconChanged = [&](const Image& image) { set.push_back(image.name); };

    controller->resetStatusItem();
    const Image green = Image::named("ost5_macos_tahoe");
    const Image red = Image::named("Red");
    struct Tick {
        const char* time;
        Color colour;
        Image dock;
    } ticks[] = {
        {"00:01", Color::greenColor(), green}, // the first refresh sets it
        {"00:02", Color::greenColor(), green}, // a new title, the same image
        {"00:03", Color::greenColor(), green},
        {"00:04", Color::redColor(), red}, // the zone changes the image
        {"00:05", Color::redColor(), red},
        {"00:06", Color::greenColor(), green},
    };
    for (const Tick& tick : ticks) {
        StatusAppearance state = working(tick.time, tick.colour);
        // Replaces the fixed Dock image from the helper, so that title and Dock image can change
        // separately.
        state.applicationIcon = tick.dock;
        controller->updateMenuAndIcon(state);
        EXPECT_EQ(controller->currentDockImage(), tick.dock) << tick.time;
    }
    // Six ticks make three settings, at ticks 1, 4 and 6. Going back to the first image counts as
    // a change, because the comparison is with the image last set and not with all those seen.
    EXPECT_EQ(set, (std::vector<std::string>{"ost5_macos_tahoe", "Red", "ost5_macos_tahoe"}));
    EXPECT_EQ(application.applicationIconImage(), green);
}

TEST_F(MainControllerTest, TheActivityWindowIsPlacedInALowerCornerOfTheMainScreen) {
    ManualTimerScheduler timers;
    auto* window =
        CustomWindow::create<ActivityCustomWindow>(Rect{300, 300, 200, 100}, defaults.get(), &timers);
    controller->window = window;
    const Rect screen = Screen::mainScreen().frame();
    controller->resetActivityMonitorPositionRightBottom(nullptr);
    // The right edges must meet, and 200 is the window's width: on a screen 1000 wide starting at
    // 0, x would be 800.
    EXPECT_DOUBLE_EQ(window->frame().x, screen.x + screen.width - 200);
    // The vertical coordinate grows upwards here, so the screen's own y is its lower edge.
    EXPECT_DOUBLE_EQ(window->frame().y, screen.y);
    controller->resetActivityMonitorPositionLeftBottom(nullptr);
    EXPECT_DOUBLE_EQ(window->frame().x, screen.x);
    EXPECT_DOUBLE_EQ(window->frame().y, screen.y);

    controller->showActivityWindow();
    EXPECT_TRUE(window->isVisible());
    // Showing twice and hiding twice checks that a repeated request does no harm.
    controller->showActivityWindow();
    controller->hideActivityWindow();
    EXPECT_FALSE(window->isVisible());
    controller->hideActivityWindow();
    EXPECT_FALSE(window->isVisible());
    // The controller lives on until TearDown, so its plain pointer is cleared before the window is
    // deleted.
    controller->window = nullptr;
    delete window;
}

// Counts the times a widget is shown, hidden or raised.
class ShowHideCounter : public QObject {
public:
    // Watches the widget from outside through an event filter, so the window class needs no
    // changes to be counted.
    explicit ShowHideCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        // Each comparison adds 1 when it holds and 0 otherwise.
        shown += event->type() == QEvent::Show;
        hidden += event->type() == QEvent::Hide;
        raised += event->type() == QEvent::ZOrderChange;
        // Answering false lets the event go on to the widget, which behaves as if it weren't
        // watched.
        return false;
    }
    int shown = 0;
    int hidden = 0;
    int raised = 0;
};

// Every idle tick asks for the activity window as the setting says; a window
// already in that state is left alone.
TEST_F(MainControllerTest, TicksLeaveTheActivityWindowAloneWhileItIsAsAsked) {
    ManualTimerScheduler timers;
    auto* window =
        CustomWindow::create<ActivityCustomWindow>(Rect{300, 300, 200, 100}, defaults.get(), &timers);
    controller->window = window;
    ShowHideCounter counter(window);
    // The window hasn't been shown yet, so these requests must not cause a single hide event.
    for (int tick = 0; tick < 8; ++tick)
        controller->hideActivityWindow();
    EXPECT_EQ(counter.hidden, 0);
    controller->showActivityWindow();
    // Showing may itself raise the window, so the count after the first showing is the base for
    // the later comparison.
    const int raisedOnShowing = counter.raised;
    for (int tick = 0; tick < 8; ++tick)
        controller->showActivityWindow();
    // Nine requests to show, one of them before the loop, lead to one show event.
    EXPECT_EQ(counter.shown, 1);
    EXPECT_EQ(counter.raised, raisedOnShowing) << "a shown window is not raised again";
    for (int tick = 0; tick < 8; ++tick)
        controller->hideActivityWindow();
    EXPECT_EQ(counter.hidden, 1);
    controller->window = nullptr;
    delete window;
}

} // namespace

namespace {

// A state whose appearance the test sets, counting the redraws that ask it.
class ScriptedAppearanceState : public BaseState {
public:
    std::string persistenceId() const override { return "scripted"; }
    std::optional<AttributedString> getMenuItemText() override {
        // Asking for the title stands for a full redraw, so this count tells a skipped redraw from
        // one that drew the same text.
        ++asked;
        return AttributedString(text);
    }
    Image getMenuItemImage() override { return Image::miniIconForColor(Color::greenColor()); }
    Image getApplicationIcon() override { return Image::named("Icon"); }
    // Reading the flag clears it: a change is reported once, and later calls answer false until a
    // test sets it again.
    bool mayAppearDifferently() override { return std::exchange(changed, false); }

    std::string text{" 00:01 "};
    // Starts true, so the first redraw is reported as a change.
    bool changed{true};
    int asked{0};
};

} // namespace

TEST_F(MainControllerTest, ARedrawIsLeftOutOnlyWhileTheStateLooksAsItWasDrawn) {
    controller->resetStatusItem();
    ScriptedAppearanceState state;
    controller->updateMenuAndIconUsingState(state);
    EXPECT_EQ(controller->statusItem()->title(), " 00:01 ");

    // The state says it looks as before: nothing is asked or drawn.
    state.text = " 00:02 ";
    controller->updateMenuAndIconUsingState(state);
    // Still 1, from the first redraw.
    EXPECT_EQ(state.asked, 1);
    EXPECT_EQ(controller->statusItem()->title(), " 00:01 ");

    // Drawn otherwise meanwhile, the item is drawn in full on the next redraw.
    struct Case {
        const char* what;
        std::function<void()> drawOtherwise;
    } cases[] = {
        {"the item made again", [&] { controller->resetStatusItem(); }},
        {"an appearance given directly",
         [&] { controller->updateMenuAndIcon(working("12:34", Color::redColor())); }},
    };
    for (const Case& c : cases) {
        c.drawOtherwise();
        // A new text for each case makes a full redraw visible. With the flag still false, the
        // controller itself must have noticed that the item was drawn otherwise.
        state.text = std::string(" ") + c.what + " ";
        controller->updateMenuAndIconUsingState(state);
        EXPECT_EQ(controller->statusItem()->title(), state.text) << c.what;
        controller->updateMenuAndIconUsingState(state);
    }

    // Another state is drawn in full, whatever it says.
    ScriptedAppearanceState other;
    // It claims to be unchanged from its very first redraw, so the controller must also remember
    // which state it drew last.
    other.changed = false;
    other.text = "[24:59]";
    controller->updateMenuAndIconUsingState(other);
    EXPECT_EQ(controller->statusItem()->title(), "[24:59]");
}
