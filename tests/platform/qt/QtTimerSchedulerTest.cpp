/*
 * Runs repeating timers through the scheduler on a real event loop and counts their firings while
 * a ModalGate is closed and opened again. Default-mode timers must fall silent between enter() and
 * leave() while common-mode ones go on, and the firings missed meanwhile are dropped. A timer must
 * also stop once its handle is invalidated or destroyed. The callbacks write to locals by
 * reference, so these are declared before the handles and outlive them.
 */
#include "platform/qt/QtTimerScheduler.h"
#include "platform/qt/ModalGate.h"
#include "support/EventLoopWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(QtTimerScheduler, DefaultModeTimersSkipFiringsWhileTheGateIsClosed) {
    ModalGate gate;
    QtTimerScheduler scheduler(gate);
    int defaultFirings = 0;
    int commonFirings = 0;
    auto defaultTimer = scheduler.scheduleRepeating(0.01, 0, RunLoopMode::Default, [&] { ++defaultFirings; });
    auto commonTimer = scheduler.scheduleRepeating(0.01, 0, RunLoopMode::Common, [&] { ++commonFirings; });

    gate.enter();
    runEventLoopFor(std::chrono::milliseconds(120));
    EXPECT_EQ(defaultFirings, 0) << "skipped while a modal session runs";
    EXPECT_GT(commonFirings, 0);

    gate.leave();
    runEventLoopFor(std::chrono::milliseconds(20));
    // At 10 ms a timer fires about twice in these 20 ms; making up for the 120 ms behind the gate
    // would add about twelve.
    EXPECT_LE(defaultFirings, 3) << "skipped firings are not made up afterwards";
    runEventLoopFor(std::chrono::milliseconds(100));
    EXPECT_GT(defaultFirings, 0);
}

// Counts the timer events the event loop delivers, to any object: each one is
// a wake-up of the process.
class TimerWakeUps : public QObject {
public:
    TimerWakeUps() { QCoreApplication::instance()->installEventFilter(this); }
    ~TimerWakeUps() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer)
            ++count;
        // False lets the event go on to its receiver, so counting does not stop the timers.
        return false;
    }
    int count = 0;
};

TEST(QtTimerScheduler, AClosedGateStopsDefaultModeTimersThatThenKeepTheirRhythm) {
    ModalGate gate;
    QtTimerScheduler scheduler(gate);
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> firings;
    auto timer = scheduler.scheduleRepeating(0.04, 0, RunLoopMode::Default,
                                             [&] { firings.push_back(clock.elapsed()); });
    runEventLoopFor(std::chrono::milliseconds(100));
    ASSERT_GE(firings.size(), 2u);
    const qint64 phase = firings.back() % 40;

    TimerWakeUps wakeUps;
    gate.enter();
    runEventLoopFor(std::chrono::milliseconds(200));
    EXPECT_EQ(wakeUps.count, 0) << "a modal session wakes no default-mode timer";
    const size_t before = firings.size();
    gate.leave();
    runEventLoopFor(std::chrono::milliseconds(100));
    ASSERT_GE(firings.size(), before + 2);
    EXPECT_LE(firings.size(), before + 3) << "skipped firings are not made up";
    // A firing exactly on the rhythm gives 20: with phase 5, one at 365 ms gives 380 % 40. The
    // added 20 keeps a firing 3 ms early at 17 instead of letting it wrap round to 37.
    for (size_t i = before; i < firings.size(); ++i)
        EXPECT_NEAR(double((firings[i] - phase + 20) % 40), 20.0, 12.0) << "on the old rhythm";

    // A timer scheduled while the gate is closed waits for it too.
    int late = 0;
    gate.enter();
    auto waiting = scheduler.scheduleRepeating(0.01, 0, RunLoopMode::Default, [&] { ++late; });
    TimerWakeUps whileClosed;
    runEventLoopFor(std::chrono::milliseconds(60));
    EXPECT_EQ(whileClosed.count, 0);
    gate.leave();
    runEventLoopFor(std::chrono::milliseconds(60));
    EXPECT_GT(late, 0);
    EXPECT_GT(whileClosed.count, 0) << "the count sees the timers once the gate is open";
}

TEST(QtTimerScheduler, InvalidatedOrDestroyedTimersStopEvenFromTheirOwnCallback) {
    ModalGate gate;
    QtTimerScheduler scheduler(gate);
    int selfStopping = 0;
    int destroyed = 0;
    std::unique_ptr<TimerHandle> handle;
    // The callback reads handle only once the event loop runs, after the assignment. At 5 ms, 80
    // ms leave room for about sixteen firings, so a count of one shows that the timer stopped
    // itself.
    handle = scheduler.scheduleRepeating(0.005, 0.001, RunLoopMode::Common, [&] {
        ++selfStopping;
        handle->invalidate();
    });
    auto doomed = scheduler.scheduleRepeating(0.005, 0, RunLoopMode::Common, [&] { ++destroyed; });
    // Dropping the handle is enough to cancel the timer; no invalidate() comes first.
    doomed.reset();
    runEventLoopFor(std::chrono::milliseconds(80));
    EXPECT_EQ(selfStopping, 1);
    EXPECT_EQ(destroyed, 0);
    handle->invalidate();
    handle.reset();
}

} // namespace
