#include "foundation/LocalEventMonitor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A window with a line edit inside a plain child widget.
struct Window {
    QWidget window;
    QWidget* box = new QWidget(&window);
    QLineEdit* edit = new QLineEdit(box);
};

TEST(LocalEventMonitor, SeesMatchingEventsOnlyBetweenStartAndStop) {
    Window w;
    int seen = 0;
    LocalEventMonitor monitor(EventTypeMask::of(EventTypeMask::keyDown), [&](QEvent* event) {
        ++seen;
        return event;
    });
    monitor.stop(); // never started: nothing happens
    QTest::keyClick(w.edit, Qt::Key_A);
    EXPECT_EQ(seen, 0);

    monitor.start();
    QTest::keyClick(w.edit, Qt::Key_B);
    QTest::mouseClick(w.edit, Qt::LeftButton);
    EXPECT_EQ(seen, 1); // the press of B; its release and the click are not watched
    EXPECT_EQ(w.edit->text(), "ab");

    monitor.stop();
    monitor.stop();
    QTest::keyClick(w.edit, Qt::Key_C);
    EXPECT_EQ(seen, 1);
}

TEST(LocalEventMonitor, AnswerOfNothingSwallowsTheEvent) {
    Window w;
    LocalEventMonitor monitor(EventTypeMask::of(EventTypeMask::keyDown),
                              [](QEvent*) -> QEvent* { return nullptr; });
    monitor.start();
    QTest::keyClicks(w.edit, "xyz");
    EXPECT_EQ(w.edit->text(), "");
}

TEST(LocalEventMonitor, AnotherEventIsDeliveredInstead) {
    Window w;
    int seen = 0;
    LocalEventMonitor monitor(EventTypeMask::of(EventTypeMask::keyDown), [&](QEvent* event) -> QEvent* {
        ++seen;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_A)
            return nullptr;
        return new QKeyEvent(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
    });
    monitor.start();
    QTest::keyClicks(w.edit, "ab");
    // The replacement is delivered, not monitored again; b is swallowed.
    EXPECT_EQ(w.edit->text(), "z");
    EXPECT_EQ(seen, 2);
}

TEST(LocalEventMonitor, EventPassedUpToParentsIsSeenOnce) {
    Window w;
    int seen = 0;
    LocalEventMonitor monitor(EventTypeMask::of(EventTypeMask::keyDown) |
                                  EventTypeMask::of(EventTypeMask::flagsChanged),
                              [&](QEvent* event) {
                                  ++seen;
                                  return event;
                              });
    monitor.start();
    // The plain child ignores keys, so Qt offers the press to the window too.
    QTest::keyPress(w.box, Qt::Key_F1);
    EXPECT_EQ(seen, 1);
    QTest::keyPress(w.box, Qt::Key_Shift);
    EXPECT_EQ(seen, 2);
}

TEST(LocalEventMonitor, DestroyingARunningMonitorRemovesIt) {
    Window w;
    int seen = 0;
    {
        LocalEventMonitor monitor(EventTypeMask::of(EventTypeMask::keyDown), [&](QEvent* event) {
            ++seen;
            return event;
        });
        monitor.start();
        EXPECT_TRUE(monitor.isRunning());
    }
    QTest::keyClick(w.edit, Qt::Key_A);
    EXPECT_EQ(seen, 0);
}

} // namespace
