/*
 * Drives the setup assistant through its own window, buttons and pages, and checks the route
 * through the pages and the values they store. A test hands a script to runScripted, which the
 * controller calls once its run has started; the script clicks answers and moves on until it
 * finishes, cancels or closes the window. The first answer decides between the prevention and the
 * recovery chain of pages. Answers go straight into the Defaults object the fixture shares with
 * the assistant, and the tests read them there.
 */
#include "app/AnswerStep.h"
#include "app/AssistantController.h"
#include "app/AssistantInterface.h"
#include "app/FancyBackgroundView.h"
#include "app/InitialStep.h"
#include "engine/RegisteredDefaults.h"
#include "platform/core/Defaults.h"
#include "platform/qt/ModalGate.h"
#include "platform/qt/Window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a new settings file, with the registered defaults in place before the assistant
// is built on them.
class SetupAssistantTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time from sharing a
        // file.
        path = fs::temp_directory_path() / ("ostrel-assistant-" + std::to_string(::getpid()) + ".plist");
        fs::remove(path);
        defaults = std::make_unique<Defaults>(path.string());
        RegisteredDefaults::registerDefaults(*defaults, nullptr);
        assistant = AssistantInterface::build(*defaults);
    }
    // The assistant was built on a reference to the settings, so it goes first. The file is
    // removed last, when neither object is left to write it again.
    void TearDown() override {
        assistant.reset();
        defaults.reset();
        fs::remove(path);
    }

    AssistantController& controller() const { return assistant->controller(); }
    // Gives null if the current step is not an AnswerStep. The callers use the result without a
    // check, so they belong inside a run that shows such a page.
    AnswerStep* current() const { return dynamic_cast<AnswerStep*>(controller().currentStep()); }
    std::string nextTitle() const { return controller().nextButton->text().toStdString(); }
    bool backEnabled() const { return controller().previousButton->isEnabled(); }
    // Clicks the real button instead of writing the setting, so the page's own storing is tested
    // too. The button ids are the stored values. A failed ASSERT leaves just this helper, and the
    // script that called it goes on.
    void choose(const std::string& key, int value) const {
        QButtonGroup* group = current()->choiceGroup(key);
        ASSERT_NE(group, nullptr) << key;
        ASSERT_NE(group->button(value), nullptr) << key << " " << value;
        group->button(value)->click();
    }
    // The page on show is the step's page, alone in the page area.
    void expectPageShown() const {
        QWidget* page = controller().currentStep()->contentView();
        EXPECT_EQ(page->parentWidget(), controller().contentView);
        // The children of a widget include layouts and other objects that are not widgets, so the
        // cast picks out the pages. A count of 2 would mean that the former page was left in place
        // when the new one came.
        int pages = 0;
        for (QObject* child : controller().contentView->children())
            pages += qobject_cast<QWidget*>(child) ? 1 : 0;
        EXPECT_EQ(pages, 1);
    }
    // The script has to end the run by finishing, cancelling or closing, because nobody else is
    // there to click. It may capture the test's locals by reference, as it is called while run()
    // is still on the stack. The result tells a finished run from one that was broken off.
    bool runScripted(std::function<void()> script) {
        controller().onRunStarted = std::move(script);
        return controller().run();
    }

    fs::path path;
    std::unique_ptr<Defaults> defaults;
    std::unique_ptr<AssistantInterface> assistant;
};

TEST_F(SetupAssistantTest, EachBranchWalksItsPagesToFinishAndWritesTheAnswers) {
    struct Branch {
        int answer;
        const std::vector<AnswerStep*>& steps;
    };
    // Both branches use the same assistant, so the second pass also shows that a finished run can
    // be started over from the initial page.
    for (const Branch& branch :
         {Branch{1, assistant->preventionSteps()}, Branch{2, assistant->recoverySteps()}}) {
        SCOPED_TRACE(branch.answer);
        std::vector<BaseStep*> visited;
        const bool completed = runScripted([&] {
            EXPECT_EQ(controller().currentStep(), &assistant->initialStep());
            EXPECT_FALSE(backEnabled());
            EXPECT_EQ(nextTitle(), "Continue");
            EXPECT_TRUE(controller().window->isVisible());
            // The gate is closed while the assistant is up and must be open again after the run,
            // however it ended; the cancelling test checks this as well.
            EXPECT_FALSE(ModalGate::shared().isOpen());
            choose("suaPreventionOrRecovery", branch.answer);
            // The final page is tested for before moving, so `visited` gets the pages after the
            // initial one, the final page included. A chain of three pages would take three calls
            // here, and the call after the loop is the one that finishes.
            while (!controller().currentStep()->isFinalStep()) {
                controller().next(nullptr);
                visited.push_back(controller().currentStep());
                expectPageShown();
                EXPECT_TRUE(backEnabled());
                EXPECT_EQ(nextTitle(), controller().currentStep()->isFinalStep() ? "Finish" : "Continue");
            }
            EXPECT_EQ(nextTitle(), "Finish");
            controller().next(nullptr);
        });
        EXPECT_TRUE(completed);
        EXPECT_TRUE(controller().wasCompleted());
        EXPECT_FALSE(controller().window->isVisible());
        EXPECT_TRUE(ModalGate::shared().isOpen());
        // Comparing whole lists catches a page that is skipped, repeated or taken from the other
        // branch.
        EXPECT_EQ(visited, std::vector<BaseStep*>(branch.steps.begin(), branch.steps.end()));
        EXPECT_EQ(defaults->integer("suaPreventionOrRecovery"), branch.answer);
    }
}

