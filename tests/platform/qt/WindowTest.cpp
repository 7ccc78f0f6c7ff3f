/*
 * Checks the window class against Qt's own state: opacity, stacking flags, visibility, geometry,
 * content view, dragging and full screen. Frames use a y axis that points up from the bottom of
 * the primary screen, while Qt's points down, so several tests compare the two. Many setters
 * change window flags, which in Qt hides a window, so visibility is checked again after such
 * calls. The opacity test needs a platform without window opacity, such as the offscreen one.
 */
#include "platform/qt/Window.h"
#include "platform/qt/Screen.h"
#include "support/QtLogCapture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

TEST(WindowTest, OpacityKeepsTheExactValueGiven) {
    Window window(Rect{0, 0, 100, 100});
    // Fades step by 0.025 and compare with the target: the value read back must
    // be the one written, not Qt's 1/255 rounding of it.
    float alpha = 0.8f;
    // Twelve steps lead from 0.8 to about 0.5. A float widens to double without loss, so the value
    // read back can be compared exactly.
    for (int step = 0; step < 12; ++step) {
        alpha -= 0.025f;
        window.setAlphaValue(alpha);
        EXPECT_EQ(float(window.alphaValue()), alpha);
    }
    // Values outside 0..1 are clamped to the nearer end.
    window.setAlphaValue(1.5);
    EXPECT_EQ(window.alphaValue(), 1.0);
    window.setAlphaValue(-1);
    EXPECT_EQ(window.alphaValue(), 0.0);
}

TEST(WindowTest, LevelsMapToStackingFlags) {
    struct Case {
        int level;
        bool staysOnTop;
        bool bypassesManager;
    };
    for (const Case& c :
         {Case{WindowLevel::normal, false, false}, Case{WindowLevel::floating, true, false},
          Case{WindowLevel::status, true, true}, Case{WindowLevel::screenSaver, true, true}}) {
        // A fresh window for each level, so that no flag is left over from the level before.
        Window window(Rect{0, 0, 50, 50});
        window.setLevel(c.level);
        EXPECT_EQ(window.level(), c.level);
        EXPECT_EQ(bool(window.windowFlags() & Qt::WindowStaysOnTopHint), c.staysOnTop) << c.level;
        EXPECT_EQ(bool(window.windowFlags() & Qt::X11BypassWindowManagerHint), c.bypassesManager) << c.level;
        EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    }
}

TEST(WindowTest, LevelChangeKeepsAShownWindowShown) {
    Window window(Rect{10, 10, 50, 50});
    window.orderFront();
    // Qt hides a widget when its window flags change, so setLevel() and setIgnoresMouseEvents()
    // have to show a visible window again.
    window.setLevel(WindowLevel::status);
    EXPECT_TRUE(window.isVisible());
    window.setIgnoresMouseEvents(true);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(window.testAttribute(Qt::WA_TransparentForMouseEvents));
    window.setIgnoresMouseEvents(false);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowTransparentForInput);
    // Changing the mouse flag back and forth must not lose the level set before it.
    EXPECT_EQ(window.level(), WindowLevel::status);
}

TEST(WindowTest, OrderOutHidesAndReportsOnce) {
    Window window(Rect{0, 0, 40, 40});
    int reports = 0;
    window.onOrderedOut = [&] { ++reports; };
    window.orderFront();
    EXPECT_TRUE(window.isVisible());
    window.orderOut();
    // The window is already hidden at the second call, so the callback does not run again.
    window.orderOut();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(reports, 1);
    // Ordering out only hides: the window stays in the list of all windows.
    EXPECT_NE(std::find(Window::allWindows().begin(), Window::allWindows().end(), &window),
              Window::allWindows().end());
}

TEST(WindowTest, FramesAreYUpFromThePrimaryScreensBottom) {
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    Window window;
    window.setFrame(Rect{100, 50, 200, 100});
    // 50 points above the bottom edge, 100 high: the top is 150 above the bottom.
    EXPECT_EQ(window.geometry(), QRect(100, primary.bottom() + 1 - 150, 200, 100));
    EXPECT_EQ(window.frame(), (Rect{100, 50, 200, 100}));

    window.setFrameTopLeftPoint(Point{0, 300});
    // The top edge is at 300 and the height stays 100, so the origin at the bottom left is at y =
    // 200.
    EXPECT_EQ(window.frame(), (Rect{0, 200, 200, 100}));

    const Rect screenFrame = Screen::mainScreen().frame();
    EXPECT_EQ(screenFrame, (Rect{double(primary.x()), 0, double(primary.width()), double(primary.height())}));
    // Converting to y-up coordinates and back must give the same rectangle, with no shift by one.
    EXPECT_EQ(Screen::toQt(Screen::fromQt(QRect(3, 4, 5, 6))), QRect(3, 4, 5, 6));
    ASSERT_FALSE(Screen::screens().empty());
    EXPECT_EQ(Screen::screens().front(), Screen::mainScreen());
}

TEST(WindowTest, ContentViewFillsTheWindow) {
    Window window(Rect{0, 0, 120, 80});
    ASSERT_NE(window.contentView(), nullptr);
    // Shown before it is resized, because Qt holds back the resize events of hidden widgets until
    // they are shown.
    window.orderFront();
    window.resize(300, 200);
    EXPECT_EQ(window.contentView()->geometry(), QRect(0, 0, 300, 200));
    auto* replacement = new QWidget;
    window.setContentView(replacement);
    // The window has become an ancestor of the new view, so Qt's parent ownership deletes it along
    // with the window.
    EXPECT_EQ(replacement->window(), &window);
    EXPECT_EQ(replacement->mapTo(&window, QPoint(0, 0)), QPoint(0, 0));
    // The new view takes the full size at once, without waiting for another resize of the window.
    EXPECT_EQ(replacement->geometry(), QRect(0, 0, 300, 200));
}

