#include "platform/qt/Window.h"

#include "platform/qt/Screen.h"
#include "platform/x11/EwmhStacking.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

std::vector<Window*>& registry() {
    static std::vector<Window*> windows;
    return windows;
}

QColor toQColor(const Color& c) {
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

} // namespace

Window::Window(const Rect& contentRect, Style style)
    : QWidget(nullptr)
    , m_style(style) {
    registry().push_back(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlags(flagsForState());
    m_contentView = new QWidget(this);
    m_contentView->setAttribute(Qt::WA_TranslucentBackground);
    if (!contentRect.isEmpty())
        setFrame(contentRect, false);
}

Window::~Window() {
    auto& windows = registry();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

const std::vector<Window*>& Window::allWindows() {
    return registry();
}

Qt::WindowFlags Window::flagsForState() const {
    Qt::WindowFlags flags = Qt::Window;
    if (m_style == Style::Borderless)
        flags |= Qt::FramelessWindowHint;
    if (m_level > WindowLevel::normal)
        flags |= Qt::WindowStaysOnTopHint;
    if (m_level >= WindowLevel::status && m_style == Style::Borderless) {
        // Status-level windows sit above panels and take no part in window
        // cycling: the window manager leaves them alone.
        flags |= Qt::X11BypassWindowManagerHint | Qt::Tool;
    } else if (m_level > WindowLevel::normal) {
        flags |= Qt::Tool;
    }
    if (!m_hasShadow)
        flags |= Qt::NoDropShadowWindowHint;
    if (m_ignoresMouseEvents)
        flags |= Qt::WindowTransparentForInput;
    return flags;
}

void Window::applyFlags() {
    const Qt::WindowFlags flags = flagsForState();
    if (flags == windowFlags())
        return;
    const bool bypassChanged = (flags ^ windowFlags()) & Qt::X11BypassWindowManagerHint;
    if (!windowHandle() || bypassChanged) {
        // Whether the window manager handles the window is decided when the
        // native window is made: re-create it, and show it again if it was up.
        const bool visible = isVisible();
        const QRect geometry = this->geometry();
        setWindowFlags(flags);
        setGeometry(geometry);
        if (visible)
            show();
        return;
    }
    overrideWindowFlags(flags);
    windowHandle()->setFlags(flags);
}

void Window::applyNativeHints() {
    if (!windowHandle())
        return;
    const uint32_t id = windowNumber();
    if (m_joinAllSpaces)
        EwmhStacking::setOnAllDesktops(id, true);
}

void Window::orderFront(Object*) {
    show();
    raise();
}

void Window::orderFrontRegardless() {
    show();
    raise();
}

void Window::orderOut(Object*) {
    if (!isVisible())
        return;
    hide();
    if (onOrderedOut)
        onOrderedOut();
}

void Window::orderBack(Object*) {
    show();
    lower();
}

void Window::makeKeyWindow() {
    activateWindow();
}

void Window::makeKeyAndOrderFront(Object* sender) {
    orderFront(sender);
    makeKeyWindow();
}

void Window::orderRelativeTo(Window* other, bool below) {
    if (!other || other == this)
        return;
    show();
    if (other->windowNumber() && windowNumber())
        EwmhStacking::restack(windowNumber(), other->windowNumber(), below);
}

void Window::setAlphaValue(double alpha) {
    m_alphaValue = std::clamp(alpha, 0.0, 1.0);
    setWindowOpacity(m_alphaValue);
}

void Window::setLevel(int level) {
    if (level == m_level)
        return;
    m_level = level;
    applyFlags();
}

void Window::setIgnoresMouseEvents(bool ignores) {
    if (ignores == m_ignoresMouseEvents)
        return;
    m_ignoresMouseEvents = ignores;
    setAttribute(Qt::WA_TransparentForMouseEvents, ignores);
    applyFlags();
}

void Window::setBackgroundColor(const Color& color) {
    m_backgroundColor = color;
    update();
}

void Window::setOpaque(bool opaque) {
    m_opaque = opaque;
    setAttribute(Qt::WA_TranslucentBackground, !opaque);
    update();
}

void Window::setCanJoinAllSpaces(bool join) {
    m_joinAllSpaces = join;
    applyNativeHints();
}

Rect Window::frame() const {
    return Screen::fromQt(geometry());
}

void Window::setFrame(const Rect& frame, bool display) {
    setGeometry(Screen::toQt(frame));
    if (display)
        update();
}

void Window::setFrameTopLeftPoint(const Point& topLeft) {
    Rect f = frame();
    f.x = topLeft.x;
    f.y = topLeft.y - f.height;
    setFrame(f, false);
}

QRect Window::centeredGeometry(const QSize& size) {
    QRect g(QPoint(), size);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return g;
    const QRect available = screen->availableGeometry();
    g.moveCenter(available.center());
    // Slightly above the middle, as a centred window is expected to sit.
    g.moveTop(available.top() + (available.height() - g.height()) / 3);
    return g;
}

void Window::center() {
    if (!QGuiApplication::primaryScreen())
        return;
    setGeometry(centeredGeometry(size()));
}

void Window::setContentView(QWidget* view) {
    if (view == m_contentView)
        return;
    if (m_contentView)
        m_contentView->deleteLater();
    m_contentView = view;
    if (view) {
        view->setParent(this);
        view->setGeometry(rect());
        view->show();
    }
}

uint32_t Window::windowNumber() const {
    return windowHandle() ? static_cast<uint32_t>(winId()) : 0;
}

void Window::paintEvent(QPaintEvent*) {
    if (m_backgroundColor.alpha <= 0)
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), toQColor(m_backgroundColor));
}

void Window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_contentView)
        m_contentView->setGeometry(rect());
}

void Window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setWindowOpacity(m_alphaValue);
    applyNativeHints();
}

void Window::mousePressEvent(QMouseEvent* event) {
    if (m_movableByBackground && event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = event->globalPosition().toPoint() - pos();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void Window::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void Window::mouseReleaseEvent(QMouseEvent* event) {
    if (m_dragging && event->button() == Qt::LeftButton) {
        m_dragging = false;
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
