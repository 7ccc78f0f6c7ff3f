#include "platform/x11/X11IdleSource.h"
#include "platform/core/NoInputIdleSource.h"
#include "platform/qt/DesktopIdleSource.h"

#include "support/MainLoopPoll.h"
#include "support/XvfbServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr double kNanosecondsPerSecond = 1e9;
// A source never overstates the idle time. Timed from an alarm, it may
// understate it by the round trip of the question that tied its clock to the
// server's and by the server's whole milliseconds: a few milliseconds on a
// loaded machine.
constexpr double kUnderstated = 0.02;

double idleSeconds(IdleSource& source) {
    return static_cast<double>(source.idleTimeNanoseconds()) / kNanosecondsPerSecond;
}

using SteadyClock = std::chrono::steady_clock;

// The idle time read right after input sent at `sent` is at most the time
// since then: a fixed bound would fail whenever a loaded machine is slow to
// run xdotool. The server tells the source of the input on the source's own
// connection, which a loaded server may write a moment after it answered
// xdotool: a read before that report still times the pause, so the input
// must show within 200 ms.
void expectInputSince(IdleSource& source, SteadyClock::time_point sent, const std::string& what) {
    const auto limit = SteadyClock::now() + std::chrono::milliseconds(200);
    double idle = 0;
    double since = 0;
    do {
        idle = idleSeconds(source);
        since = std::chrono::duration<double>(SteadyClock::now() - sent).count();
        if (idle <= since + 0.01)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (SteadyClock::now() < limit);
    EXPECT_LE(idle, since + 0.01) << what;
}

class X11IdleSourceTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << "Xvfb did not start"; }

    XvfbServer server;
};

TEST_F(X11IdleSourceTest, IdleTimeDropsAfterInputAndGrowsAfterwards) {
    auto source = X11IdleSource::open(server.displayName());
    ASSERT_TRUE(source);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_GE(idleSeconds(*source), 0.3) << "nobody has touched the fresh server";

    for (const char* position : {"10", "200"}) {
        const auto sent = SteadyClock::now();
        ASSERT_EQ(server.runClient({"xdotool", "mousemove", position, position}), 0);
        expectInputSince(*source, sent, std::string("right after the pointer moved to ") + position);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        EXPECT_GE(idleSeconds(*source), 0.35) << "idle time grows while nothing happens";
    }
    const auto sent = SteadyClock::now();
    ASSERT_EQ(server.runClient({"xdotool", "key", "shift"}), 0);
    expectInputSince(*source, sent, "a key press counts as input too");
}

TEST_F(X11IdleSourceTest, ServerThatGoesAwayReadsAsNoInput) {
    auto source = X11IdleSource::open(server.displayName());
    ASSERT_TRUE(source);
    server.stop();
    testing::internal::CaptureStderr();
    uint64_t first = source->idleTimeNanoseconds();
    uint64_t second = source->idleTimeNanoseconds();
    std::string output = testing::internal::GetCapturedStderr();
    EXPECT_GE(first, 3600 * 1000000000ull);
    EXPECT_EQ(first, second);
    EXPECT_EQ(output.find("idle-time query"), output.rfind("idle-time query")) << "reported once";
    EXPECT_NE(output.find("idle-time query"), std::string::npos);
}

