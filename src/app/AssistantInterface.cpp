/*
 * Assembles the setup assistant: controller first, then the window whose widgets become the
 * controller's outlets, then the steps with their questions. After the first page the steps form
 * two chains, prevention and recovery, which both lead back to that page. All steps after the
 * first are owned by m_steps, and the chains only point to them. The answers go straight into the
 * settings passed to build(), which must outlive the object.
 */
#include "app/AssistantInterface.h"

#include "app/AnswerStep.h"
#include "app/AssistantController.h"
#include "app/FancyBackgroundView.h"
#include "app/InitialStep.h"
#include "platform/qt/Window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

AssistantInterface::AssistantInterface(Defaults& defaults)
    : m_defaults(defaults) {}

AssistantInterface::~AssistantInterface() {
    // The steps first: each takes its page out of the window.
    m_steps.clear();
    m_initialStep.reset();
    // The controller goes before the window, so that its destructor can still remove its event
    // filter from a living window.
    m_controller.reset();
    delete m_window;
}

std::unique_ptr<AssistantInterface> AssistantInterface::build(Defaults& defaults) {
    // The constructor is private, which rules out make_unique here.
    std::unique_ptr<AssistantInterface> interface(new AssistantInterface(defaults));
    interface->m_controller = std::make_unique<AssistantController>();
    interface->buildWindow();
    interface->buildSteps();
    return interface;
}

void AssistantInterface::buildWindow() {
    m_window = new Window(Rect{0, 0, 600, 460}, Window::Style::Titled);
    m_window->setWindowTitle(QStringLiteral("Ostrel 5 Setup Assistant"));
    auto* background = new FancyBackgroundView;
    m_window->setContentView(background);

    auto* layout = new QVBoxLayout(background);
    auto* area = new QWidget;
    area->setAttribute(Qt::WA_TranslucentBackground);
    auto* areaLayout = new QVBoxLayout(area);
    // Each page brings margins of its own, so the area adds none. The area's layout is also what
    // the controller uses to put a page in and take it out.
    areaLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area, 1);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    auto* previous = new QPushButton(QStringLiteral("Go Back"));
    auto* next = new QPushButton(QStringLiteral("Continue"));
    // Return presses this button, so the pages can be confirmed from the keyboard.
    next->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(previous);
    buttons->addWidget(next);
    layout->addLayout(buttons);

    AssistantController* controller = m_controller.get();
    // These connections hold a plain pointer to the controller, which stays valid as long as this
    // object does.
    QObject::connect(cancel, &QPushButton::clicked, [controller] { controller->cancel(nullptr); });
    QObject::connect(previous, &QPushButton::clicked, [controller] { controller->previous(nullptr); });
    QObject::connect(next, &QPushButton::clicked, [controller] { controller->next(nullptr); });

    controller->window = m_window;
    controller->contentView = area;
    // The controller relabels this button and enables or disables the back button at each change
    // of page, so the text given above is only a start.
    controller->nextButton = next;
    controller->previousButton = previous;
}

AnswerStep* AssistantInterface::makeStep() {
    m_steps.push_back(std::make_unique<AnswerStep>(m_defaults));
    // The vector holds pointers, so the address returned here stays valid when later steps make it
    // grow.
    return m_steps.back().get();
}

// Links the steps both ways in list order. For steps A and B, A gets the first page as its
// previous step, then B gets A, and A gets B as its next step. The last one is given no next step.
void AssistantInterface::chain(std::vector<AnswerStep*>& steps) {
    BaseStep* previous = m_initialStep.get();
    for (AnswerStep* step : steps) {
        step->setPreviousStep(previous);
        // The first page is left out because it has two successors, one for each branch;
        // buildSteps() sets them.
        if (auto* before = dynamic_cast<AnswerStep*>(previous); before && previous != m_initialStep.get())
            before->setNextStep(step);
        previous = step;
    }
}

// Called once for each branch, as a step can have only one previous and one next step. Both copies
// use the same keys, so an answer given in one branch is shown in the other when its page is
// entered.
void AssistantInterface::addWorkplacePage(std::vector<AnswerStep*>& steps) {
    AnswerStep* step = makeStep();
    step->setHeading("Your workplace", "Breaks, pictures and sounds should suit the place where you work.");
    step->addChoice("suaWorkplaceCulture", "How would you describe the culture at your workplace?",
                    {{1, "Very formal: suits, strict dress code"},
                     {2, "Business-like"},
                     {3, "Relaxed but professional"},
                     {4, "Casual and playful"}});
    step->addChoice("suaEnvironment", "Where do you work most of the time?",
                    {{1, "In an open-plan office"},
                     {2, "In an office I share with colleagues"},
                     {3, "In an office of my own"},
                     {4, "At home"}});
    steps.push_back(step);
}

void AssistantInterface::addSoundPage(std::vector<AnswerStep*>& steps) {
    AnswerStep* step = makeStep();
    step->setHeading("Sounds", "Ostrel 5 can mark breaks, messages and your activity level with sounds.");
    // The numbers are what is stored in the setting. Changing one would give a new meaning to
    // answers already saved.
    step->addChoice("suaSoundPreferences", "Which sounds would you like to hear?",
                    {{1, "No sounds at all"},
                     {2, "Sounds for breaks, messages and when my activity gets too high"},
                     {3, "Sounds for breaks, messages and changes of my activity level"}});
    steps.push_back(step);
}

