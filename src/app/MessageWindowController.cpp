#include "app/MessageWindowController.h"

#include "app/MessageBackgroundView.h"
#include "app/MessageCustomWindow.h"

MessageWindowController::MessageWindowController(Defaults* defaults, TimerScheduler* scheduler) {
    m_window = CustomWindow::create<MessageCustomWindow>(Rect{0, 0, 600, 500}, defaults, scheduler);
    m_window->setWindowTitle(QStringLiteral("Message"));
    m_view = new MessageBackgroundView;
    m_view->controller = this;
    m_window->setContentView(m_view);
    windowDidLoad();
}

MessageWindowController::~MessageWindowController() {
    delete m_window;
}

void MessageWindowController::windowDidLoad() {
    m_window->center();
}

void MessageWindowController::showMessage(const std::string& text) {
    m_message = text;
    m_view->updateMessageText();
    m_window->center();
    m_window->update();
    m_window->fadeInFromNothing();
}

void MessageWindowController::fadeOutAfterDelay() {
    m_window->fadeOutAfter(10.0);
}

void MessageWindowController::fadeOutNow() {
    m_window->fadeOut();
}
