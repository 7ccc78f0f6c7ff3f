/*
 * Drives the preferences window through its real widgets and checks what reaches the settings, the
 * engine's states and the callbacks to the outside. The fixture builds the whole set of objects
 * over a temporary folder. An edit travels from a control to a settings key or a state parameter,
 * and a change made there has to come back to the control. Hot key calls, sounds, web addresses
 * and alerts are recorded in vectors instead of being carried out. Controls for state parameters
 * follow the engine only while their page is on screen, so tests that rely on this open the page
 * first.
 */
#include "app/PreferencesController.h"
#include "app/DefaultsBinding.h"
#include "app/PreferencesPage.h"
#include "engine/BreakState.h"
#include "engine/Engine.h"
#include "engine/EngineBuilder.h"
#include "engine/EngineServices.h"
#include "engine/RegisteredDefaults.h"
#include "engine/StateMachine.h"
#include "engine/TimeTransformer.h"
#include "engine/WorkingState.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Selector.h"
#include "platform/qt/AlertPresenter.h"
#include "platform/qt/DecodedSound.h"
#include "platform/qt/ImageRenderer.h"
#include "platform/qt/Window.h"
#include "shortcuts/DataModel.h"
#include "shortcuts/ShortcutsPreferencesViewController.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A settings file, the engine over it, a bundle holding the sidebar list, and a
// system sound folder with one sound and one text file.
class PreferencesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep test processes that run side by side from
        // deleting each other's files.
        root = fs::temp_directory_path() / ("ostrel-preferences-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "resources");
        fs::create_directories(root / "sounds");
        fs::copy_file(fs::path(OSTREL_SOURCE_DIR) / "resources/bundle/PreferencesMenuItems.plist",
                      root / "resources/PreferencesMenuItems.plist");
        // Neither file holds real audio. A folder is listed without decoding its files, so the
        // four letters are enough for Tink to appear, while notes.txt is there to be left out.
        std::ofstream(root / "sounds/Tink.aiff") << "FORM";
        std::ofstream(root / "sounds/notes.txt") << "not a sound";
        bundle = std::make_unique<Bundle>((root / "resources").string());
        defaults = std::make_unique<Defaults>((root / "defaults.plist").string());
        // Registered values answer for keys that have nothing stored. The starting values the
        // tests expect, such as 30 days of adaptation, come from here, so this has to come before
        // the first read.
        RegisteredDefaults::registerDefaults(*defaults, nullptr);
        EngineServices services;
        // The services get plain pointers; the fixture keeps ownership of the settings and the
        // clock, and both outlive the engine.
        services.defaults = defaults.get();
        services.clock = &clock;
        engine = EngineBuilder::build(services);

        SoundChoiceList sounds;
        sounds.addBundleSounds();
        // The second argument takes the place of the real folder in the reference: the temporary
        // sounds/Tink.aiff is stored as /System/Library/Sounds/Tink.aiff.
        sounds.addSoundsInFolder((root / "sounds").string(), "/System/Library/Sounds");
        shortcuts = std::make_unique<DataModel>(*defaults);
        controller = std::make_unique<PreferencesController>(*engine, defaults.get(), bundle.get(), sounds,
                                                             shortcuts.get());
        controller->disableAllHotKeys = [this] { hotKeyCalls.push_back("disable"); };
        controller->registerHotKeys = [this] { hotKeyCalls.push_back("register"); };
        controller->playSoundWhetherOnOrOff = [this](const std::string& key) { played.push_back(key); };
        controller->openUrl = [this](const std::string& url) { opened.push_back(url); };
        // The presenter is shared by the whole process, and this answerer captures the fixture, so
        // TearDown has to remove it again. It records the alert and answers at once with a default
        // response.
        AlertPresenter::shared().scriptedAnswerer = [this](const Alert& alert) {
            alerts.push_back(alert);
            return AlertResponse{};
        };
    }

    // Removes the shared answerer first, because it points into this fixture. The controller goes
    // next, since it was given the engine and the shortcuts model without owning them. The
    // settings and the bundle live on until the fixture itself is destroyed.
    void TearDown() override {
        AlertPresenter::shared().scriptedAnswerer = nullptr;
        controller.reset();
        engine.reset();
        shortcuts.reset();
        fs::remove_all(root);
    }

    // Delivers the event directly to the window before returning, so activation can be tested
    // without a window system that hands out the focus.
    void send(QEvent::Type type) {
        QEvent event(type);
        QCoreApplication::sendEvent(&controller->window(), &event);
    }

    // A parameter's spin box carries the parameter's key as its object name. The result is null
    // when no spin box has that name.
    QSpinBox* spin(const char* key) { return controller->window().findChild<QSpinBox*>(key); }

    // The window open on a page: its controls are on screen.
    void showPage(int page) {
        controller->setSelectedIndex(page);
        controller->window().show();
    }

    fs::path root;
    // Declared before the engine, which is given its address, and therefore destroyed after it.
    // Time stands at this value unless a test moves it.
    ManualClock clock{800000000};
    std::unique_ptr<Bundle> bundle;
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<DataModel> shortcuts;
    std::unique_ptr<PreferencesController> controller;
    std::vector<std::string> hotKeyCalls;
    std::vector<std::string> played;
    std::vector<std::string> opened;
    std::vector<Alert> alerts;
};