void AssistantInterface::addInputDevicePage(std::vector<AnswerStep*>& steps) {
    AnswerStep* step = makeStep();
    step->setHeading("Your input device",
                     "Some devices are held all the time, which changes how fast activity builds up.");
    step->addChoice("suaInputDevice", "What do you mostly work with besides the keyboard?",
                    {{1, "A mouse"}, {2, "A trackball"}, {3, "A touchpad"}, {4, "A pen tablet"}});
    steps.push_back(step);
}

// Creates the pages in the order in which they are shown. Prevention runs through habits, target,
// workplace, sounds, input device and priorities; recovery asks for its own target first and then
// goes the same way. The links are made only at the end, when both lists are complete.
void AssistantInterface::buildSteps() {
    m_initialStep = std::make_unique<InitialStep>(m_defaults);
    m_initialStep->setHeading(
        "Welcome to Ostrel 5",
        "A few questions help Ostrel 5 choose breaks that suit you. You can change every "
        "setting later in the preferences, or run this assistant again.");
    m_initialStep->addChoice(
        "suaPreventionOrRecovery", "Why do you use Ostrel 5?",
        {{1, "To prevent strain from keyboard and mouse work"}, {2, "To recover from a strain injury"}});

    AnswerStep* habit = makeStep();
    // An empty introduction adds no label, so the question follows the heading directly.
    habit->setHeading("Your working habits", "");
    // The numbers do not follow the order on the page: "About half an hour" comes first but is
    // stored as 4. New answers need a free number, whatever their place in the list.
    habit->addChoice("suaCurrentlyWorkingAtComputer",
                     "How long do you usually work at the computer without a break now?",
                     {{4, "About half an hour"},
                      {1, "About an hour"},
                      {2, "About two hours"},
                      {3, "Three hours or more"}});
    m_preventionChain.push_back(habit);

    AnswerStep* target = makeStep();
    target->setHeading(
        "Your target",
        "If your present spells are longer than the target, Ostrel 5 brings you there gradually.");
    target->addChoice("suaPersonalTarget", "Which rhythm would you like to reach?",
                      {{1, "A 5-minute break every 20 minutes"},
                       {2, "A 5-minute break every 30 minutes"},
                       {3, "A 10-minute break every 50 minutes"}});
    m_preventionChain.push_back(target);
    addWorkplacePage(m_preventionChain);
    addSoundPage(m_preventionChain);
    addInputDevicePage(m_preventionChain);

    AnswerStep* preventionPriority = makeStep();
    preventionPriority->setHeading("Your priorities", "");
    preventionPriority->addChoice("suaPreventionPriority", "What matters most to you?",
                                  {{1, "Good posture: regular breaks with stretches"},
                                   {2, "Staying focused: breaks that keep out of my way"},
                                   {3, "A balance of both"}});
    preventionPriority->addCheckBox("suaPreventionActivateMicrobreak",
                                    "Ask me for a short micro-break when my activity gets too high");
    m_preventionChain.push_back(preventionPriority);

    AnswerStep* recoveryTarget = makeStep();
    recoveryTarget->setHeading(
        "Your breaks", "While you recover, every break lasts 10 minutes. Your doctor or therapist can "
                       "tell you how long you may work in between.");
    // The stored values are answer numbers, not minutes: 2 stands for 20 minutes, 4 for 50.
    recoveryTarget->addChoice("suaRecoveryTarget", "How long would you like to work between two breaks?",
                              {{1, "10 minutes"}, {2, "20 minutes"}, {3, "30 minutes"}, {4, "50 minutes"}});
    m_recoveryChain.push_back(recoveryTarget);
    addWorkplacePage(m_recoveryChain);
    addSoundPage(m_recoveryChain);
    addInputDevicePage(m_recoveryChain);

    AnswerStep* recoveryPriority = makeStep();
    recoveryPriority->setHeading("Your priorities", "");
    // The same answers as in the prevention branch but under separate keys, so an answer here does
    // not overwrite the one given there.
    recoveryPriority->addChoice("suaRecoveryPriority", "What matters most to you?",
                                {{1, "Good posture: regular breaks with stretches"},
                                 {2, "Staying focused: breaks that keep out of my way"},
                                 {3, "A balance of both"}});
    recoveryPriority->addCheckBox("suaRecoveryActivateMicrobreak",
                                  "Ask me for a short micro-break when my activity gets too high");
    m_recoveryChain.push_back(recoveryPriority);

    chain(m_preventionChain);
    chain(m_recoveryChain);
    // front() needs a chain that is not empty, so each branch must keep at least one page.
    m_initialStep->setNextStep(m_preventionChain.front());
    m_initialStep->recoveryStep = m_recoveryChain.front();
    // Set last: run() refuses to start while the controller has no first step.
    m_controller->initialStep = m_initialStep.get();
}
