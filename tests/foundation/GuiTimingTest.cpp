/*
 * Tests code that depends on time: debounced actions, the simulated clock and its timers, a
 * settable test clock, and view controllers whose build can be put off. Timers fire only while the
 * event loop runs, so the tests wait with runEventLoopUntil for something to happen and with qWait
 * to show that nothing more does. The view controller tests use no timers; they check when the
 * build step runs relative to construction.
 */
#include "foundation/Debouncer.h"
#include "foundation/NiblessViewController.h"
#include "foundation/SimulatedClock.h"
#include "foundation/TestClock.h"

#include "platform/core/Clock.h"
#include "platform/qt/ModalGate.h"
#include "support/EventLoopWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A is due at about 300 ms, but B arrives at about 100 ms, replaces it and runs at about 400 ms.
// The extra 350 ms wait would reveal a late A.
TEST(Debouncer, RunsOnlyTheLastOfABurstDelayAfterIt) {
    Debouncer debouncer(0.3);
    std::vector<std::string> ran;
    QElapsedTimer clock;
    clock.start();
    qint64 ranAt = -1;
    debouncer.run([&] { ran.push_back("A"); });
    QTest::qWait(100);
    const qint64 lastRequest = clock.elapsed();
    debouncer.run([&] {
        ran.push_back("B");
        ranAt = clock.elapsed();
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    });
    runEventLoopUntil([&] { return !ran.empty(); });
    QTest::qWait(350); // A would have run by now
    EXPECT_EQ(ran, std::vector<std::string>{"B"});
    // Allows 10 ms below the 300 ms delay for timer inaccuracy.
    EXPECT_GE(ranAt - lastRequest, 290);

    // After the pending action ran, a new request is scheduled as usual.
    debouncer.run([&] { ran.push_back("C"); });
    runEventLoopUntil([&] { return ran.size() == 2; });
    EXPECT_EQ(ran, (std::vector<std::string>{"B", "C"}));
}

// The pending action must not rely on the debouncer, which is destroyed long before the 50 ms are
// over. It captures a local that outlives the wait.
TEST(Debouncer, ReleasedDebouncerLeavesThePendingActionToRun) {
    bool ran = false;
    {
        Debouncer debouncer(0.05);
        debouncer.run([&] { ran = true; });
    }
    runEventLoopUntil([&] { return ran; });
    EXPECT_TRUE(ran);
}

TEST(SimulatedClock, RunsWithTheSystemClockAtFactorOne) {
    EXPECT_EQ(SimulatedClock::translateDurationForSystemClock(1.0), 1.0);
    EXPECT_EQ(SimulatedClock::translateDurationForSystemClock(0.5), 0.5);
    const double before = Clock::system().now();
    const double now = SimulatedClock::now();
    const double after = Clock::system().now();
    EXPECT_GE(now, before - 1e-6);
    EXPECT_LE(now, after + 1e-6);
    // The system clock's date counts from 1970, so the constant shifts it to the reference date
    // used by now(). The two readings are taken one after the other, hence the 0.1 second
    // tolerance.
    const double fromDate =
        std::chrono::duration<double>(SimulatedClock::nowAsDate().time_since_epoch()).count() -
        kTimeIntervalSince1970;
    EXPECT_LT(std::abs(fromDate - SimulatedClock::now()), 0.1);
}

// The timer still counts as active inside its own callback and turns inactive afterwards. The 120
// ms wait covers two more intervals, enough for a wrong repeat to show.
TEST(SmartTimerWrapper, OneShotFiresOnceAndIsThenInactive) {
    int fired = 0;
    auto timer = SimulatedClock::timerWithSimulatedTimeInterval(0.05, false, [&](SmartTimerWrapper& t) {
        ++fired;
        EXPECT_TRUE(t.active());
    });
    EXPECT_TRUE(timer->active());
    runEventLoopUntil([&] { return fired > 0; });
    QTest::qWait(120);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->active());
}

TEST(SmartTimerWrapper, RepeatingTimerFiresWhileAMenuIsOpenAndStopsWhenTold) {
    int fired = 0;
    std::weak_ptr<SmartTimerWrapper> weak;
    {
        auto timer =
            SimulatedClock::timerWithSystemTimeInterval(0.02, true, [&](SmartTimerWrapper&) { ++fired; });
        weak = timer;
    }
    // Releasing the client's reference does not stop it.
    ASSERT_FALSE(weak.expired());
    {
        ModalGate::Scope menuOpen(ModalGate::shared());
        runEventLoopUntil([&] { return fired >= 3; });
        EXPECT_GE(fired, 3);
    }
    // This reference keeps the timer alive after stop(), so execute() can still be called.
    // Stopping also matters for fired, a local the callback would otherwise write to after the
    // test returns. execute() runs the callback directly, even on a stopped timer.
    auto timer = weak.lock();
    timer->stop();
    EXPECT_FALSE(timer->active());
    const int afterStop = fired;
    QTest::qWait(80);
    EXPECT_EQ(fired, afterStop);
    timer->execute();
    EXPECT_EQ(fired, afterStop + 1);
}

TEST(TestClock, ReadsZeroUntilWritten) {
    TestClock clock;
    EXPECT_EQ(clock.currentTimeIntervalSinceReferenceDate(), 0);
    clock.setCurrentTimeIntervalSinceReferenceDate(42);
    EXPECT_EQ(clock.currentTimeIntervalSinceReferenceDate(), 42);
}

// A controller whose build step uses a field set by its own constructor.
class LabelController : public NiblessViewController {
public:
    LabelController() = default;
    explicit LabelController(std::string title)
        : title(std::move(title)) {}
    std::string title = "default";
    int builds = 0;
    void build() override {
        ++builds;
        auto* view = new QWidget();
        view->setObjectName(QString::fromStdString(title));
        setView(view);
    }
};

// The first argument of create() tells whether to delay the build; the rest go to the constructor.
// With true the view stays null until the caller runs build() itself.
TEST(NiblessViewController, BuildsAfterConstructionWithTheSubclassFieldsSet) {
    auto now = NiblessViewController::create<LabelController>(false, "pane");
    EXPECT_EQ(now->builds, 1);
    ASSERT_NE(now->view(), nullptr);
    EXPECT_EQ(now->view()->objectName(), "pane");
    EXPECT_FALSE(now->delayedBuild());

    auto later = NiblessViewController::create<LabelController>(true);
    EXPECT_EQ(later->builds, 0);
    EXPECT_EQ(later->view(), nullptr);
    later->build();
    EXPECT_EQ(later->view()->objectName(), "default");

    auto fromNib = NiblessViewController::createWithNibName<LabelController>("Preferences", std::nullopt);
    EXPECT_EQ(fromNib->builds, 1);
}

// The closure needs no subclass fields, so the constructor can run it at once. It is emptied
// afterwards, and delayedBuild() reads true although the closure has run.
TEST(NiblessViewController, BuildClosureRunsOnceInsteadOfBuild) {
    int runs = 0;
    NiblessViewController controller([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(controller.delayedBuild());
    EXPECT_FALSE(controller.buildFunc);
    EXPECT_EQ(controller.view(), nullptr);
}

} // namespace
