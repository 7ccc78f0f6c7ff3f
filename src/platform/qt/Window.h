#pragma once

#include "platform/core/Color.h"
#include "platform/core/Responder.h"
#include "platform/qt/Point.h"
#include "platform/qt/Rect.h"
#include "platform/qt/WindowLevel.h"

#include <QWidget>
#include <functional>
#include <vector>

class QGraphicsOpacityEffect;
class Screen;

// A top-level window. Keeps the properties that Qt does not hold exactly (the
// opacity as a float, the level, click-through) in fields of its own and
// realises them on the native window. Frames are y-up screen rectangles.
//
// Where the platform takes a window opacity (X11), the opacity is the native
// window's. Where it has none (Wayland, offscreen), a borderless window has a
// see-through surface and paints its background and its content at its
// opacity instead; titled windows keep an opaque surface there.
class Window : public QWidget, public Responder {
    Q_OBJECT
public:
    enum class Style { Borderless, Titled };

    explicit Window(const Rect& contentRect = {}, Style style = Style::Borderless);
    ~Window() override;

    // Every window that exists, in creation order.
    static const std::vector<Window*>& allWindows();

    void orderFront(Object* sender = nullptr);
    void orderFrontRegardless();
    void orderOut(Object* sender = nullptr);
    void orderBack(Object* sender = nullptr);
    void makeKeyWindow();
    void makeKeyAndOrderFront(Object* sender = nullptr);
    // Stacks this window just below (or above) the other one, once the window
    // manager has taken it over. Next to a window the window manager does not
    // manage (status level), this one comes to the front of the managed
    // windows, below (or above) the other.
    void orderRelativeTo(Window* other, bool below);
    bool isOrderedIn() const { return isVisible(); }
    bool isKeyWindow() const { return isActiveWindow(); }

    double alphaValue() const { return m_alphaValue; }
    void setAlphaValue(double alpha);
    // Whether the platform applies a window opacity itself; elsewhere windows
    // paint at their opacity.
    static bool platformHasWindowOpacity();
    // Whether windows can be kept out of the window manager's hands (X11's
    // override-redirect), which puts them above everything it manages.
    static bool platformBypassesWindowManager();

    int level() const { return m_level; }
    void setLevel(int level);

    bool ignoresMouseEvents() const { return m_ignoresMouseEvents; }
    void setIgnoresMouseEvents(bool ignores);

    bool isMovableByWindowBackground() const { return m_movableByBackground; }
    void setMovableByWindowBackground(bool movable) { m_movableByBackground = movable; }

    Color backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const Color& color);
    bool isOpaqueWindow() const { return m_opaque; }
    void setOpaque(bool opaque);

    // Shown on every virtual desktop (joins all spaces).
    bool canJoinAllSpaces() const { return m_joinAllSpaces; }
    void setCanJoinAllSpaces(bool join);

    bool hasShadow() const { return m_hasShadow; }
    void setHasShadow(bool shadow) { m_hasShadow = shadow; }
    bool hidesOnDeactivate() const { return m_hidesOnDeactivate; }
    void setHidesOnDeactivate(bool hides) { m_hidesOnDeactivate = hides; }
    bool canHide() const { return m_canHide; }
    void setCanHide(bool canHide) { m_canHide = canHide; }
    // While it is shown, activating the application makes this window the
    // active one, which takes the keyboard focus (the break screen of the main
    // display). Off unless set.
    bool becomesKeyOnActivation() const { return m_becomesKeyOnActivation; }
    void setBecomesKeyOnActivation(bool becomes) { m_becomesKeyOnActivation = becomes; }

    // Covers the whole of `screen` through the platform's full-screen request
    // (Wayland's full-screen state on that output, X11's _NET_WM_STATE_FULLSCREEN),
    // which desktops honour above their panels and bars. The level is kept; the
    // window manager handles the window (it does not bypass it) and keeps it out
    // of the taskbar and the pager. An invalid screen ends the full-screen state.
    void setFullScreen(const Screen& screen);
    bool isFullScreenRequested() const { return m_fullScreen; }

    Rect frame() const;
    void setFrame(const Rect& frame, bool display = true);
    void setFrameTopLeftPoint(const Point& topLeft);
    void center();
    // Where center() puts a window of this size on the main screen.
    static QRect centeredGeometry(const QSize& size);

    // The root view; it always fills the window (inside a layer of the window's own).
    QWidget* contentView() const { return m_contentView; }
    void setContentView(QWidget* view);

    // The native window id (an X11 window on xcb), 0 before the window exists.
    uint32_t windowNumber() const;

    std::function<void()> onOrderedOut;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    // Runs the work once the window manager manages the window (it sets
    // WM_STATE) and Qt has seen it mapped, looking every 25 ms; gives up after
    // the attempts. Qt holds back an activation asked for before it has seen
    // the window mapped and sends it then; waiting for that keeps a restack
    // after the activation that was asked for before it.
    void whenManagedByWindowManager(std::function<void()> work, int attemptsLeft = 80);
    Qt::WindowFlags flagsForState() const;
    void applyFlags();
    void applyNativeHints();
    bool paintsOpacity() const;
    void applyTranslucency();
    void applyOpacity();

    Style m_style = Style::Borderless;
    double m_alphaValue = 1.0;
    int m_level = WindowLevel::normal;
    bool m_ignoresMouseEvents = false;
    bool m_movableByBackground = false;
    bool m_opaque = true;
    bool m_joinAllSpaces = false;
    bool m_hasShadow = true;
    bool m_hidesOnDeactivate = false;
    bool m_canHide = true;
    bool m_fullScreen = false;
    bool m_becomesKeyOnActivation = false;
    Color m_backgroundColor{0.925, 0.925, 0.925, 1.0};
    // Holds the content view; where the window paints its opacity, an opacity
    // effect on it draws the content at the window's opacity.
    QWidget* m_fadeLayer = nullptr;
    QGraphicsOpacityEffect* m_fadeEffect = nullptr;
    QWidget* m_contentView = nullptr;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