TEST_F(SetupAssistantTest, ChangingTheFirstAnswerAfterGoingBackFollowsTheNewBranch) {
    runScripted([&] {
        // No answer is chosen before this step, so it relies on the registered first answer being
        // 1, which leads to prevention.
        controller().next(nullptr);
        EXPECT_EQ(controller().currentStep(), assistant->preventionSteps().front());
        choose("suaCurrentlyWorkingAtComputer", 3);
        controller().previous(nullptr);
        EXPECT_EQ(controller().currentStep(), &assistant->initialStep());
        EXPECT_FALSE(backEnabled());
        expectPageShown();
        choose("suaPreventionOrRecovery", 2);
        controller().next(nullptr);
        EXPECT_EQ(controller().currentStep(), assistant->recoverySteps().front());
        // Going back from the recovery page must lead to the page the user came from, although the
        // prevention chain was entered before.
        EXPECT_EQ(controller().currentStep()->previousStep(), &assistant->initialStep());
        choose("suaRecoveryTarget", 4);
        controller().cancel(nullptr);
    });
    // Answers are stored at the click and cancelling does not take them back, so both survive: the
    // one from the branch that was left and the one given just before the cancel.
    EXPECT_EQ(defaults->integer("suaCurrentlyWorkingAtComputer"), 3);
    EXPECT_EQ(defaults->integer("suaRecoveryTarget"), 4);

    // Any value other than 1 leads to recovery.
    defaults->setInteger("suaPreventionOrRecovery", 5);
    // The next step is worked out from the setting at the time of the call. Changing the stored
    // value is enough to change the route, with no click and no run.
    EXPECT_EQ(assistant->initialStep().nextStep(), assistant->recoverySteps().front());
    defaults->setInteger("suaPreventionOrRecovery", 1);
    EXPECT_EQ(assistant->initialStep().nextStep(), assistant->preventionSteps().front());
}

TEST_F(SetupAssistantTest, CancellingOrClosingTheWindowEndsTheRunUncompleted) {
    EXPECT_FALSE(runScripted([&] {
        controller().next(nullptr);
        controller().cancel(nullptr);
    }));
    EXPECT_FALSE(controller().window->isVisible());

    // The title bar's close button.
    EXPECT_FALSE(runScripted([&] { controller().window->close(); }));
    EXPECT_TRUE(ModalGate::shared().isOpen());

    // A new run starts again at the initial step.
    runScripted([&] {
        EXPECT_EQ(controller().currentStep(), &assistant->initialStep());
        controller().cancel(nullptr);
    });
}

TEST_F(SetupAssistantTest, PagesShowTheStoredAnswersAgain) {
    // These values are stored after SetUp has built the pages. The pages can show them only by
    // reading the settings again later, not just when they are made.
    defaults->setInteger("suaPersonalTarget", 3);
    defaults->setBool("suaPreventionActivateMicrobreak", true);
    runScripted([&] {
        while (!controller().currentStep()->isFinalStep()) {
            controller().next(nullptr);
            // Pages without this question give null and are passed over, so the check is made
            // where the question is asked.
            if (QButtonGroup* group = current()->choiceGroup("suaPersonalTarget")) {
                EXPECT_EQ(group->checkedId(), 3);
            }
        }
        // The loop has ended on the final page of the prevention chain, which holds the
        // micro-break switch.
        QCheckBox* microBreaks = current()->checkBox("suaPreventionActivateMicrobreak");
        ASSERT_NE(microBreaks, nullptr);
        EXPECT_TRUE(microBreaks->isChecked());
        // The box was checked from the stored true, so one click turns it off, and the cancel that
        // follows must not bring the old value back.
        microBreaks->click();
        controller().cancel(nullptr);
    });
    EXPECT_FALSE(defaults->boolean("suaPreventionActivateMicrobreak"));
}

