#include "app/PreferencesController.h"
#include "app/DefaultsBinding.h"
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
#include "platform/core/Selector.h"
#include "platform/qt/AlertPresenter.h"
#include "platform/qt/Window.h"
#include "shortcuts/DataModel.h"
#include "shortcuts/ShortcutsPreferencesViewController.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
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
        root = fs::temp_directory_path() / ("ostrel-preferences-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "resources");
        fs::create_directories(root / "sounds");
        fs::copy_file(fs::path(OSTREL_SOURCE_DIR) / "resources/bundle/PreferencesMenuItems.plist",
                      root / "resources/PreferencesMenuItems.plist");
        std::ofstream(root / "sounds/Tink.aiff") << "FORM";
        std::ofstream(root / "sounds/notes.txt") << "not a sound";
        bundle = std::make_unique<Bundle>((root / "resources").string());
        defaults = std::make_unique<Defaults>((root / "defaults.plist").string());
        RegisteredDefaults::registerDefaults(*defaults, nullptr);
        EngineServices services;
        services.defaults = defaults.get();
        services.clock = &clock;
        engine = EngineBuilder::build(services);

        SoundChoiceList sounds;
        sounds.addBundleSounds();
        sounds.addSoundsInFolder((root / "sounds").string(), "/System/Library/Sounds");
        shortcuts = std::make_unique<DataModel>(*defaults);
        controller = std::make_unique<PreferencesController>(*engine, defaults.get(), bundle.get(), sounds,
                                                             shortcuts.get());
        controller->disableAllHotKeys = [this] { hotKeyCalls.push_back("disable"); };
        controller->registerHotKeys = [this] { hotKeyCalls.push_back("register"); };
        controller->playSoundWhetherOnOrOff = [this](const std::string& key) { played.push_back(key); };
        controller->openUrl = [this](const std::string& url) { opened.push_back(url); };
        AlertPresenter::shared().scriptedAnswerer = [this](const Alert& alert) {
            alerts.push_back(alert);
            return AlertResponse{};
        };
    }

    void TearDown() override {
        AlertPresenter::shared().scriptedAnswerer = nullptr;
        controller.reset();
        engine.reset();
        shortcuts.reset();
        fs::remove_all(root);
    }

    void send(QEvent::Type type) {
        QEvent event(type);
        QCoreApplication::sendEvent(&controller->window(), &event);
    }

    QSpinBox* spin(const char* key) { return controller->window().findChild<QSpinBox*>(key); }

    fs::path root;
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
        emit combo.activated(3);
        days.setValue(45);
        EXPECT_FALSE(defaults->boolean("menuBarItemDisplaySeconds"));
        EXPECT_EQ(defaults->integer("statusMenuMode"), 3);
        EXPECT_EQ(defaults->integer("durationOfAdaptationPeriodInDays"), 45);

        defaults->setBool("menuBarItemDisplaySeconds", true);
        defaults->setInteger("statusMenuMode", 2);
        defaults->removeObject("durationOfAdaptationPeriodInDays");
        EXPECT_TRUE(check.isChecked());
        EXPECT_EQ(combo.currentIndex(), 2);
        EXPECT_EQ(days.value(), 30);
    }
    // A binding gone no longer follows the key.
    defaults->setInteger("statusMenuMode", 0);
    EXPECT_EQ(combo.currentIndex(), 2);
}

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

    stretches->setValue(4);
    EXPECT_EQ(engine->breakState().valueForKey("numberOfStretches").intValue(), 4);
    EXPECT_TRUE(alerts.empty());

    // 300 s of break hold (300 - 30) / 30 = 9 stretches of 30 s beside one tip.
    stretches->setValue(20);
    EXPECT_EQ(engine->breakState().valueForKey("numberOfStretches").intValue(), 9);
    EXPECT_EQ(stretches->value(), 9);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].messageText, "This many stretches will not fit into your break.");
    EXPECT_FALSE(alerts[0].informativeText.empty());
    EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"OK"});
}

TEST_F(PreferencesFixture, TickParametersAreEditedInSecondsAndShownAsTimes) {
    QSpinBox* duration = spin("breakDuration");
    ASSERT_NE(duration, nullptr);
    EXPECT_EQ(duration->value(), 300);
    auto* label = controller->window().findChild<QLabel*>("breakDurationTime");
    ASSERT_NE(label, nullptr);
    duration->setValue(600);
    EXPECT_EQ(engine->breakState().valueForKey("breakDuration").intValue(), 2400);
    EXPECT_EQ(label->text().toStdString(), TimeTransformer().transformedValue(Value(int32_t(2400))).value());
    EXPECT_FALSE(label->text().isEmpty());
    EXPECT_TRUE(alerts.empty());

    // A change in the engine shows in the control.
    engine->workingState().setValue("intervalBetweenBreaks", Value(int32_t(4 * 1800)));
    EXPECT_EQ(spin("intervalBetweenBreaks")->value(), 1800);

    // Too short for three stretches and a tip of 30 s each: the limit, 120 s.
    duration->setValue(60);
    EXPECT_EQ(engine->breakState().valueForKey("breakDuration").intValue(), 480);
    EXPECT_EQ(duration->value(), 120);
    ASSERT_EQ(alerts.size(), 1u);
}

