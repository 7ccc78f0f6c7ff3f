/*
 * Checks the ways of handing work to the main thread: queued for later, run while the caller
 * waits, and delayed with a handle that can cancel it. The tests themselves run on the main
 * thread, so queued and delayed work moves only while they turn the event loop.
 */
#include "platform/qt/MainQueue.h"
#include "support/EventLoopWait.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

TEST(MainQueue, AsyncWorkRunsLaterInTheOrderQueued) {
    std::string order;
    MainQueue::async([&] { order += "a"; });
    MainQueue::async([&] {
        order += "b";
        // Queued while "b" runs, and so behind "c", which was already waiting: the result is
        // "abcd", not "abdc".
        MainQueue::async([&] { order += "d"; });
    });
    MainQueue::async([&] { order += "c"; });
    EXPECT_EQ(order, "") << "nothing runs before control returns to the event loop";
    runEventLoopUntil([&] { return order.size() == 4; });
    EXPECT_EQ(order, "abcd");
}

TEST(MainQueue, SyncRunsOnTheMainThreadAndWaits) {
    bool ranAtOnce = false;
    MainQueue::sync([&] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce) << "on the main thread it runs at once";

    QThread* ranOn = nullptr;
    bool sawResult = false;
    // Atomic because the main thread polls it while the worker writes it. The plain variables are
    // read only after join().
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        MainQueue::sync([&] { ranOn = QThread::currentThread(); });
        sawResult = ranOn != nullptr;
        finished = true;
    });
    // The main thread has to keep its event loop turning: joining at once would deadlock, as the
    // worker waits for work that only this thread can run.
    runEventLoopUntil([&] { return finished.load(); });
    worker.join();
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
    EXPECT_TRUE(sawResult) << "the caller waits until the work has run";
}

TEST(MainQueue, DelayedWorkRunsOnceUnlessCancelled) {
    int ran = 0;
    int cancelledRan = 0;
    WorkItem item = MainQueue::after(0.02, [&] { ++ran; });
    // Due before item, so by the time item has run, this one would have run too if the cancel had
    // failed.
    WorkItem cancelled = MainQueue::after(0.01, [&] { ++cancelledRan; });
    WorkItem copy = cancelled;
    copy.cancel();
    EXPECT_TRUE(cancelled.isCancelled()) << "copies share the work";
    EXPECT_FALSE(item.isCancelled());
    runEventLoopUntil([&] { return ran > 0; });
    // One more turn of the loop, to catch a second run of the same work.
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(cancelledRan, 0);

    // A work item made beforehand can be scheduled as well, and with no delay it still runs from
    // the event loop.
    WorkItem prepared([&] { ++ran; });
    MainQueue::after(0, prepared);
    runEventLoopUntil([&] { return ran > 1; });
    EXPECT_EQ(ran, 2);
}

} // namespace
