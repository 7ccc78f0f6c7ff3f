/*
 * Checks a monitor that sees chosen input events before the application's widgets do and decides
 * their fate. Its closure gets each matching event and answers with the same event to let it
 * through, with nothing to swallow it, or with another event to be delivered in its place.
 * Watching lasts from start until stop or destruction. Much of the testing concerns counting: Qt
 * may offer one event to several widgets in turn, and the closure must still run once for it.
 */
#include "foundation/LocalEventMonitor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A window with a line edit inside a plain child widget.
struct Window {
    // Declared first because the two members below name their parents in turn; destroying the
    // window destroys both children.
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
    // This key goes unwatched but still types its letter, which is why the text reads "ab" further
    // down.
    QTest::keyClick(w.edit, Qt::Key_A);
    EXPECT_EQ(seen, 0);

    monitor.start();
    QTest::keyClick(w.edit, Qt::Key_B);
    QTest::mouseClick(w.edit, Qt::LeftButton);
    EXPECT_EQ(seen, 1); // the press of B; its release and the click are not watched
    EXPECT_EQ(w.edit->text(), "ab");

    monitor.stop();
    // Stopping a monitor that is already stopped does nothing.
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
    // The line edit stays empty because no press reaches it.
    EXPECT_EQ(w.edit->text(), "");
}

TEST(LocalEventMonitor, AnotherEventIsDeliveredInstead) {
    Window w;
    int seen = 0;
    LocalEventMonitor monitor(EventTypeMask::of(EventTypeMask::keyDown), [&](QEvent* event) -> QEvent* {
        ++seen;
        // The cast holds because the mask lets nothing but key presses through to the closure.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_A)
            return nullptr;
        return new QKeyEvent(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
    });
    monitor.start();
    QTest::keyClicks(w.edit, "ab");
    // The replacement is delivered, not monitored again; b is swallowed.
    EXPECT_EQ(w.edit->text(), "z");
    // One call for a and one for b; the Z put in place of a would have made it three.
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
    // Shift is a modifier key, and its press adds one to the count, not two, although both kinds
    // are watched.
    QTest::keyPress(w.box, Qt::Key_Shift);
    EXPECT_EQ(seen, 2);
}

TEST(LocalEventMonitor, EachEventIsSeenOnceWhereverItGoesAndHoweverItIsSent) {
    // Qt reuses the memory of one event for the next, and propagates an event
    // a widget ignores to its parents, for mouse events as a copy.
    Window w;
    // No layout runs here, so sizes are set by hand. The point (150, 80) used below lies outside
    // the 100 by 50 box and so hits the window itself, while (2, 2) lies inside every widget.
    w.window.resize(200, 100);
    w.box->setGeometry(0, 0, 100, 50);
    w.edit->setGeometry(0, 0, 80, 20);
    std::vector<std::string> seen;
    LocalEventMonitor monitor(EventTypeMask::of(EventTypeMask::keyDown) |
                                  EventTypeMask::of(EventTypeMask::leftMouseDown),
                              [&](QEvent* event) {
                                  seen.push_back(event->type() == QEvent::KeyPress ? "key" : "click");
                                  return event;
                              });
    monitor.start();
    // The event lives on the stack, so two calls in a row may put different events at the same
    // address. A monitor that knew events by address alone would take the second for a repeat.
    auto sendKey = [](QWidget* to) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(to, &press);
    };
    auto sendClick = [](QWidget* to) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), to->mapToGlobal(QPointF(2, 2)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(to, &press);
    };
    struct Row {
        const char* name;
        std::function<void()> act;
        // Counts distinct events, not deliveries: a press passed from the box up to the window is
        // still 1.
        size_t events;
    } rows[] = {
        {"a click on the line edit, then one on its window",
         [&] {
             QTest::mouseClick(w.edit, Qt::LeftButton);
             QTest::mouseClick(&w.window, Qt::LeftButton, {}, QPoint(150, 80));
         },
         2},
        {"a click on a plain child, passed up to the window",
         [&] { QTest::mouseClick(w.box, Qt::LeftButton); }, 1},
        {"keys typed into the line edit, then at the window",
         [&] {
             QTest::keyClick(w.edit, Qt::Key_A);
             QTest::keyClick(&w.window, Qt::Key_A);
         },
         2},
        {"keys sent to the line edit, then to its window",
         [&] {
             sendKey(w.edit);
             sendKey(&w.window);
         },
         2},
        {"a key sent to a plain child, passed up to the window", [&] { sendKey(w.box); }, 1},
        {"clicks sent to the line edit, then to its window",
         [&] {
             sendClick(w.edit);
             sendClick(&w.window);
         },
         2},
        {"a click sent to a plain child, passed up to the window", [&] { sendClick(w.box); }, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // One monitor serves all the rows and just this list is emptied, so whatever it remembers
        // of one row's events carries over into the next.
        seen.clear();
        row.act();
        EXPECT_EQ(seen.size(), row.events);
    }
}

TEST(LocalEventMonitor, DestroyingARunningMonitorRemovesIt) {
    Window w;
    int seen = 0;
    {
        // The monitor is destroyed while running, at the end of this block and without a stop.
        LocalEventMonitor monitor(EventTypeMask::of(EventTypeMask::keyDown), [&](QEvent* event) {
            ++seen;
            return event;
        });
        monitor.start();
        EXPECT_TRUE(monitor.isRunning());
    }
    // If the monitor were still installed, this key would reach a closure that no longer exists.
    QTest::keyClick(w.edit, Qt::Key_A);
    EXPECT_EQ(seen, 0);
}

} // namespace
