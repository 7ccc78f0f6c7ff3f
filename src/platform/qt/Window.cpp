#include "platform/qt/Window.h"
#include "platform/qt/ColorConversion.h"

#include "platform/qt/Screen.h"
#include "platform/x11/EwmhStacking.h"
#include "platform/x11/QtXcbConnection.h"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

std::vector<Window*>& registry() {
    static std::vector<Window*> windows;
    return windows;
}
} // namespace

Window::Window(const Rect& contentRect, Style style)
    : QWidget(nullptr)
    , m_style(style) {
    registry().push_back(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlags(flagsForState());
    applyTranslucency();
    m_fadeLayer = new QWidget(this);
    m_contentView = new QWidget(m_fadeLayer);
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
    if (m_fullScreen) {
        // The full-screen state is the window manager's to give, and a full-screen
        // window covers the panels by itself. Utility windows may not be made
        // full screen by some managers, so it stays an ordinary window type.
    } else if (m_level >= WindowLevel::status && m_style == Style::Borderless) {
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
    if (m_fullScreen)
        EwmhStacking::setSkipTaskbarAndPager(id, true);
}

bool Window::platformHasWindowOpacity() {
    // Qt's X11 windows take an opacity (shown where a compositing manager runs).
    // The Wayland protocol has no window opacity: Qt's Wayland platform, like the
    // offscreen one, only warns when asked for one.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool Window::platformBypassesWindowManager() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool Window::paintsOpacity() const {
    return m_style == Style::Borderless && !platformHasWindowOpacity();
}

void Window::applyTranslucency() {
    // A window that paints its opacity needs a surface with an alpha channel
    // from the start: the surface's format is fixed when it is made.
    setAttribute(Qt::WA_TranslucentBackground, !m_opaque || paintsOpacity());
}

void Window::applyOpacity() {
    if (!paintsOpacity()) {
        // A fade steps from a timer: each step goes to the server as it is taken.
        setWindowOpacity(m_alphaValue);
        QtXcbConnection::flush();
        return;
    }
    // The content is drawn through an opacity effect while the window is see-through
    // at all; at full opacity it is drawn directly, as in any other window.
    if (m_alphaValue < 1.0) {
        if (!m_fadeEffect) {
            m_fadeEffect = new QGraphicsOpacityEffect(m_fadeLayer);
            m_fadeLayer->setGraphicsEffect(m_fadeEffect);
        }
        m_fadeEffect->setOpacity(m_alphaValue);
    } else if (m_fadeEffect) {
        m_fadeLayer->setGraphicsEffect(nullptr);
        m_fadeEffect = nullptr;
    }
    update();
}

void Window::orderFront(Object*) {
    show();
    raise();
    QtXcbConnection::flush();
}

void Window::orderFrontRegardless() {
    orderFront();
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
    QtXcbConnection::flush();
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
    if (!other->windowNumber() || !windowNumber() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const auto unmanaged = [](const Window* window) {
        return bool(window->windowFlags() & Qt::X11BypassWindowManagerHint);
    };
    if (unmanaged(this)) {
        raise();
        if (below)
            other->raise();
        QtXcbConnection::flush();
        return;
    }
    // The window manager stacks only the windows it manages, and only once it
    // has taken them over: the request waits until it has. Next to a window it
    // does not manage (a status-level one, which sits over every managed
    // window) it is asked for the front of the layer instead, and for "below"
    // the other one is put back over it; some managers fail outright when asked
    // to stack next to a window they do not manage.
    QPointer<Window> sibling(other);
    const bool siblingUnmanaged = unmanaged(other);
    whenManagedByWindowManager([this, sibling, siblingUnmanaged, below] {
        if (!sibling)
            return;
        if (!siblingUnmanaged) {
            if (EwmhStacking::isManaged(sibling->windowNumber()))
                EwmhStacking::restack(windowNumber(), sibling->windowNumber(), below);
            return;
        }
        EwmhStacking::restack(windowNumber(), 0, false);
        if (below)
            sibling->raise();
    });
}

void Window::whenManagedByWindowManager(std::function<void()> work, int attemptsLeft) {
    const QWindow* handle = windowHandle();
    if (handle && handle->isExposed() && EwmhStacking::isManaged(windowNumber())) {
        work();
        return;
    }
    if (attemptsLeft <= 0)
        return;
    QTimer::singleShot(25, this, [this, work = std::move(work), attemptsLeft]() mutable {
        whenManagedByWindowManager(std::move(work), attemptsLeft - 1);
    });
}

void Window::setAlphaValue(double alpha) {
    m_alphaValue = std::clamp(alpha, 0.0, 1.0);
    applyOpacity();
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
    applyTranslucency();
    update();
}

void Window::setCanJoinAllSpaces(bool join) {
    m_joinAllSpaces = join;
    applyNativeHints();
}

void Window::setFullScreen(const Screen& screen) {
    const bool fullScreen = screen.isValid();
    if (fullScreen) {
        // The output the request names is the window's screen: set it first.
        setScreen(screen.qscreen());
        setGeometry(screen.qscreen()->geometry());
    }
    if (fullScreen != m_fullScreen) {
        m_fullScreen = fullScreen;
        applyFlags();
    }
    if (fullScreen)
        setWindowState(windowState() | Qt::WindowFullScreen);
    else
        setWindowState(windowState() & ~Qt::WindowFullScreen);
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
        view->setParent(m_fadeLayer);
        view->setGeometry(rect());
        view->show();
    }
}

uint32_t Window::windowNumber() const {
    // The native window's own id: a change of level re-creates the native
    // window, and the widget's cached id would still name the old one.
    return windowHandle() ? static_cast<uint32_t>(windowHandle()->winId()) : 0;
}

void Window::paintEvent(QPaintEvent*) {
    if (m_backgroundColor.alpha <= 0)
        return;
    Color background = m_backgroundColor;
    if (paintsOpacity())
        background.alpha *= m_alphaValue;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), toQColor(background));
}

void Window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_fadeLayer->setGeometry(rect());
    if (m_contentView)
        m_contentView->setGeometry(rect());
}

void Window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!paintsOpacity())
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