TEST_F(PreferencesFixture, ATickLeavesAHalfTypedValueAndTheTimeLabelAlone) {
    QSpinBox* interval = spin("intervalBetweenBreaks");
    ASSERT_NE(interval, nullptr);
    auto* edit = interval->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    auto* label = controller->window().findChild<QLabel*>("intervalBetweenBreaksTime");
    ASSERT_NE(label, nullptr);
    label->setText("unchanged");
    // Typed, not yet committed (no Return, the focus still in the field).
    edit->setText("25");
    const QString typed = edit->text();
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
    const std::vector<std::string> expected = {"Break Time", "Nice Chime", "Tink",
                                               "Tink",       "Nice Chime", "Warning Ambience",
                                               "Tink",       "Danger",     "All Clear"};
    defaults->setString("soundFilePathWhenTheBreakEnds", "/gone/Old.aiff");
    send(QEvent::WindowActivate);
    const auto& keys = PreferencesController::soundEventKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        QComboBox* popup = controller->soundPopupButton(keys[i]);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->count(), 7) << keys[i];
        if (keys[i] == "WhenTheBreakEnds")
            EXPECT_EQ(popup->currentIndex(), -1);
        else
            EXPECT_EQ(popup->currentText().toStdString(), expected[i]) << keys[i];
    }
    EXPECT_EQ(controller->soundList().back(), "Tink");
}

TEST_F(PreferencesFixture, ChoosingASoundStoresItsReferenceAndPlaysIt) {
    defaults->setBool("playSoundWhenTheBreakEnds", false);
    controller->update();
    QComboBox* popup = controller->soundPopupButton("WhenTheBreakEnds");
    popup->setCurrentIndex(6);
    emit popup->activated(6);
    EXPECT_EQ(defaults->string("soundFilePathWhenTheBreakEnds"), "/System/Library/Sounds/Tink.aiff");
    EXPECT_EQ(played, std::vector<std::string>{"WhenTheBreakEnds"});
}

TEST_F(PreferencesFixture, ClosingWithoutAnyWayBackSwitchesTheStatusItemOn) {
    struct Case {
        int mode;
        bool menuBar;
        bool alerted;
        int modeAfter;
    };
    for (const Case& c : {Case{0, false, true, 1}, Case{0, true, false, 0}, Case{2, false, false, 2}}) {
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
            EXPECT_TRUE(Defaults((root / "defaults.plist").string()).hasPersistentValue("statusMenuMode"));
        }
    }
}

TEST_F(PreferencesFixture, SidebarSelectionChoosesThePage) {
    EXPECT_EQ(controller->menuItems().size(), 5u);
    EXPECT_EQ(controller->selectedIndex(), 0);
    EXPECT_TRUE(controller->tryToPerform(Selector("switchToAdaptationTab:"), nullptr));
    EXPECT_EQ(controller->selectedIndex(), 1);
    EXPECT_EQ(controller->selection(), std::set<int>{1});
    EXPECT_EQ(controller->pages()->currentIndex(), 1);
    controller->setSelection({});
    EXPECT_EQ(controller->selectedIndex(), -1);
    controller->showAdaptationPeriodHelp(nullptr);
    controller->showSoundWebSite(nullptr);
    EXPECT_EQ(opened.size(), 2u);
    // The shortcuts page sits in its container on the last page.
    QWidget* page = controller->shortcutsPreferencesViewController().view();
    ASSERT_NE(page, nullptr);
    QWidget* container = controller->shortcutsPreferencesContainerView();
    EXPECT_TRUE(container->isAncestorOf(page));
    controller->setSelectedIndex(4);
    controller->window().show();
    QCoreApplication::processEvents();
    // The page keeps its place inside the container once laid out.
    const QPoint origin = page->mapTo(container, QPoint(0, 0));
    EXPECT_GE(origin.x(), 0);
    EXPECT_GE(origin.y(), 0);
    EXPECT_GT(page->width(), 0);
    EXPECT_EQ(controller->pages()->indexOf(controller->shortcutsPreferencesContainerView()), 4);
}

TEST_F(PreferencesFixture, AMissingSidebarListStopsTheProgram) {
    fs::remove(root / "resources/PreferencesMenuItems.plist");
    EXPECT_DEATH(
        PreferencesController(*engine, defaults.get(), bundle.get(), SoundChoiceList(), shortcuts.get()),
        "PreferencesController.*could not read in the preferences menu items");
}

TEST_F(PreferencesFixture, FolderSoundsAreOnlyPlayableFiles) {
    SoundChoiceList list;
    list.addSoundsInFolder((root / "sounds").string());
    list.addSoundsInFolder((root / "missing").string());
    EXPECT_EQ(list.titles(), std::vector<std::string>{"Tink"});
    EXPECT_EQ(list.references(), std::vector<std::string>{(root / "sounds/Tink.aiff").string()});
}

} // namespace