// Covers the three kinds of control a binding accepts, in both directions: the stored value is
// shown as soon as the binding is made, an edit is written to the key, and a later write to the
// key shows in the control.
TEST_F(PreferencesFixture, DefaultsBindingsWriteTheKeyAndFollowOutsideChanges) {
    QCheckBox check;
    QComboBox combo;
    combo.addItems({"none", "text", "letter", "icon"});
    QSpinBox days;
    days.setRange(1, 365);
    {
        DefaultsBinding seconds(*defaults, "menuBarItemDisplaySeconds", &check);
        DefaultsBinding mode(*defaults, "statusMenuMode", &combo);
        DefaultsBinding duration(*defaults, "durationOfAdaptationPeriodInDays", &days);
        EXPECT_TRUE(check.isChecked());
        EXPECT_EQ(combo.currentIndex(), 1);
        EXPECT_EQ(days.value(), 30);

        check.click();
        combo.setCurrentIndex(3);
        // Setting the index in code does not emit activated, which Qt keeps for a choice made by
        // the user. It is emitted by hand here to stand for that choice.
        emit combo.activated(3);
        days.setValue(45);
        EXPECT_FALSE(defaults->boolean("menuBarItemDisplaySeconds"));
        EXPECT_EQ(defaults->integer("statusMenuMode"), 3);
        EXPECT_EQ(defaults->integer("durationOfAdaptationPeriodInDays"), 45);

        defaults->setBool("menuBarItemDisplaySeconds", true);
        defaults->setInteger("statusMenuMode", 2);
        // Taking the stored 45 away uncovers the registered 30 again, and the spin box has to
        // follow that as it follows a plain write.
        defaults->removeObject("durationOfAdaptationPeriodInDays");
        EXPECT_TRUE(check.isChecked());
        EXPECT_EQ(combo.currentIndex(), 2);
        EXPECT_EQ(days.value(), 30);
    }
    // A binding gone no longer follows the key.
    defaults->setInteger("statusMenuMode", 0);
    EXPECT_EQ(combo.currentIndex(), 2);
}

// A check box deals in true and false, yet what it writes under this key has to be the integer 1.
// Checking the number alone would not show a change of kind, so the kind is compared too.
TEST_F(PreferencesFixture, AnIntegerSwitchStaysAnInteger) {
    QCheckBox check;
    DefaultsBinding adaptation(*defaults, "activateAdaptationMode", &check);
    EXPECT_FALSE(check.isChecked());
    check.click();
    EXPECT_EQ(defaults->object("activateAdaptationMode").kind(), PropertyList::Kind::Integer);
    EXPECT_EQ(defaults->integer("activateAdaptationMode"), 1);
}

TEST_F(PreferencesFixture, ARefusedParameterIsSetToTheLimitWithTheMessage) {
    QSpinBox* stretches = spin("numberOfStretches");
    ASSERT_NE(stretches, nullptr);
    EXPECT_EQ(stretches->value(), 3);

    // Four stretches and one tip of 30 s each take 150 s of the 300 s break, so this value is
    // accepted without an alert.
    stretches->setValue(4);
    EXPECT_EQ(engine->breakState().valueForKey("numberOfStretches").intValue(), 4);
    EXPECT_TRUE(alerts.empty());

    // 300 s of break hold (300 - 30) / 30 = 9 stretches of 30 s beside one tip.
    stretches->setValue(20);
    // Nine stretches take 270 s and the tip 30 s, which fills the 300 s exactly. The limit
    // replaces the refused 20 in the state and in the control, and a single alert gives the
    // reason.
    EXPECT_EQ(engine->breakState().valueForKey("numberOfStretches").intValue(), 9);
    EXPECT_EQ(stretches->value(), 9);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].messageText, "This many stretches will not fit into your break.");
    EXPECT_FALSE(alerts[0].informativeText.empty());
    EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"OK"});
}

