/*
 * Owns the message window and refits it to each new text. The text is kept here and read back by
 * the view when it paints, while the caller picks the delayed or the immediate fade-out after
 * showing.
 */
#include "app/MessageWindowController.h"

#include "app/MessageBackgroundView.h"
#include "app/MessageCustomWindow.h"

#include <QPainterPath>
#include <QRegion>

MessageWindowController::MessageWindowController(Defaults* defaults, TimerScheduler* scheduler) {
    m_window = CustomWindow::create<MessageCustomWindow>(
        Rect{0, 0, MessageBackgroundView::areaSize.width(), MessageBackgroundView::areaSize.height()},
        defaults, scheduler);
    m_window->setWindowTitle(QStringLiteral("Message"));
    m_view = new MessageBackgroundView;
    // The view paints nothing until it has this link.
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

void MessageWindowController::fitWindowToTheBox() {
    const QRectF box = MessageBackgroundView::geometryFor(m_message).box;
    // Rounds outwards to whole pixels, so a fractional box edge still lies inside the window.
    const QRect pixels = box.toAlignedRect();
    const QRect area = Window::centeredGeometry(MessageBackgroundView::areaSize.toSize());
    m_view->setAreaOrigin(pixels.topLeft());
    // With the area at (660, 290) on the screen and the box at (170, 199) within it, the window
    // goes to (830, 489).
    m_window->setGeometry(pixels.translated(area.topLeft()));
    // Where no compositing manager blends the see-through corners, they would
    // show black: the window's shape is the rounded box.
    QPainterPath outline;
    outline.addRoundedRect(box.translated(-pixels.topLeft()), MessageBackgroundView::cornerRadius,
                           MessageBackgroundView::cornerRadius);
    m_window->setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void MessageWindowController::showMessage(const std::string& text) {
    // Stored first, because both the fitting and the painting read it.
    m_message = text;
    m_view->updateMessageText();
    fitWindowToTheBox();
    m_window->update();
    m_window->fadeInFromNothing();
}

void MessageWindowController::fadeOutAfterDelay() {
    m_window->fadeOutAfter(10.0);
}

void MessageWindowController::fadeOutNow() {
    m_window->fadeOut();
}
