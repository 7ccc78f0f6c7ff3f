#pragma once

#include "platform/core/Responder.h"

#include <QObject>
#include <QPointer>
#include <functional>

class BaseStep;
class QAbstractButton;
class QEventLoop;
class QWidget;
class Window;

// Runs the setup assistant: a modal window that shows one step's page at a
// time, with a back button and a "Continue"/"Finish" button. Each run starts
// again at the initial step; the answers stay in the settings.
class AssistantController : public Responder, public QObject {
public:
    AssistantController();
    ~AssistantController() override;

    // Runs the window modally until the last step is finished (true) or the
    // run is cancelled (false), also by closing the window or by a quit of
    // the application.
    bool run();

    // Shows the current step's page and labels the buttons.
    void activateView();

    // The buttons' actions ("next:", "previous:", "cancel:").
    void next(Object* sender);
    void previous(Object* sender);
    void cancel(Object* sender);

    BaseStep* currentStep() const { return m_currentStep; }
    bool wasCompleted() const { return m_wasCompleted; }
    bool isRunning() const { return m_loop != nullptr; }

    // Called once the window is on screen in a run (tests answer from here).
    std::function<void()> onRunStarted;

    // Outlets.
    Window* window = nullptr;
    QWidget* contentView = nullptr;
    BaseStep* initialStep = nullptr;
    QAbstractButton* nextButton = nullptr;
    QAbstractButton* previousButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stopModal();

    BaseStep* m_currentStep = nullptr;
    bool m_wasCompleted = false;
    QEventLoop* m_loop = nullptr;
    QPointer<QWidget> m_watchedWindow;
};
