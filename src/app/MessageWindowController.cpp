#include "app/MessageWindowController.h"

#include "app/MessageBackgroundView.h"
#include "app/MessageCustomWindow.h"

#include <QRegion>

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
    // Without a compositing manager see-through parts would show black: the
    // window's shape is the message box.
    const QRect box = MessageBackgroundView::geometryFor(text).box.toAlignedRect();
    m_window->setMask(QRegion(box, QRegion::Rectangle));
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
