/*
 * Drives a waiter over a socket pair, with hand-overs queued until the test chooses to run them.
 * The post function fills a queue under a mutex, postedReaches blocks until the total is high
 * enough, and runPosted empties the queue and so calls the owner's callback, which reads the
 * socket. Keeping posting and running apart lets the tests look at the moment between them. Checks
 * that nothing is posted have to sleep for a short time first.
 */
#include "platform/core/ReadinessWaiter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The owner's side: the test thread plays the owner's event loop, running
// what the waiter posts when the test says so.
class ReadinessWaiterTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_pair), 0); }
    void TearDown() override {
        // The waiter must go before the descriptors are closed, since it is still watching one of
        // them. An end set to -1 was closed by the test itself.
        m_waiter.reset();
        for (int end : m_pair)
            if (end >= 0)
                ::close(end);
    }

    // The waiter watches the pair's second end; `ready` reads what came.
    void startWaiter(std::function<void()> ready = {}) {
        if (!ready)
            ready = [this] { drain(); };
        auto post = [this](std::function<void()> work) {
            std::lock_guard lock(m_mutex);
            m_posted.push_back(std::move(work));
            m_postedChanged.notify_all();
        };
        m_waiter = std::make_unique<ReadinessWaiter>(m_pair[1], post, std::move(ready));
        ASSERT_TRUE(m_waiter->isWaiting());
    }

    void send(const char* text) { ASSERT_GT(::write(m_pair[0], text, std::strlen(text)), 0); }

    // Never blocks. A closed peer makes recv return 0, so nothing is appended, but the call is
    // still counted.
    void drain() {
        char bytes[64];
        const ssize_t count = ::recv(m_pair[1], bytes, sizeof bytes, MSG_DONTWAIT);
        if (count > 0)
            m_received.append(bytes, size_t(count));
        ++m_readyCalls;
    }

    // Waits until the waiter has posted `count` hand-overs in all, or the time is up.
    bool postedReaches(size_t count, std::chrono::milliseconds limit = 2s) {
        std::unique_lock lock(m_mutex);
        return m_postedChanged.wait_for(lock, limit, [&] { return m_postedTotal() >= count; });
    }

    // Runs what has been posted, as the owner's event loop would.
    void runPosted() {
        std::deque<std::function<void()>> work;
        {
            // The queue is taken under the lock and run after it is released, because the work may
            // cause a new post, which needs the same mutex. Raising the count in the same step
            // keeps the total from dropping in between.
            std::lock_guard lock(m_mutex);
            m_ran += m_posted.size();
            work.swap(m_posted);
        }
        for (auto& each : work)
            each();
    }

    size_t postedCount() {
        std::lock_guard lock(m_mutex);
        return m_postedTotal();
    }

    int m_pair[2] = {-1, -1};
    std::unique_ptr<ReadinessWaiter> m_waiter;
    std::string m_received;
    int m_readyCalls{0};

private:
    // Callers must hold the mutex; the wait predicate above runs with it held.
    size_t m_postedTotal() const { return m_ran + m_posted.size(); }

    std::mutex m_mutex;
    std::condition_variable m_postedChanged;
    std::deque<std::function<void()>> m_posted;
    size_t m_ran{0};
};

TEST_F(ReadinessWaiterTest, WhatComesIsHandedOverOnceUntilTheOwnerHasReadIt) {
    startWaiter();
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(postedCount(), 0u) << "a silent descriptor hands nothing over";

    send("a");
    ASSERT_TRUE(postedReaches(1));
    // Still readable, but the owner has not run the hand-over yet: no second one.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(postedCount(), 1u);
    EXPECT_EQ(m_readyCalls, 0);

    runPosted();
    EXPECT_EQ(m_received, "a");
    EXPECT_EQ(m_readyCalls, 1);
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(postedCount(), 1u) << "read empty, watched again, nothing new";

    send("b");
    ASSERT_TRUE(postedReaches(2));
    runPosted();
    EXPECT_EQ(m_received, "ab");
}

TEST_F(ReadinessWaiterTest, ReadinessLeftUnreadIsHandedOverAgain) {
    // An owner that reads only part of what came hears of the rest.
    startWaiter([this] {
        char byte;
        ASSERT_EQ(::recv(m_pair[1], &byte, 1, MSG_DONTWAIT), 1);
        m_received += byte;
    });
    send("xyz");
    // One byte is read each time, so three bytes take three hand-overs, and the later two come
    // without anything new being sent.
    for (size_t round = 1; round <= 3; ++round) {
        ASSERT_TRUE(postedReaches(round)) << round;
        runPosted();
    }
    EXPECT_EQ(m_received, "xyz");
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(postedCount(), 3u);
}

TEST_F(ReadinessWaiterTest, ADisabledWaiterHandsNothingOverUntilEnabledAgain) {
    startWaiter();
    m_waiter->setEnabled(false);
    EXPECT_FALSE(m_waiter->isEnabled());
    send("q");
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(postedCount(), 0u);

    m_waiter->setEnabled(true);
    ASSERT_TRUE(postedReaches(1));
    runPosted();
    EXPECT_EQ(m_received, "q");
}

TEST_F(ReadinessWaiterTest, AClosedPeerIsHandedOverAndADisablingOwnerHearsNoMore) {
    // A broken connection stays readable: the owner that sees it disables the waiter.
    startWaiter([this] {
        drain();
        m_waiter->setEnabled(false);
    });
    ::close(m_pair[0]);
    // Keeps TearDown from closing the same number twice.
    m_pair[0] = -1;
    ASSERT_TRUE(postedReaches(1));
    runPosted();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(postedCount(), 1u);
    EXPECT_EQ(m_readyCalls, 1);
}

TEST_F(ReadinessWaiterTest, AHandOverQueuedWhenTheWaiterGoesIsNotRun) {
    startWaiter();
    send("late");
    ASSERT_TRUE(postedReaches(1));
    // The queued work outlives the waiter here, so it has to find out that the waiter is gone
    // before it calls the owner.
    m_waiter.reset();
    runPosted();
    EXPECT_EQ(m_readyCalls, 0);
    EXPECT_EQ(m_received, "");
}

TEST_F(ReadinessWaiterTest, TheOwnerMayEndTheWaiterFromItsHandOver) {
    // The waiter is destroyed while its own hand-over is still running, so that code must not
    // touch the waiter after the callback returns.
    startWaiter([this] {
        drain();
        m_waiter.reset();
    });
    send("end");
    ASSERT_TRUE(postedReaches(1));
    runPosted();
    EXPECT_EQ(m_waiter, nullptr);
    EXPECT_EQ(m_received, "end");
}

TEST(ReadinessWaiter, NoDescriptorMeansNoThread) {
    int posts = 0;
    ReadinessWaiter waiter(
        -1, [&](std::function<void()>) { ++posts; }, [] {});
    EXPECT_FALSE(waiter.isWaiting());
    waiter.setEnabled(true);
    EXPECT_EQ(posts, 0);
}

} // namespace
