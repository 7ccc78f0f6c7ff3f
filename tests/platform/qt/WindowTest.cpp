#include "platform/qt/Window.h"
#include "platform/qt/Screen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <gtest/gtest.h>

TEST(WindowTest, OpacityKeepsTheExactValueGiven) {
    Window window(Rect{0, 0, 100, 100});
    // Fades step by 0.025 and compare with the target: the value read back must
    // be the one written, not Qt's 1/255 rounding of it.
    float alpha = 0.8f;
    for (int step = 0; step < 12; ++step) {
        alpha -= 0.025f;
        window.setAlphaValue(alpha);
        EXPECT_EQ(float(window.alphaValue()), alpha);
    }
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
    window.setLevel(WindowLevel::status);
    EXPECT_TRUE(window.isVisible());
    window.setIgnoresMouseEvents(true);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(window.testAttribute(Qt::WA_TransparentForMouseEvents));
    window.setIgnoresMouseEvents(false);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_EQ(window.level(), WindowLevel::status);
}

TEST(WindowTest, OrderOutHidesAndReportsOnce) {
    Window window(Rect{0, 0, 40, 40});
    int reports = 0;
    window.onOrderedOut = [&] { ++reports; };
    window.orderFront();
    EXPECT_TRUE(window.isVisible());
    window.orderOut();
    window.orderOut();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(reports, 1);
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
    EXPECT_EQ(window.frame(), (Rect{0, 200, 200, 100}));

    const Rect screenFrame = Screen::mainScreen().frame();
    EXPECT_EQ(screenFrame, (Rect{double(primary.x()), 0, double(primary.width()), double(primary.height())}));
    EXPECT_EQ(Screen::toQt(Screen::fromQt(QRect(3, 4, 5, 6))), QRect(3, 4, 5, 6));
    ASSERT_FALSE(Screen::screens().empty());
    EXPECT_EQ(Screen::screens().front(), Screen::mainScreen());
}

TEST(WindowTest, ContentViewFillsTheWindow) {
    Window window(Rect{0, 0, 120, 80});
    ASSERT_NE(window.contentView(), nullptr);
    window.orderFront();
    window.resize(300, 200);
    EXPECT_EQ(window.contentView()->geometry(), QRect(0, 0, 300, 200));
    auto* replacement = new QWidget;
    window.setContentView(replacement);
    EXPECT_EQ(replacement->parentWidget(), &window);
    EXPECT_EQ(replacement->geometry(), QRect(0, 0, 300, 200));
}

TEST(WindowTest, MovableByItsBackgroundFollowsTheMouse) {
    Window window(Rect{0, 0, 200, 100});
    window.orderFront();
    window.move(100, 100);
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
    EXPECT_EQ(window.pos(), QPoint(130, 120));
}
