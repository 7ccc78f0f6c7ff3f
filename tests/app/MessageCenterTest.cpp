/*
 * Checks which messages the message centre lets through, how long they stay and what sound goes
 * with them. The centre passes accepted texts to the real message window controller, wrapped here
 * so that calls are recorded. Its repeat times run on a manual clock while the window's fading
 * runs on manual timers, so tests must advance both together. Sound and speech go to counters and
 * lists. The last test looks at the layout of the message box alone.
 */
#include "app/MessageCenter.h"
#include "ManualTimerScheduler.h"
#include "app/MessageBackgroundView.h"
#include "app/MessageCustomWindow.h"
#include "app/MessageWindowController.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/ManualClock.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The real message window on manual timers, recording what it was told.
class RecordingMessageWindowController : public MessageWindowController {
public:
    RecordingMessageWindowController(Defaults* defaults, TimerScheduler* timers)
        : MessageWindowController(defaults, timers) {}
    void showMessage(const std::string& text) override {
        // The text is noted and then passed on, so the real window still appears and fades.
        shown.push_back(text);
        MessageWindowController::showMessage(text);
    }
    void fadeOutNow() override {
        ++fadeOutsNow;
        MessageWindowController::fadeOutNow();
    }
    std::vector<std::string> shown;
    int fadeOutsNow = 0;
};

class MessageCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = fs::temp_directory_path() / ("ostrel-messages-" + std::to_string(::getpid()) + ".plist");
        fs::remove(path);
        defaults = std::make_unique<Defaults>(path.string());
        defaults->registerDefaults(
            {{"messageWindowAlphaFront", PropertyList(0.8)}, {"voiceDelta", PropertyList(0.8)}});
        auto owned = std::make_unique<RecordingMessageWindowController>(defaults.get(), &timers);
        // Ownership moves to the centre just below, so this plain pointer is kept for the tests
        // and is valid until the centre is reset.
        controller = owned.get();
        center = std::make_unique<MessageCenter>(std::move(owned), &clock, defaults.get());
        // The prompt and the voice are replaced by recorders, so the tests make no sound and can
        // count what would be heard.
        center->playAudioPrompt = [this] { ++prompts; };
        center->speak = [this](const std::string& text) { spoken.push_back(text); };
    }
    void TearDown() override {
        // The centre and the window controller it owns use the defaults, so they go first.
        center.reset();
        defaults.reset();
        fs::remove(path);
    }

    // Moves the clock and the window's timers together.
    void wait(double seconds) {
        // The clock moves first, so timer actions already see the time at the end of the wait.
        clock.advance(seconds);
        timers.advance(seconds);
    }

    fs::path path;
    std::unique_ptr<Defaults> defaults;
    ManualClock clock{800000000.0};
    ManualTimerScheduler timers;
    RecordingMessageWindowController* controller = nullptr;
    std::unique_ptr<MessageCenter> center;
    int prompts = 0;
    std::vector<std::string> spoken;
};

TEST_F(MessageCenterTest, ATextIsBarredForItsDoNotRepeatTime) {
    struct Step {
        double waitBefore;
        std::string text;
        int doNotRepeatFor;
        bool shown;
    } steps[] = {
        {0, "Break soon.", 120, true},     {60, "Break soon.", 120, false}, // within 120 s
        {0, "Other text.", 0, true},                                        // texts are barred one by one
        {59.9, "Break soon.", 120, false}, {0.1, "Break soon.", 120, true}, // 120 s after the first showing
        {0, "Other text.", 0, true},                                        // 0 bars nothing
    };
    std::vector<std::string> expected;
    for (const auto& step : steps) {
        wait(step.waitBefore);
        center->displayMessage(step.text, "id", step.doNotRepeatFor, false);
        if (step.shown)
            expected.push_back(step.text);
        EXPECT_EQ(controller->shown, expected) << step.text << " after " << step.waitBefore;
    }
}

