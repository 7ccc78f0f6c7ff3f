/*
 * Drives the assistant in a nested event loop: run() shows the first step and blocks until
 * stopModal() ends the loop. The buttons' actions change the current step, or close the window to
 * end the run. m_loop is set only while a run is under way, and m_wasCompleted carries the result
 * out of the loop. The window, views and steps are plain pointers set from outside and must stay
 * valid during a run.
 */
#include "app/AssistantController.h"

#include "app/BaseStep.h"
#include "platform/core/Localization.h"
#include "platform/qt/ModalGate.h"
#include "platform/qt/Window.h"

#include <QAbstractButton>
#include <QEvent>
#include <QEventLoop>
#include <QLayout>
#include <QTimer>

AssistantController::AssistantController() {
    addCommand(Selector("next:"), [this](Object* sender) { next(sender); });
    addCommand(Selector("previous:"), [this](Object* sender) { previous(sender); });
    addCommand(Selector("cancel:"), [this](Object* sender) { cancel(sender); });
}

AssistantController::~AssistantController() {
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
}

bool AssistantController::run() {
    // Refuses a second run while one is going on, since events delivered by the nested loop could
    // call this again.
    if (!window || !initialStep || m_loop)
        return false;
    m_wasCompleted = false;
    m_currentStep = initialStep;
    m_currentStep->activate();
    activateView();

    // The filter is installed once per window, not once per run; it is how a close by the title
    // bar is noticed.
    if (m_watchedWindow != window) {
        window->installEventFilter(this);
        m_watchedWindow = window;
    }
    window->setWindowModality(Qt::ApplicationModal);
    window->center();
    window->makeKeyAndOrderFront(this);

    // Lasts until run() returns, so it covers the whole nested loop.
    ModalGate::Scope modal;
    QEventLoop loop;
    m_loop = &loop;
    if (onRunStarted)
        QTimer::singleShot(0, &loop, [this] {
            if (onRunStarted)
                onRunStarted();
        });
    loop.exec();
    // The loop also ends when the application quits: the run ends as a
    // cancellation, its window closed.
    if (m_loop == &loop) {
        // stopModal() clears m_loop, so finding it still set means that nothing here ended the
        // run. It is cleared before the close, whose event would otherwise lead to stopModal().
        m_loop = nullptr;
        if (window && window->isVisible())
            window->close();
    }
    return m_wasCompleted;
}

void AssistantController::activateView() {
    if (contentView) {
        QLayout* layout = contentView->layout();
        const QObjectList children = contentView->children();
        for (QObject* child : children) {
            auto* page = qobject_cast<QWidget*>(child);
            if (!page || page->isWindow())
                continue;
            // The area shows one page at a time: the first one goes.
            if (layout)
                layout->removeWidget(page);
            page->hide();
            // Taking the page out of the area keeps it from being deleted with the window; it can
            // be shown again when the user returns to its step.
            page->setParent(nullptr);
            break;
        }
        if (QWidget* page = m_currentStep ? m_currentStep->contentView() : nullptr) {
            page->setParent(contentView);
            if (layout)
                layout->addWidget(page);
            else
                page->setGeometry(contentView->rect());
            // A change of parent hides a widget, so the page has to be shown explicitly.
            page->show();
        }
    }
    if (previousButton)
        previousButton->setEnabled(m_currentStep && !m_currentStep->isInitialStep());
    if (nextButton) {
        const bool final = m_currentStep && m_currentStep->isFinalStep();
        nextButton->setText(QString::fromStdString(final
                                                       ? localizedString("buttons", "Finish", "Finish")
                                                       : localizedString("buttons", "Continue", "Continue")));
    }
}

void AssistantController::next(Object*) {
    if (!m_currentStep)
        return;
    if (!m_currentStep->isFinalStep()) {
        // Looked up before the current step is deactivated: without a following step the assistant
        // stays where it is.
        BaseStep* following = m_currentStep->nextStep();
        if (!following)
            return;
        m_currentStep->deactivate();
        m_currentStep = following;
        m_currentStep->activate();
        activateView();
        return;
    }
    // Set before the close, because the close event already ends the run through eventFilter().
    // The stopModal() below then finds no loop; it matters when there is no window to close.
    m_wasCompleted = true;
    if (window)
        window->close();
    stopModal();
}

void AssistantController::previous(Object*) {
    if (!m_currentStep || !m_currentStep->previousStep())
        return;
    m_currentStep->deactivate();
    m_currentStep = m_currentStep->previousStep();
    m_currentStep->activate();
    activateView();
}

void AssistantController::cancel(Object*) {
    if (window)
        window->close();
    // m_wasCompleted is still false from the start of the run, so run() reports a cancellation.
    stopModal();
}

void AssistantController::stopModal() {
    if (!m_loop)
        return;
    m_loop->quit();
    m_loop = nullptr;
}

bool AssistantController::eventFilter(QObject* watched, QEvent* event) {
    // Closing the window in any other way ends the run as a cancellation.
    if (watched == window && event->type() == QEvent::Close)
        stopModal();
    return QObject::eventFilter(watched, event);
}