// The states count in ticks, four to a second, while the spin boxes work in seconds. 600 typed
// into the control therefore becomes 2400 in the state.
TEST_F(PreferencesFixture, TickParametersAreEditedInSecondsAndShownAsTimes) {
    showPage(2);
    QSpinBox* duration = spin("breakDuration");
    ASSERT_NE(duration, nullptr);
    EXPECT_EQ(duration->value(), 300);
    auto* label = controller->window().findChild<QLabel*>("breakDurationTime");
    ASSERT_NE(label, nullptr);
    duration->setValue(600);
    EXPECT_EQ(engine->breakState().valueForKey("breakDuration").intValue(), 2400);
    // The label is made from the ticks and not from the seconds. Comparing it with the
    // transformer's own result keeps the wording of a time out of this test.
    EXPECT_EQ(label->text().toStdString(), TimeTransformer().transformedValue(Value(int32_t(2400))).value());
    EXPECT_FALSE(label->text().isEmpty());
    EXPECT_TRUE(alerts.empty());

    // A change in the engine shows in the control.
    engine->workingState().setValue("intervalBetweenBreaks", Value(int32_t(4 * 1800)));
    EXPECT_EQ(spin("intervalBetweenBreaks")->value(), 1800);

    // Too short for three stretches and a tip of 30 s each: the limit, 120 s.
    duration->setValue(60);
    // Three stretches and one tip come to 4 × 30 = 120 s, which is 480 ticks. The control goes
    // back from 60 to those 120 s.
    EXPECT_EQ(engine->breakState().valueForKey("breakDuration").intValue(), 480);
    EXPECT_EQ(duration->value(), 120);
    ASSERT_EQ(alerts.size(), 1u);
}

TEST_F(PreferencesFixture, ATickLeavesAHalfTypedValueAndTheTimeLabelAlone) {
    showPage(2);
    QSpinBox* interval = spin("intervalBetweenBreaks");
    ASSERT_NE(interval, nullptr);
    auto* edit = interval->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    auto* label = controller->window().findChild<QLabel*>("intervalBetweenBreaksTime");
    ASSERT_NE(label, nullptr);
    // A text that no time would produce, so any rewrite of the label by a tick would show.
    label->setText("unchanged");
    // Typed, not yet committed (no Return, the focus still in the field).
    edit->setText("25");
    const QString typed = edit->text();
    // Guards the test itself: if the typed text were the same as the committed value with its
    // suffix, a tick that overwrote the field could not be noticed.
    ASSERT_NE(typed, QString::number(interval->value()) + interval->suffix());
    // Every tick writes every parameter back, most of them unchanged.
    for (int tick = 0; tick < 4; ++tick)
        engine->stateMachine().passiveTick();
    EXPECT_EQ(edit->text().toStdString(), typed.toStdString());
    EXPECT_EQ(label->text().toStdString(), "unchanged");
    // A value that did change still shows.
    engine->workingState().setValue("intervalBetweenBreaks", Value(int32_t(4 * 1500)));
    EXPECT_EQ(interval->value(), 1500);
    EXPECT_EQ(label->text().toStdString(), TimeTransformer().transformedValue(Value(int32_t(6000))).value());
}

// Activation and deactivation work as a pair. A second event of the same kind makes no further
// call, so the hot keys are not taken away twice or registered twice in a row.
TEST_F(PreferencesFixture, HotKeysAreSuspendedWhileTheWindowIsKey) {
    send(QEvent::WindowActivate);
    EXPECT_EQ(hotKeyCalls, std::vector<std::string>{"disable"});
    send(QEvent::WindowActivate);
    EXPECT_EQ(hotKeyCalls, std::vector<std::string>{"disable"});
    send(QEvent::WindowDeactivate);
    send(QEvent::WindowDeactivate);
    EXPECT_EQ(hotKeyCalls, (std::vector<std::string>{"disable", "register"}));
    send(QEvent::WindowActivate);
    send(QEvent::WindowDeactivate);
    EXPECT_EQ(hotKeyCalls, (std::vector<std::string>{"disable", "register", "disable", "register"}));
}

TEST_F(PreferencesFixture, SoundPopupsShowTheStoredChoiceOfTheirOwnKey) {
    // One title for each event, in the order of soundEventKeys(). The entry for WhenTheBreakEnds
    // is not compared, because the stored reference of that event is replaced below.
    const std::vector<std::string> expected = {"Break Time", "Nice Chime", "Tink",
                                               "Tink",       "Nice Chime", "Warning Ambience",
                                               "Tink",       "Danger",     "All Clear"};
    // A reference that is in no list, as left by a sound file that has since been removed.
    defaults->setString("soundFilePathWhenTheBreakEnds", "/gone/Old.aiff");
    send(QEvent::WindowActivate);
    const auto& keys = PreferencesController::soundEventKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        QComboBox* popup = controller->soundPopupButton(keys[i]);
        ASSERT_NE(popup, nullptr);
        // Six sounds from the program and one from the folder.
        EXPECT_EQ(popup->count(), 7) << keys[i];
        // An unknown reference leaves the popup without a selection, index -1, instead of showing
        // some other sound as if it had been chosen.
        if (keys[i] == "WhenTheBreakEnds")
            EXPECT_EQ(popup->currentIndex(), -1);
        else
            EXPECT_EQ(popup->currentText().toStdString(), expected[i]) << keys[i];
    }
    EXPECT_EQ(controller->soundList().back(), "Tink");
}