TEST_F(MessageCenterTest, DoNotRepeatMessageBarsATextNeverShown) {
    // The bar counts from this call: the text is refused at 19.9 s and passes at 20 s.
    center->doNotRepeatMessage("Informal break detected.", 20);
    center->displayMessage("Informal break detected.", "informal", false);
    wait(19.9);
    center->displayMessage("Informal break detected.", "informal", false);
    EXPECT_TRUE(controller->shown.empty());
    wait(0.1);
    center->displayMessage("Informal break detected.", "informal", false);
    EXPECT_EQ(controller->shown.size(), 1u);
}

TEST_F(MessageCenterTest, AHeldMessageDropsEveryOtherUntilDismissed) {
    center->displayMessage("Micro-break now.", "micro", 0, true, false);
    EXPECT_TRUE(center->isBusy());
    // The last argument asks for the prompt and the one before it for holding the message on
    // screen.
    center->displayMessage("Something else.", "other", 0, false, true);
    // Even the held text itself is dropped when it is sent again.
    center->displayMessage("Micro-break now.", "micro", 0, true, false);
    EXPECT_EQ(controller->shown, std::vector<std::string>{"Micro-break now."});
    EXPECT_EQ(prompts, 0) << "a dropped message plays no prompt";

    // Far longer than the ten seconds after which an ordinary message fades.
    wait(30);
    EXPECT_TRUE(controller->window()->isVisible()) << "held on screen";
    center->dismissMessage();
    EXPECT_FALSE(center->isBusy());
    EXPECT_EQ(controller->fadeOutsNow, 1);
    center->displayMessage("Something else.", "other", 0, false, true);
    EXPECT_EQ(controller->shown.back(), "Something else.");
    // The same request that was dropped before now plays its prompt.
    EXPECT_EQ(prompts, 1);
}

TEST_F(MessageCenterTest, AMessageFadesOutTenSecondsAfterItAppeared) {
    center->displayMessage("Break soon.", "warning", false);
    MessageCustomWindow* window = controller->window();
    // By 1.6 s the fade-in is over and the window has its full alpha of 0.8.
    wait(1.6);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FLOAT_EQ(window->alphaValue(), 0.8f);
    wait(8.4);
    EXPECT_TRUE(window->isVisible());
    // The fade-out begins at 10 s and is over by 11.7 s.
    wait(1.7);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MessageCenterTest, AHeldMessageShownSoonAfterAnotherFadesWithTheEarlierTimer) {
    center->displayMessage("Break soon.", "warning", false);
    wait(4);
    center->displayMessage("Micro-break now.", "micro", 0, true, false);
    // Counted from the first message this is 11.7 s, yet the held one has been up for only 7.7 s:
    // showing it didn't cancel the earlier timer.
    wait(6 + 1.7);
    EXPECT_FALSE(controller->window()->isVisible());
    EXPECT_TRUE(center->isBusy()) << "busy stays until dismissed";
}

TEST_F(MessageCenterTest, MessagesAreSpokenOnlyWhenAskedWithTheVolumeCommand) {
    center->displayMessage("Break soon.", "warning", false);
    EXPECT_TRUE(spoken.empty()) << "speakMessages is absent";
    defaults->setBool("speakMessages", true);
    center->displayMessage("Take a rest.", "rest", false);
    // The volume goes in front of the text as a command, with six decimals.
    EXPECT_EQ(spoken, std::vector<std::string>{"[[volm 0.800000]]Take a rest."});
}

TEST(MessageBackgroundView, TheBoxIsCentredInTheMessageAreaAndGrowsWithTheText) {
    auto small = MessageBackgroundView::geometryFor("Hi");
    EXPECT_NEAR(small.box.center().x(), 300, 0.5);
    EXPECT_NEAR(small.box.center().y(), 250, 0.5);
    // The box is 60 wider than its text in all, whatever the text's width.
    EXPECT_NEAR(small.box.width() - small.text.width(), 60, 0.01);
    EXPECT_TRUE(small.box.contains(small.text));

    std::string tall;
    for (int i = 0; i < 60; ++i)
        tall += "A line of a long message\n";
    auto big = MessageBackgroundView::geometryFor(tall);
    // Centred at 250, the box starts above 0 once it is taller than 500.
    EXPECT_LT(big.box.top(), 0) << "a box taller than the area starts above it";
}

} // namespace
