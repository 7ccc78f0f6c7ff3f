#include "platform/qt/QtTimerScheduler.h"
#include "platform/qt/ModalGate.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

void runEventLoop(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(QtTimerScheduler, DefaultModeTimersSkipFiringsWhileTheGateIsClosed) {
    ModalGate gate;
    QtTimerScheduler scheduler(gate);
    int defaultFirings = 0;
    int commonFirings = 0;
    auto defaultTimer = scheduler.scheduleRepeating(0.01, 0, RunLoopMode::Default, [&] { ++defaultFirings; });
    auto commonTimer = scheduler.scheduleRepeating(0.01, 0, RunLoopMode::Common, [&] { ++commonFirings; });

    gate.enter();
    runEventLoop(120);
    EXPECT_EQ(defaultFirings, 0) << "skipped while a modal session runs";
    EXPECT_GT(commonFirings, 0);

    gate.leave();
    runEventLoop(20);
    EXPECT_LE(defaultFirings, 3) << "skipped firings are not made up afterwards";
    runEventLoop(100);
    EXPECT_GT(defaultFirings, 0);
}

TEST(QtTimerScheduler, InvalidatedOrDestroyedTimersStopEvenFromTheirOwnCallback) {
    ModalGate gate;
    QtTimerScheduler scheduler(gate);
    int selfStopping = 0;
    int destroyed = 0;
    std::unique_ptr<TimerHandle> handle;
    handle = scheduler.scheduleRepeating(0.005, 0.001, RunLoopMode::Common, [&] {
        ++selfStopping;
        handle->invalidate();
    });
    auto doomed = scheduler.scheduleRepeating(0.005, 0, RunLoopMode::Common, [&] { ++destroyed; });
    doomed.reset();
    runEventLoop(80);
    EXPECT_EQ(selfStopping, 1);
    EXPECT_EQ(destroyed, 0);
    handle->invalidate();
    handle.reset();
}

} // namespace