TEST(WindowTest, MovableByItsBackgroundFollowsTheMouse) {
    Window window(Rect{0, 0, 200, 100});
    window.orderFront();
    window.move(100, 100);
    // Sends press, move and release straight to the content view. The points are global; the local
    // ones are worked out from the window's position at that moment, so after a move to (130, 120)
    // the release at (180, 170) is local (50, 50).
    auto drag = [&](QPoint from, QPoint to) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(from - window.pos()), QPointF(from),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.contentView(), &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(to - window.pos()), QPointF(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.contentView(), &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to - window.pos()), QPointF(to),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window.contentView(), &release);
    };
    drag(QPoint(150, 150), QPoint(180, 170));
    EXPECT_EQ(window.pos(), QPoint(100, 100)) << "not movable by default";
    window.setMovableByWindowBackground(true);
    drag(QPoint(150, 150), QPoint(180, 170));
    // The pointer went 30 right and 20 down, and so did the window from (100, 100).
    EXPECT_EQ(window.pos(), QPoint(130, 120));
}

// The offscreen platform, like Qt's Wayland one, takes no window opacity: a
// borderless window there paints its background and its content at its
// opacity, one step of a fade after another, and nothing is logged.
TEST(WindowTest, WithoutWindowOpacityBackgroundAndContentArePaintedAtTheOpacity) {
    ASSERT_FALSE(Window::platformHasWindowOpacity()) << QGuiApplication::platformName().toStdString();
    Window window(Rect{0, 0, 100, 60});
    window.setBackgroundColor(Color::blackColor());
    auto* content = new QWidget(window.contentView());
    // Without this the widget would not paint its palette's white background.
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, Qt::white);
    content->setPalette(palette);
    content->setGeometry(40, 20, 20, 20);
    window.orderFront();
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground)) << "a surface with an alpha channel";

    // Starts after the window is shown, so only messages from the fade are counted.
    QtLogCapture log;
    for (int step = 0; step <= 40; ++step) {
        const double alpha = 1.0 - step * 0.025;
        window.setAlphaValue(alpha);
        // All 41 steps set the opacity, but only 1.0, 0.75, 0.5, 0.25 and 0.0 are grabbed and
        // measured.
        if (step % 10 != 0)
            continue;
        const QImage shot = window.grab().toImage();
        // Opacity on the 0..255 scale of a pixel: 0.75 * 255 = 191.25 gives 191.
        const int expected = int(std::lround(alpha * 255));
        const QColor background = shot.pixelColor(5, 5);
        // The content covers x 40 to 59 and y 20 to 39, so (50, 30) lies inside it and (5, 5) on
        // the bare background.
        const QColor middle = shot.pixelColor(50, 30);
        EXPECT_NEAR(background.alpha(), expected, 2) << alpha;
        // Window and content must fade as one picture. If each were blended by itself, an opacity
        // of 0.5 would add up to 0.75 where they overlap.
        EXPECT_NEAR(middle.alpha(), expected, 2) << "the content fades too, at " << alpha;
        // Near zero opacity too little colour is left in a pixel to be compared.
        if (alpha > 0.1) {
            EXPECT_EQ(background.red(), 0) << alpha;
            EXPECT_GT(middle.red(), 240) << "white content at " << alpha;
        }
    }
    EXPECT_EQ(log.messages().size(), 0u) << "a fade logs nothing:\n" << log.text();

    // Back at full opacity the content is drawn directly again.
    window.setAlphaValue(1.0);
    EXPECT_EQ(window.grab().toImage().pixelColor(50, 30), QColor(Qt::white));
}

TEST(WindowTest, FullScreenOnItsOwnScreenKeepsTheLevel) {
    const Screen screen = Screen::mainScreen();
    ASSERT_TRUE(screen.isValid());
    Window window(Rect{10, 10, 50, 50});
    window.setLevel(WindowLevel::status);
    window.setFullScreen(screen);
    // Shown after the request, so the window appears in full-screen state at once.
    window.orderFront();
    EXPECT_TRUE(window.isFullScreenRequested());
    EXPECT_TRUE(window.windowState() & Qt::WindowFullScreen) << "the platform's full-screen request";
    EXPECT_EQ(window.screen(), screen.qscreen());
    EXPECT_EQ(window.geometry(), screen.qscreen()->geometry());
    EXPECT_EQ(window.level(), WindowLevel::status);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window.windowFlags() & Qt::X11BypassWindowManagerHint)
        << "the window manager gives the full-screen state: it is not bypassed";
    // The type is a number within the mask, and Qt::Tool shares bits with other window types. It
    // has to be masked out and compared as a whole.
    EXPECT_FALSE((window.windowFlags() & Qt::WindowType_Mask) == Qt::Tool)
        << "utility windows may not be made full screen";
    EXPECT_TRUE(window.isVisible());

    // A screen without a QScreen behind it ends full screen, and the flags of the unchanged status
    // level return.
    window.setFullScreen(Screen(nullptr));
    EXPECT_FALSE(window.isFullScreenRequested());
    EXPECT_FALSE(window.windowState() & Qt::WindowFullScreen);
    EXPECT_TRUE(window.windowFlags() & Qt::X11BypassWindowManagerHint) << "back to a status window";
    EXPECT_TRUE(window.isVisible());
}