TEST_F(PreferencesFixture, ChoosingASoundStoresItsReferenceAndPlaysIt) {
    // With the event's own switch off, the chosen sound still has to be played, so that the user
    // can hear what was picked.
    defaults->setBool("playSoundWhenTheBreakEnds", false);
    controller->update();
    QComboBox* popup = controller->soundPopupButton("WhenTheBreakEnds");
    // Index 6 is Tink, the seventh and last entry. The popup stores its reference and not its
    // title, and the callback is given the event key and not the file.
    popup->setCurrentIndex(6);
    emit popup->activated(6);
    EXPECT_EQ(defaults->string("soundFilePathWhenTheBreakEnds"), "/System/Library/Sounds/Tink.aiff");
    EXPECT_EQ(played, std::vector<std::string>{"WhenTheBreakEnds"});
}

TEST_F(PreferencesFixture, ClosingWithoutAnyWayBackSwitchesTheStatusItemOn) {
    // A row holds the settings before closing, whether an alert is due, and the mode expected
    // afterwards. Mode 0 without the menu bar would leave no way back, so it becomes 1. Mode 0
    // with the menu bar, or mode 2 without it, stays as it is.
    struct Case {
        int mode;
        bool menuBar;
        bool alerted;
        int modeAfter;
    };
    for (const Case& c : {Case{0, false, true, 1}, Case{0, true, false, 0}, Case{2, false, false, 2}}) {
        // The recorder only ever adds, so alerts from the row before would spoil the count.
        alerts.clear();
        defaults->setInteger("statusMenuMode", c.mode);
        defaults->setBool("showMenuBar", c.menuBar);
        controller->window().show();
        EXPECT_TRUE(controller->window().close());
        EXPECT_EQ(alerts.size(), c.alerted ? 1u : 0u) << c.mode << c.menuBar;
        EXPECT_EQ(defaults->integer("statusMenuMode"), c.modeAfter);
        if (c.alerted) {
            EXPECT_EQ(alerts[0].messageText, "The menu bar item was switched back on.");
            EXPECT_EQ(alerts[0].style, Alert::Style::Informational);
            // A second Defaults reads the file afresh. Finding the key there proves that the mode
            // was written to disk and not just kept in memory.
            EXPECT_TRUE(Defaults((root / "defaults.plist").string()).hasPersistentValue("statusMenuMode"));
        }
    }
}

// The page can be chosen by a selector, an index, a sidebar row or a selection set. Whichever is
// used, the selected index, the selection and the visible page have to agree.
TEST_F(PreferencesFixture, SidebarSelectionChoosesThePage) {
    EXPECT_EQ(controller->menuItems().size(), 5u);
    EXPECT_EQ(controller->selectedIndex(), 0);
    EXPECT_TRUE(controller->tryToPerform(Selector("switchToAdaptationTab:"), nullptr));
    EXPECT_EQ(controller->selectedIndex(), 1);
    EXPECT_EQ(controller->selection(), std::set<int>{1});
    EXPECT_EQ(controller->pages()->currentIndex(), 1);
    // A click in the sidebar picks the page of its row.
    auto* sidebar = controller->window().findChild<QListWidget*>();
    ASSERT_NE(sidebar, nullptr);
    sidebar->setCurrentRow(3);
    EXPECT_EQ(controller->selection(), std::set<int>{3});
    EXPECT_EQ(controller->selectedIndex(), 3);
    EXPECT_EQ(controller->pages()->currentIndex(), 3);
    // An empty selection is accepted and reads back as index -1.
    controller->setSelection({});
    EXPECT_EQ(controller->selectedIndex(), -1);
    controller->showAdaptationPeriodHelp(nullptr);
    controller->showSoundWebSite(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{controller->adaptationPeriodHelpAddress,
                                                controller->soundWebSiteAddress}));
    // The shortcuts page sits in its container on the last page.
    QWidget* page = controller->shortcutsPreferencesViewController().view();
    ASSERT_NE(page, nullptr);
    QWidget* container = controller->shortcutsPreferencesContainerView();
    EXPECT_TRUE(container->isAncestorOf(page));
    controller->setSelectedIndex(4);
    controller->window().show();
    // Lets the pending layout events run; until then the page's position and width are not
    // settled.
    QCoreApplication::processEvents();
    // Once laid out, the page keeps its place at the container's top left.
    const QMargins margins = container->layout()->contentsMargins();
    EXPECT_EQ(page->mapTo(container, QPoint(0, 0)), QPoint(margins.left(), margins.top()));
    EXPECT_GT(page->width(), 0);
    EXPECT_EQ(controller->pages()->indexOf(controller->shortcutsPreferencesContainerView()), 4);
}

// The fixture's own controller has already read the list, so a second one is built after the file
// is gone. EXPECT_DEATH runs that in a child process, which keeps the test program alive, and
// matches the pattern against what the child wrote to the error stream.
TEST_F(PreferencesFixture, AMissingSidebarListStopsTheProgram) {
    fs::remove(root / "resources/PreferencesMenuItems.plist");
    EXPECT_DEATH(
        PreferencesController(*engine, defaults.get(), bundle.get(), SoundChoiceList(), shortcuts.get()),
        "PreferencesController.*could not read in the preferences menu items");
}