// The assistant is built at every start; its background image is decoded only
// once the window is drawn, so a program that never shows it never holds it.
TEST_F(SetupAssistantTest, BackgroundIsTheBundleImageDecodedWhenFirstDrawn) {
    auto* background = dynamic_cast<FancyBackgroundView*>(controller().window->contentView());
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(background->isImageDecoded()) << "built, not shown";

    // grab() renders the widget into a pixmap without showing it, which is enough to set off the
    // first drawing. It needs a size beforehand, and the plain widget below gets the same one so
    // that the two pictures can be compared.
    background->resize(100, 68);
    const QImage drawn = background->grab().toImage();
    EXPECT_TRUE(background->isImageDecoded());
    EXPECT_TRUE(background->hasImage());
    QWidget plain;
    plain.resize(100, 68);
    // Both pictures are brought to one format, so that a difference lies in the pixels and not in
    // the way they are stored.
    EXPECT_NE(drawn, plain.grab().toImage().convertToFormat(drawn.format()))
        << "the image is drawn over the background";
}

// Each answer as the page offers it, and the value the configuration builder
// reads for it: an answer under the wrong title stores the wrong value.
TEST_F(SetupAssistantTest, EachAnswerStoresTheValueItsTitleMeans) {
    struct Row {
        const char* question;
        const char* answer;
        const char* key;
        int value;
    };
    // The rows are matched to pages by key and to buttons by title, so their order does not
    // matter. The title has to agree letter for letter with the button's text.
    const Row rows[] = {
        {"Why do you use Ostrel 5?", "To prevent strain from keyboard and mouse work",
         "suaPreventionOrRecovery", 1},
        {"Why do you use Ostrel 5?", "To recover from a strain injury", "suaPreventionOrRecovery", 2},
        // Present working span: 1 is 60 minutes, 2 is 120, 3 is 180, 4 is 30.
        {"How long do you usually work at the computer without a break now?", "About half an hour",
         "suaCurrentlyWorkingAtComputer", 4},
        {"How long do you usually work at the computer without a break now?", "About an hour",
         "suaCurrentlyWorkingAtComputer", 1},
        {"How long do you usually work at the computer without a break now?", "About two hours",
         "suaCurrentlyWorkingAtComputer", 2},
        {"How long do you usually work at the computer without a break now?", "Three hours or more",
         "suaCurrentlyWorkingAtComputer", 3},
        // Targets: 20 and 5, 30 and 5, 50 and 10 minutes.
        {"Which rhythm would you like to reach?", "A 5-minute break every 20 minutes", "suaPersonalTarget",
         1},
        {"Which rhythm would you like to reach?", "A 5-minute break every 30 minutes", "suaPersonalTarget",
         2},
        {"Which rhythm would you like to reach?", "A 10-minute break every 50 minutes", "suaPersonalTarget",
         3},
        {"How long would you like to work between two breaks?", "10 minutes", "suaRecoveryTarget", 1},
        {"How long would you like to work between two breaks?", "20 minutes", "suaRecoveryTarget", 2},
        {"How long would you like to work between two breaks?", "30 minutes", "suaRecoveryTarget", 3},
        {"How long would you like to work between two breaks?", "50 minutes", "suaRecoveryTarget", 4},
        // Formality: 5, 3, 3 and -3 points.
        {"How would you describe the culture at your workplace?", "Very formal: suits, strict dress code",
         "suaWorkplaceCulture", 1},
        {"How would you describe the culture at your workplace?", "Business-like", "suaWorkplaceCulture", 2},
        {"How would you describe the culture at your workplace?", "Relaxed but professional",
         "suaWorkplaceCulture", 3},
        {"How would you describe the culture at your workplace?", "Casual and playful", "suaWorkplaceCulture",
         4},
        // Formality: 5, 4, 2 and 0 points.
        {"Where do you work most of the time?", "In an open-plan office", "suaEnvironment", 1},
        {"Where do you work most of the time?", "In an office I share with colleagues", "suaEnvironment", 2},
        {"Where do you work most of the time?", "In an office of my own", "suaEnvironment", 3},
        {"Where do you work most of the time?", "At home", "suaEnvironment", 4},
        // 1 no sounds; 2 the break, message and danger sounds; 3 all of them.
        {"Which sounds would you like to hear?", "No sounds at all", "suaSoundPreferences", 1},
        {"Which sounds would you like to hear?",
         "Sounds for breaks, messages and when my activity gets too high", "suaSoundPreferences", 2},
        {"Which sounds would you like to hear?",
         "Sounds for breaks, messages and changes of my activity level", "suaSoundPreferences", 3},
        // 4 is a tablet.
        {"What do you mostly work with besides the keyboard?", "A mouse", "suaInputDevice", 1},
        {"What do you mostly work with besides the keyboard?", "A trackball", "suaInputDevice", 2},
        {"What do you mostly work with besides the keyboard?", "A touchpad", "suaInputDevice", 3},
        {"What do you mostly work with besides the keyboard?", "A pen tablet", "suaInputDevice", 4},
        // 1 posture (long clock delays, stretches), 2 the shortest delays, 3 between.
        {"What matters most to you?", "Good posture: regular breaks with stretches", "suaPreventionPriority",
         1},
        {"What matters most to you?", "Staying focused: breaks that keep out of my way",
         "suaPreventionPriority", 2},
        {"What matters most to you?", "A balance of both", "suaPreventionPriority", 3},
        {"What matters most to you?", "Good posture: regular breaks with stretches", "suaRecoveryPriority",
         1},
        {"What matters most to you?", "Staying focused: breaks that keep out of my way",
         "suaRecoveryPriority", 2},
        {"What matters most to you?", "A balance of both", "suaRecoveryPriority", 3},
    };
    // Collects the initial page and both chains, so that the pages can be searched without walking
    // through them in a run.
    std::vector<AnswerStep*> steps = {&assistant->initialStep()};
    for (const auto* chain : {&assistant->preventionSteps(), &assistant->recoverySteps()})
        steps.insert(steps.end(), chain->begin(), chain->end());
    // Looks for a label with exactly this text anywhere below the page, however deeply the layout
    // nests it.
    auto asks = [](AnswerStep* step, const char* question) {
        for (QLabel* label : step->contentView()->findChildren<QLabel*>())
            if (label->text() == QString::fromUtf8(question))
                return true;
        return false;
    };

    // The size of a group is assigned, not added up, so a key found for several rows or on several
    // pages still counts its answers once.
    std::map<std::string, int> answersOffered;
    for (AnswerStep* step : steps)
        for (const Row& row : rows)
            if (QButtonGroup* group = step->choiceGroup(row.key))
                answersOffered[row.key] = int(group->buttons().size());
    // Counts rows per key, so "suaPersonalTarget" with its three rows needs a group of three
    // buttons. A fourth button without a row makes the maps differ, and so does a key that no page
    // offers.
    std::map<std::string, int> answersListed;
    for (const Row& row : rows)
        ++answersListed[row.key];
    EXPECT_EQ(answersListed, answersOffered) << "an answer of a page is missing from the table";

    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + ": " + row.answer);
        int pages = 0;
        // A question may stand on more than one page. The search goes on after the first hit, so
        // that the answer is clicked and checked wherever it is offered.
        for (AnswerStep* step : steps) {
            QButtonGroup* group = step->choiceGroup(row.key);
            if (!group)
                continue;
            ++pages;
            EXPECT_TRUE(asks(step, row.question)) << "the question is not on the page of its answers";
            QAbstractButton* answer = nullptr;
            for (QAbstractButton* button : group->buttons())
                if (button->text() == QString::fromUtf8(row.answer))
                    answer = button;
            ASSERT_NE(answer, nullptr) << "not offered";
            // No row expects 0, so the value read after the click cannot be one left by an earlier
            // row or page.
            defaults->setInteger(row.key, 0);
            answer->click();
            EXPECT_EQ(defaults->integer(row.key), row.value);
        }
        EXPECT_GE(pages, 1);
    }

    // The micro-break switches, one per branch.
    const std::pair<const char*, const char*> switches[] = {
        {"suaPreventionActivateMicrobreak", "Ask me for a short micro-break when my activity gets too high"},
        {"suaRecoveryActivateMicrobreak", "Ask me for a short micro-break when my activity gets too high"},
    };
    // The two switches have the same title and differ by key alone, so they are looked up by key;
    // mixing them up would store the answer for the wrong branch.
    for (const auto& [key, title] : switches) {
        SCOPED_TRACE(key);
        QCheckBox* box = nullptr;
        for (AnswerStep* step : steps)
            if (QCheckBox* found = step->checkBox(key))
                box = found;
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text().toStdString(), title);
        // Stored as false first, so that the true read below must come from the click.
        defaults->setBool(key, false);
        box->click();
        EXPECT_TRUE(defaults->boolean(key));
    }
}

} // namespace
