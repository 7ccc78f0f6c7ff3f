#pragma once

#include <memory>
#include <vector>

class AnswerStep;
class AssistantController;
class Defaults;
class InitialStep;
class Window;

// The setup assistant's window: the background, the page area and the three
// buttons, and its chain of steps. The first step asks whether the user wants
// to prevent strain or recover from it; each branch then asks the questions
// whose answers the configuration builder reads. Lives for the whole run.
class AssistantInterface {
public:
    static std::unique_ptr<AssistantInterface> build(Defaults& defaults);
    ~AssistantInterface();

    AssistantController& controller() const { return *m_controller; }
    InitialStep& initialStep() const { return *m_initialStep; }
    Window& window() const { return *m_window; }
    // The pages after the first one, in chain order.
    const std::vector<AnswerStep*>& preventionSteps() const { return m_preventionChain; }
    const std::vector<AnswerStep*>& recoverySteps() const { return m_recoveryChain; }

private:
    explicit AssistantInterface(Defaults& defaults);
    void buildWindow();
    void buildSteps();
    AnswerStep* makeStep();
    void addWorkplacePage(std::vector<AnswerStep*>& chain);
    void addSoundPage(std::vector<AnswerStep*>& chain);
    void addInputDevicePage(std::vector<AnswerStep*>& chain);
    void chain(std::vector<AnswerStep*>& steps);

    Defaults& m_defaults;
    std::unique_ptr<AssistantController> m_controller;
    std::unique_ptr<InitialStep> m_initialStep;
    std::vector<std::unique_ptr<AnswerStep>> m_steps;
    std::vector<AnswerStep*> m_preventionChain;
    std::vector<AnswerStep*> m_recoveryChain;
    Window* m_window = nullptr;
};