TEST_F(PreferencesFixture, FolderSoundsAreOnlyPlayableFiles) {
    SoundChoiceList list;
    list.addSoundsInFolder((root / "sounds").string());
    // A folder that does not exist adds nothing and is not an error.
    list.addSoundsInFolder((root / "missing").string());
    EXPECT_EQ(list.titles(), std::vector<std::string>{"Tink"});
    // Without a second argument the reference is the file's real path. The title is the file name
    // without its extension.
    EXPECT_EQ(list.references(), std::vector<std::string>{(root / "sounds/Tink.aiff").string()});
}

// Where a control's value is kept: a settings key or a parameter of a state.
enum class Store { Defaults, Working, Break };
// Says how a control is handled: a check box, a popup whose index is the stored value, or a spin
// box showing seconds over a value kept in ticks.
enum class Kind { Switch, Choice, Time };

// The title is the visible label by which the page finds the control, so it has to match the
// page's text exactly. The key has to exist in the named store.
struct BoundControl {
    int page;
    const char* title;
    Kind kind;
    Store store;
    const char* key;
};

// Takes each row through a full round: the control shows the stored value, an edit arrives under
// the row's key, and a write made elsewhere comes back to the control. That last write restores
// the old value, so the next row starts from the registered settings again.
TEST_F(PreferencesFixture, EachControlIsBoundToItsKeyOrParameter) {
    const BoundControl rows[] = {
        {0, "Status item:", Kind::Choice, Store::Defaults, "statusMenuMode"},
        {0, "Show seconds in the status item", Kind::Switch, Store::Defaults, "menuBarItemDisplaySeconds"},
        {0, "Show the time to the next break", Kind::Switch, Store::Defaults,
         "menuBarItemShowTimeToNextBreak"},
        {0, "Show the application name", Kind::Switch, Store::Defaults, "menuBarItemShowApplicationName"},
        {0, "Colour the status item by the activity level", Kind::Switch, Store::Defaults,
         "menuBarItemShowActivityLevel"},
        {0, "Show the menu bar", Kind::Switch, Store::Defaults, "showMenuBar"},
        {0, "Bring the application forward for a break", Kind::Switch, Store::Defaults, "switchApps"},
        {0, "Show the informal-break message without a sound", Kind::Switch, Store::Defaults,
         "muteInformalBreakMessage"},
        {0, "Run without a dock item (after a restart)", Kind::Switch, Store::Defaults, "dockless"},
        {0, "Show the activity monitor", Kind::Switch, Store::Working, "showActivityMonitor"},
        {0, "Activity that fills the gauge:", Kind::Time, Store::Working, "maxActivityLevel"},
        {0, "Micro-break when the gauge is full:", Kind::Choice, Store::Working, "microBreakMode"},
        {1, "Ease into the break schedule over an adaptation period", Kind::Switch, Store::Defaults,
         "activateAdaptationMode"},
        {2, "Work between breaks:", Kind::Time, Store::Working, "intervalBetweenBreaks"},
        {2, "Warn 5 minutes before a break", Kind::Switch, Store::Working, "showWarning5MinutesBeforeBreak"},
        {2, "Warn 3 minutes before a break", Kind::Switch, Store::Working, "showWarning3MinutesBeforeBreak"},
        {2, "Warn 1 minute before a break", Kind::Switch, Store::Working, "showWarning1MinuteBeforeBreak"},
        {2, "Count a long pause as a break", Kind::Switch, Store::Working, "shouldDetectInformalBreak"},
        {2, "Work clock keeps running in a pause for:", Kind::Time, Store::Working, "clockKeepsRunningDelay"},
        {2, "Work clock runs backwards after:", Kind::Time, Store::Working, "clockRunsBackwardsDelay"},
        {2, "Time per tip:", Kind::Time, Store::Break, "ticksPerTip"},
        {3, "When the break starts", Kind::Switch, Store::Defaults, "playSoundWhenTheBreakStarts"},
        {3, "Activity drops to the safe level", Kind::Switch, Store::Defaults,
         "playSoundWhenActivityReachesDropsToSafeLevel"},
    };
    // Brings the three stores to one number, so the same comparisons serve them all. A switch
    // reads as 0 or 1.
    auto stored = [&](const BoundControl& row) -> int64_t {
        switch (row.store) {
        case Store::Defaults:
            return defaults->integer(row.key);
        case Store::Working:
            return engine->workingState().valueForKey(row.key).intValue();
        case Store::Break:
            return engine->breakState().valueForKey(row.key).intValue();
        }
        return -1;
    };
    // Writes past the control, directly into the store, to show that the control follows.
    auto store = [&](const BoundControl& row, int64_t value) {
        switch (row.store) {
        case Store::Defaults:
            // Some switches are kept as integers. Writing a boolean there would change the kind of
            // the stored value, so the kind found under the key decides.
            if (row.kind == Kind::Switch && defaults->object(row.key).kind() == PropertyList::Kind::Bool)
                defaults->setBool(row.key, value != 0);
            else
                defaults->setInteger(row.key, value);
            break;
        case Store::Working:
        case Store::Break: {
            // The two states have different types, so both branches need the cast to their common
            // base before one reference can stand for either.
            BaseState& state = row.store == Store::Working ? static_cast<BaseState&>(engine->workingState())
                                                           : static_cast<BaseState&>(engine->breakState());
            if (row.kind == Kind::Switch)
                state.setValue(row.key, Value(value != 0));
            else
                state.setValue(row.key, Value(int32_t(value)));
            break;
        }
        }
    };
    for (const BoundControl& row : rows) {
        SCOPED_TRACE(row.title);
        showPage(row.page);
        auto* page = qobject_cast<PreferencesPage*>(controller->pages()->widget(row.page));
        ASSERT_NE(page, nullptr);
        QWidget* control = page->controlTitled(QString::fromUtf8(row.title));
        ASSERT_NE(control, nullptr) << "no control";
        const int64_t before = stored(row);
        switch (row.kind) {
        case Kind::Switch: {
            auto* box = qobject_cast<QCheckBox*>(control);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->isChecked(), before != 0);
            box->click();
            EXPECT_EQ(stored(row), before ? 0 : 1) << "the edit went elsewhere";
            store(row, before);
            EXPECT_EQ(box->isChecked(), before != 0) << "the control does not follow";
            break;
        }
        case Kind::Choice: {
            auto* choice = qobject_cast<QComboBox*>(control);
            ASSERT_NE(choice, nullptr);
            EXPECT_EQ(choice->currentIndex(), before);
            // Any index but the present one will do. The status item starts at 1 and so gets 2; a
            // popup already at 2 gets 3, which means it needs at least four entries.
            const int other = before == 2 ? 3 : 2;
            choice->setCurrentIndex(other);
            emit choice->activated(other);
            EXPECT_EQ(stored(row), other) << "the choice went elsewhere";
            store(row, before);
            EXPECT_EQ(choice->currentIndex(), before) << "the control does not follow";
            break;
        }
        case Kind::Time: {
            auto* box = qobject_cast<QSpinBox*>(control);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->value() * 4, before);
            // Longer than any limit of the page's other rows asks for.
            const int seconds = box->value() + 100;
            box->setValue(seconds);
            // For the work interval, 1200 s become 1300 s in the control and 5200 ticks in the
            // state.
            EXPECT_EQ(stored(row), seconds * 4) << "the edit went elsewhere";
            store(row, before);
            EXPECT_EQ(box->value() * 4, before) << "the control does not follow";
            break;
        }
        }
    }
    // An alert would mean that one of the new values ran into a limit and was replaced.
    EXPECT_TRUE(alerts.empty());
}

