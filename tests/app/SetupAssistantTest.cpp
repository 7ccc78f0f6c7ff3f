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
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class SetupAssistantTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = fs::temp_directory_path() / ("ostrel-assistant-" + std::to_string(::getpid()) + ".plist");
        fs::remove(path);
        defaults = std::make_unique<Defaults>(path.string());
        RegisteredDefaults::registerDefaults(*defaults, nullptr);
        assistant = AssistantInterface::build(*defaults);
    }
    void TearDown() override {
        assistant.reset();
        defaults.reset();
        fs::remove(path);
    }

    AssistantController& controller() const { return assistant->controller(); }
    AnswerStep* current() const { return dynamic_cast<AnswerStep*>(controller().currentStep()); }
    std::string nextTitle() const { return controller().nextButton->text().toStdString(); }
    bool backEnabled() const { return controller().previousButton->isEnabled(); }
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
        int pages = 0;
        for (QObject* child : controller().contentView->children())
            pages += qobject_cast<QWidget*>(child) ? 1 : 0;
        EXPECT_EQ(pages, 1);
    }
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
    for (const Branch& branch :
         {Branch{1, assistant->preventionSteps()}, Branch{2, assistant->recoverySteps()}}) {
        SCOPED_TRACE(branch.answer);
        std::vector<BaseStep*> visited;
        const bool completed = runScripted([&] {
            EXPECT_EQ(controller().currentStep(), &assistant->initialStep());
            EXPECT_FALSE(backEnabled());
            EXPECT_EQ(nextTitle(), "Continue");
            EXPECT_TRUE(controller().window->isVisible());
            EXPECT_FALSE(ModalGate::shared().isOpen());
            choose("suaPreventionOrRecovery", branch.answer);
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
        EXPECT_EQ(visited, std::vector<BaseStep*>(branch.steps.begin(), branch.steps.end()));
        EXPECT_EQ(defaults->integer("suaPreventionOrRecovery"), branch.answer);
    }
}

TEST_F(SetupAssistantTest, ChangingTheFirstAnswerAfterGoingBackFollowsTheNewBranch) {
    runScripted([&] {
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
        EXPECT_EQ(controller().currentStep()->previousStep(), &assistant->initialStep());
        choose("suaRecoveryTarget", 4);
        controller().cancel(nullptr);
    });
    EXPECT_EQ(defaults->integer("suaCurrentlyWorkingAtComputer"), 3);
    EXPECT_EQ(defaults->integer("suaRecoveryTarget"), 4);

    // Any value other than 1 leads to recovery.
    defaults->setInteger("suaPreventionOrRecovery", 5);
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
    defaults->setInteger("suaPersonalTarget", 3);
    defaults->setBool("suaPreventionActivateMicrobreak", true);
    runScripted([&] {
        while (!controller().currentStep()->isFinalStep()) {
            controller().next(nullptr);
            if (QButtonGroup* group = current()->choiceGroup("suaPersonalTarget")) {
                EXPECT_EQ(group->checkedId(), 3);
            }
        }
        QCheckBox* microBreaks = current()->checkBox("suaPreventionActivateMicrobreak");
        ASSERT_NE(microBreaks, nullptr);
        EXPECT_TRUE(microBreaks->isChecked());
        microBreaks->click();
        controller().cancel(nullptr);
    });
    EXPECT_FALSE(defaults->boolean("suaPreventionActivateMicrobreak"));
}

TEST_F(SetupAssistantTest, BackgroundIsTheBundleImage) {
    auto* background = dynamic_cast<FancyBackgroundView*>(controller().window->contentView());
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->hasImage());
}

} // namespace