TEST_F(X11IdleSourceTest, AfterTheFirstQuestionWorkAndPausesAreTimedFromTheAlarmsAlone) {
    auto source = X11IdleSource::open(server.displayName());
    ASSERT_TRUE(source);
    ASSERT_TRUE(source->watchesForInput()) << "Xvfb has the SYNC extension with IDLETIME";
    auto serverAnswer = [&] { return idleSeconds(*X11IdleSource::open(server.displayName())); };
    // Input after a pause, so the alarm reports it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(server.runClient({"xdotool", "mousemove", "10", "10"}), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // The alarm reported that input before the question: the answer counts it.
    const double first = idleSeconds(*source);
    EXPECT_GE(first, 0.35);
    EXPECT_EQ(source->questionsAsked(), 1u);

    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double later = idleSeconds(*source);
    EXPECT_GE(later - first, 0.29) << "a pause is timed here";
    EXPECT_NEAR(serverAnswer(), idleSeconds(*source), 0.05) << "the server's own answer agrees";

    // A spell of work longer than the pause: every read is under it, though
    // only the first input of the spell is reported.
    const auto sent = SteadyClock::now();
    ASSERT_EQ(server.runClient({"xdotool", "key", "shift"}), 0);
    expectInputSince(*source, sent, "the first input after the pause");
    for (int move = 0; move < 12; ++move) {
        const auto moved = SteadyClock::now();
        ASSERT_EQ(server.runClient({"xdotool", "mousemove", std::to_string(20 + move), "20"}), 0);
        expectInputSince(*source, moved, "while the user works, move " + std::to_string(move));
        EXPECT_LT(idleSeconds(*source), 0.25) << "while the user works, move " << move;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_GE(std::chrono::duration<double>(SteadyClock::now() - sent).count(), 0.5)
        << "the spell outlasts the pause";

    // The pause after the work is timed from the pause alarm, which names the
    // spell's last input.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_GE(idleSeconds(*source), 0.35);
    EXPECT_NEAR(serverAnswer(), idleSeconds(*source), 0.05) << "timed from the last move";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(server.runClient({"xdotool", "mousemove", "30", "30"}), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const auto moved = SteadyClock::now();
    ASSERT_EQ(server.runClient({"xdotool", "mousemove", "40", "40"}), 0);
    expectInputSince(*source, moved, "the second move");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_GE(idleSeconds(*source), 0.35);
    EXPECT_NEAR(serverAnswer(), idleSeconds(*source), 0.05) << "timed from the second move";
    EXPECT_EQ(source->questionsAsked(), 1u) << "no read but the first asked the server";
}

TEST_F(X11IdleSourceTest, AServerThatGoesAwayDuringATimedPauseReadsAsNoInput) {
    auto source = X11IdleSource::open(server.displayName());
    ASSERT_TRUE(source);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GE(idleSeconds(*source), 0.25);
    server.stop();
    testing::internal::CaptureStderr();
    const uint64_t after = source->idleTimeNanoseconds();
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(after, NoInputIdleSource::kIdleTimeNanoseconds);
    EXPECT_NE(output.find("idle-time query"), std::string::npos);
}

// A program with an event loop: the source listens through it after 0.8 s of
// pause, as the program's tick reads it from a timer of that loop.
class ListeningIdleSourceTest : public X11IdleSourceTest {
protected:
    void SetUp() override {
        X11IdleSourceTest::SetUp();
        source = X11IdleSource::open(server.displayName());
        ASSERT_TRUE(source);
        ASSERT_TRUE(source->watchesForInput());
        source->listenThroughEventLoop(std::chrono::milliseconds(800));
    }

    // Turns the loop for a while, as it does between two ticks.
    static void turnTheLoop(int milliseconds) {
        turnTheLoopUntil([] { return false; }, milliseconds);
    }
    // Turns the loop until the condition holds, at most `milliseconds`.
    static void turnTheLoopUntil(const std::function<bool()>& condition, int milliseconds) {
        QDeadlineTimer until(milliseconds);
        while (!condition() && !until.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(until.remainingTime()));
    }

    int argc{1};
    char name[5]{"test"};
    char* argv[2]{name, nullptr};
    QCoreApplication application{argc, argv};
    std::unique_ptr<X11IdleSource> source;
};

TEST_F(ListeningIdleSourceTest, ALongPauseIsTimedWithoutLookingAtTheConnection) {
    auto looking = X11IdleSource::open(server.displayName());
    ASSERT_TRUE(looking);
    // A pause that starts now: the server's idle time counts from its start.
    ASSERT_EQ(server.runClient({"xdotool", "mousemove", "5", "5"}), 0);
    idleSeconds(*source);
    idleSeconds(*looking);
    turnTheLoop(350);
    const uint64_t shortPause = source->connectionReads();
    EXPECT_GE(idleSeconds(*source), 0.3);
    // (Looked at once, or twice when a loaded server's two clocks disagree
    // and the read asks once more.)
    EXPECT_GT(source->connectionReads(), shortPause) << "a pause shorter than 0.8 s is looked at";
    turnTheLoop(550);
    EXPECT_GE(idleSeconds(*source), 0.85 - kUnderstated);

    const uint64_t reads = source->connectionReads();
    const uint64_t asked = source->questionsAsked();
    const uint64_t lookingReads = looking->connectionReads();
    double last = 0;
    for (int tick = 0; tick < 8; ++tick) {
        turnTheLoop(30);
        const double idle = idleSeconds(*source);
        EXPECT_GT(idle, last) << "the pause grows";
        last = idle;
        idleSeconds(*looking);
    }
    EXPECT_EQ(source->connectionReads(), reads) << "the loop had nothing to hand over";
    EXPECT_GE(looking->connectionReads(), lookingReads + 8) << "without the loop every read looks";
    EXPECT_EQ(source->questionsAsked(), asked) << "nor was the server asked";
    const std::vector<int> polled = descriptorsTheEventLoopPolls();
    ASSERT_FALSE(polled.empty());
    for (int descriptor : polled)
        EXPECT_FALSE(isSocket(descriptor)) << "the loop's wake-ups look at connection " << descriptor;
    EXPECT_EQ(source->connectionReads(), reads);

    const auto sent = SteadyClock::now();
    ASSERT_EQ(server.runClient({"xdotool", "mousemove", "20", "20"}), 0);
    turnTheLoopUntil([&] { return source->connectionReads() > reads; }, 2000);
    EXPECT_EQ(source->connectionReads(), reads + 1) << "the report was taken in as it came";
    expectInputSince(*source, sent, "input reported through the loop");
    EXPECT_EQ(source->questionsAsked(), asked) << "the report times the input";

    // The pause after the input is looked at while it is short, and listened
    // to again once it is long.
    turnTheLoop(350);
    const uint64_t afterInput = source->connectionReads();
    EXPECT_GE(idleSeconds(*source), 0.3);
    EXPECT_GT(source->connectionReads(), afterInput);
    turnTheLoop(500);
    EXPECT_GE(idleSeconds(*source), 0.85 - kUnderstated);
    const uint64_t standing = source->connectionReads();
    const uint64_t askedStanding = source->questionsAsked();
    turnTheLoop(50);
    EXPECT_GE(idleSeconds(*source), 0.9 - kUnderstated);
    EXPECT_EQ(source->connectionReads(), standing);
    EXPECT_EQ(source->questionsAsked(), askedStanding);
    EXPECT_NEAR(idleSeconds(*X11IdleSource::open(server.displayName())), idleSeconds(*source), 0.05)
        << "the server's own answer agrees";
}

TEST_F(ListeningIdleSourceTest, AServerThatGoesAwayIsHeardOnceAndReadsAsNoInput) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_GE(idleSeconds(*source), 0.25);
    turnTheLoop(600);
    EXPECT_GE(idleSeconds(*source), 0.85 - kUnderstated);
    const uint64_t reads = source->connectionReads();
    server.stop();
    testing::internal::CaptureStderr();
    // A closed connection stays readable; a listener left on would spin.
    turnTheLoop(200);
    EXPECT_LE(source->connectionReads(), reads + 1);
    const uint64_t after = source->idleTimeNanoseconds();
    turnTheLoop(100);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(after, NoInputIdleSource::kIdleTimeNanoseconds);
    EXPECT_LE(source->connectionReads(), reads + 2);
    EXPECT_NE(output.find("idle-time query"), std::string::npos);
}

TEST(X11IdleSource, NoServerGivesNoSource) {
    EXPECT_FALSE(X11IdleSource::open(":65000"));
    EXPECT_FALSE(X11IdleSource::open("not a display"));
}

TEST_F(X11IdleSourceTest, DesktopChoosesTheXServerInAnX11Session) {
    auto x11 = DesktopIdleSource::choose({"x11", server.displayName(), "", ""});
    EXPECT_EQ(x11->kind(), DesktopIdleSource::Kind::X11);
    const auto sent = SteadyClock::now();
    ASSERT_EQ(server.runClient({"xdotool", "mousemove", "5", "5"}), 0);
    expectInputSince(*x11, sent, "the pointer moved");

    testing::internal::CaptureStderr();
    auto none = DesktopIdleSource::choose({"tty", "", "", ""});
    auto unreachable = DesktopIdleSource::choose({"x11", ":65000", "", ""});
    testing::internal::GetCapturedStderr();
    for (auto* source : {none.get(), unreachable.get()}) {
        EXPECT_EQ(source->kind(), DesktopIdleSource::Kind::NoInput);
        EXPECT_GE(idleSeconds(*source), 3600) << "no input keeps every tick passive";
    }
}

} // namespace