// Follows one spin box through a closed window, its own page, another page and a hidden window.
// isObserved shows whether a control is listening to a parameter at that moment.
TEST_F(PreferencesFixture, ControlsFollowTheEngineWhileOnScreenAndShowItsValueWhenTheyComeBack) {
    const DictionaryKey interval("intervalBetweenBreaks");
    const DictionaryKey monitor("showActivityMonitor");
    WorkingState& working = engine->workingState();
    QSpinBox* box = spin("intervalBetweenBreaks");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->value(), 1200);
    auto* label = controller->window().findChild<QLabel*>("intervalBetweenBreaksTime");
    ASSERT_NE(label, nullptr);

    // The window closed: the ticks' writes reach no control.
    working.setValue("intervalBetweenBreaks", Value(int32_t(4 * 1500)));
    for (int tick = 0; tick < 4; ++tick)
        engine->stateMachine().passiveTick();
    // The window has not been shown yet, so nothing listens to the parameters, and the 6000 ticks
    // written above have to wait until the page is opened.
    EXPECT_FALSE(working.parameters().isObserved(interval));
    EXPECT_FALSE(working.parameters().isObserved(monitor));

    // Opened on its page, the control shows what the engine holds and follows it.
    showPage(2);
    EXPECT_TRUE(working.parameters().isObserved(interval));
    EXPECT_EQ(box->value(), 1500);
    EXPECT_EQ(label->text().toStdString(), TimeTransformer().transformedValue(Value(int32_t(6000))).value());
    working.setValue("intervalBetweenBreaks", Value(int32_t(4 * 1600)));
    EXPECT_EQ(box->value(), 1600);
    // Another page: its controls follow instead.
    showPage(0);
    EXPECT_FALSE(working.parameters().isObserved(interval));
    EXPECT_TRUE(working.parameters().isObserved(monitor));
    // Written while page 0 is showing. Nothing carries it to the spin box now, so 1700 can only
    // appear because the page loads the engine's value when it comes back.
    working.setValue("intervalBetweenBreaks", Value(int32_t(4 * 1700)));
    showPage(2);
    EXPECT_EQ(box->value(), 1700);
    // Hiding the whole window has to end the listening just as a change of page does.
    controller->window().hide();
    EXPECT_FALSE(working.parameters().isObserved(interval));
    EXPECT_FALSE(working.parameters().isObserved(monitor));
    // An edit made on screen is written as before.
    showPage(2);
    box->setValue(1800);
    EXPECT_EQ(working.valueForKey("intervalBetweenBreaks").intValue(), 7200);
}

TEST_F(PreferencesFixture, TheWorkClockRunsBackwardsNoSoonerThanItStops) {
    auto* page = qobject_cast<PreferencesPage*>(controller->pages()->widget(2));
    auto* keepsRunning =
        qobject_cast<QSpinBox*>(page->controlTitled("Work clock keeps running in a pause for:"));
    auto* runsBackwards = qobject_cast<QSpinBox*>(page->controlTitled("Work clock runs backwards after:"));
    ASSERT_TRUE(keepsRunning && runsBackwards);
    EXPECT_EQ(keepsRunning->value(), 5);
    EXPECT_EQ(runsBackwards->value(), 10);
    // The state raises the backwards delay with it, without telling.
    keepsRunning->setValue(30);
    // Raising the first delay to 30 s pulls the second up from 10 s. The state holds 30 × 4 = 120
    // ticks, and the other spin box shows 30 although it was not edited.
    EXPECT_EQ(engine->workingState().valueForKey("clockRunsBackwardsDelay").intValue(), 120);
    EXPECT_EQ(runsBackwards->value(), 30);
    // 20 s is less than the 30 s for which the clock keeps running, so it is not taken: the
    // control returns to 30 and the state keeps its 120 ticks.
    runsBackwards->setValue(20);
    EXPECT_EQ(runsBackwards->value(), 30);
    EXPECT_EQ(engine->workingState().valueForKey("clockRunsBackwardsDelay").intValue(), 120);
    // 45 s is beyond the other delay and is accepted, as 180 ticks.
    runsBackwards->setValue(45);
    EXPECT_EQ(engine->workingState().valueForKey("clockRunsBackwardsDelay").intValue(), 180);
}

TEST_F(PreferencesFixture, TheWindowOpensCentredAndThenWhereTheUserLeftIt) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Window& window = controller->window();
    controller->showWindow(nullptr);
    const QRect first = window.geometry();
    // QRect's centre is a whole number, so an odd and an even width can differ by one pixel even
    // when the window is centred.
    EXPECT_LE(std::abs(first.center().x() - screen.center().x()), 1);
    EXPECT_TRUE(screen.contains(first)) << "the window leaves the screen";
    EXPECT_LT(first.top(), screen.center().y());
    // The page that asks the most fits.
    for (int i = 0; i < controller->pages()->count(); ++i)
        EXPECT_GE(controller->pages()->size().height(),
                  controller->pages()->widget(i)->minimumSizeHint().height())
            << i;

    // A different shift on each axis, so a window that is centred again or has its coordinates
    // swapped would not pass.
    window.move(first.topLeft() + QPoint(-37, 23));
    const QPoint moved = window.pos();
    window.close();
    controller->showWindow(nullptr);
    EXPECT_EQ(window.pos(), moved);
}

// Compares every sidebar icon with the first one: the same image size, the same tile rectangle,
// nearly the same tile colour, and a light sign on it.
TEST_F(PreferencesFixture, TheSidebarIconsAreAlike) {
    std::vector<QImage> icons;
    for (const PropertyList& item : controller->menuItems()) {
        icons.push_back(ImageRenderer::shared().image(Image::named(item["image"].stringValue())));
        ASSERT_FALSE(icons.back().isNull()) << item["image"].stringValue();
    }
    // The opaque part of an icon: its tile.
    auto tile = [](const QImage& image) {
        QRect bounds;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 128)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    };
    const QImage& first = icons.front();
    const QRect firstTile = tile(first);
    ASSERT_FALSE(firstTile.isEmpty());
    // The tile's colour beside its left edge, half way down, where no sign is.
    const QPoint edge(firstTile.left() + firstTile.width() / 20 + 1, firstTile.center().y());
    for (size_t i = 0; i < icons.size(); ++i) {
        SCOPED_TRACE(controller->menuItems()[i]["image"].stringValue());
        EXPECT_EQ(icons[i].size(), first.size());
        EXPECT_EQ(tile(icons[i]), firstTile);
        const QColor colour = icons[i].pixelColor(edge);
        const QColor expected = first.pixelColor(edge);
        // The differences in red, green and blue are added up, so 4 in each of them still passes
        // and 5 in each does not.
        EXPECT_LE(std::abs(colour.red() - expected.red()) + std::abs(colour.green() - expected.green()) +
                      std::abs(colour.blue() - expected.blue()),
                  12);
        // A light sign on the tile.
        bool light = false;
        // Looks for one pixel that is both nearly white and nearly opaque, and leaves both loops
        // as soon as it is found.
        for (int y = firstTile.top(); y <= firstTile.bottom() && !light; ++y)
            for (int x = firstTile.left(); x <= firstTile.right() && !light; ++x)
                light = qGray(icons[i].pixel(x, y)) > 230 && qAlpha(icons[i].pixel(x, y)) > 230;
        EXPECT_TRUE(light);
    }
    // All shown at one size in the sidebar.
    auto* sidebar = controller->window().findChild<QListWidget*>();
    EXPECT_EQ(sidebar->iconSize().width(), sidebar->iconSize().height());
    EXPECT_GE(sidebar->iconSize().width(), 24);
}

// A one-second Sun/NeXT audio file of 16-bit samples, written by hand.
void writeAuFile(const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    // Writes the highest byte first, as this format requires, whatever the byte order of the
    // machine.
    auto word = [&out](uint32_t value) {
        const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
        out.write(bytes, 4);
    };
    const uint32_t rate = 8000;
    word(0x2e736e64); // ".snd"
    // The samples start after the header, which is six words of four bytes.
    word(24);
    // The length of the samples in bytes: 8000 of two bytes each, or 16000.
    word(rate * 2);
    word(3); // 16-bit linear
    word(rate);
    // One channel.
    word(1);
    for (uint32_t i = 0; i < rate; ++i) {
        // A sawtooth that starts again every 40 samples. It runs from -16000 up to 39 × 800 -
        // 16000 = 15200 and so stays within 16 bits.
        const int16_t sample = int16_t((i % 40) * 800 - 16000);
        // The high byte goes first here too. The cast to unsigned keeps the sign of a negative
        // sample out of the shift.
        const char bytes[] = {char(uint16_t(sample) >> 8), char(sample & 0xff)};
        out.write(bytes, 2);
    }
}

TEST_F(PreferencesFixture, TheUsersAndTheSystemsSoundFoldersListEveryFileThePlayerDecodes) {
    const fs::path user = root / "data" / "sounds";
    const fs::path system = root / "freedesktop" / "stereo";
    fs::create_directories(user);
    fs::create_directories(system);
    writeAuFile(user / "Knock.au");
    // Makes sure that the file written by hand really decodes. The other files in this test merely
    // have a suitable name.
    ASSERT_TRUE(DecodedSound::fromFile((user / "Knock.au").string()));
    std::ofstream(user / "notes.txt") << "not a sound";
    std::ofstream(system / "bell.oga") << "OggS";
    std::ofstream(system / "complete.opus") << "OggS";
    // Both folders are given here, so the result does not depend on the sounds installed on the
    // machine.
    const SoundChoiceList list = SoundChoiceList::standard(*bundle, user.string(), system.string());
    const auto& references = list.references();
    // Gives the place in the list, or the list's size when the reference is missing. Below, less
    // than the size therefore means listed, and equal to it means left out.
    auto position = [&](const std::string& reference) {
        return std::find(references.begin(), references.end(), reference) - references.begin();
    };
    EXPECT_EQ(list.titles().front(), "All Clear");
    // The program's six sounds take the places 0 to 5.
    EXPECT_EQ(position((user / "Knock.au").string()), 6) << "the user's sounds follow the program's";
    EXPECT_LT(position((system / "bell.oga").string()), long(references.size()));
    EXPECT_LT(position((system / "complete.opus").string()), long(references.size()));
    EXPECT_EQ(position((user / "notes.txt").string()), long(references.size()));
    EXPECT_EQ(list.titles()[size_t(position((system / "bell.oga").string()))], "bell");

    // The program's folders.
    EXPECT_STREQ(SoundChoiceList::systemSoundFolder, "/usr/share/sounds/freedesktop/stereo");
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The text is copied at once, because the pointer from getenv may no longer be valid after
    // setenv.
    const std::string old = saved ? saved : "";
    // The user's folder is the sounds folder inside this one, which is why the test files were put
    // under data/sounds.
    setenv("XDG_DATA_HOME", (root / "data").string().c_str(), 1);
    EXPECT_EQ(SoundChoiceList::userSoundFolder(), user.string());
    // With no folders given, the list uses the user's folder and the real system folder. What the
    // latter holds varies between machines, so only the entry at place 6 is checked.
    const SoundChoiceList standard = SoundChoiceList::standard(*bundle);
    EXPECT_EQ(standard.references()[6], (user / "Knock.au").string());
    // The environment belongs to the whole process. A variable that was not set before is removed
    // again and not left behind as an empty one.
    if (saved)
        setenv("XDG_DATA_HOME", old.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    // Every type the decoder reads is listed.
    const fs::path every = root / "every";
    fs::create_directories(every);
    // One file for each type, with no real sound in it. Equal counts below mean that no type is
    // passed over and none is listed twice.
    for (const std::string& type : DecodedSound::fileTypes())
        std::ofstream(every / ("sound." + type)) << "x";
    SoundChoiceList all;
    all.addSoundsInFolder(every.string());
    EXPECT_EQ(all.references().size(), DecodedSound::fileTypes().size());
}

} // namespace
