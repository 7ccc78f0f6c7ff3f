/*
 * Runs an application's event loop from start to end and checks what its delegate is told and
 * asked, whether the end comes from a signal, a terminate call or a plain quit of the loop. A test
 * of a run sets a RecordingDelegate, queues its trigger with a timer so that it fires inside the
 * loop, and then blocks in runWithGuard. Exit code 0 means that the application ended by itself,
 * 99 that the guard had to end it.
 */
#include "platform/qt/Application.h"
#include "support/MainLoopPoll.h"

#include <QApplication>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Logs each delegate call in events and takes its termination answers from replies, oldest first.
// With no answers left it says Now, so a test that scripts nothing quits at the first request.
class RecordingDelegate : public ApplicationDelegate {
public:
    void applicationWillFinishLaunching() override { events.push_back("willFinish"); }
    void applicationDidFinishLaunching() override { events.push_back("didFinish"); }
    TerminateReply applicationShouldTerminate() override {
        events.push_back("shouldTerminate");
        return replies.empty() ? TerminateReply::Now : next();
    }

    // Needs at least one reply, since front() on an empty vector is undefined;
    // applicationShouldTerminate checks that first.
    TerminateReply next() {
        const TerminateReply reply = replies.front();
        replies.erase(replies.begin());
        return reply;
    }

    std::vector<std::string> events;
    std::vector<TerminateReply> replies;
};

// At namespace scope because Qt requires argc and argv to stay valid for as long as the
// application object lives.
int argc = 1;
char name[] = "test";
char* argv[] = {name, nullptr};

// Runs the application with a guard that ends a loop the test failed to end.
int runWithGuard(Application& application) {
    // A local timer, destroyed when the run returns, so it cannot fire into the next test's loop.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    return application.run();
}

} // namespace

TEST(ApplicationTest, SigtermGoesThroughShouldTerminate) {
    Application application(argc, argv);
    RecordingDelegate delegate;
    application.setDelegate(&delegate);
    // Queued with a zero timer so that the signal arrives while the loop is running, not before
    // run() has begun.
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    EXPECT_EQ(runWithGuard(application), 0);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"willFinish", "didFinish", "shouldTerminate"}));
    EXPECT_TRUE(application.isTerminating());
}

TEST(ApplicationTest, TheSignalPipeIsWaitedForOffTheMainLoop) {
    Application application(argc, argv);
    RecordingDelegate delegate;
    application.setDelegate(&delegate);
    // Taken before the run, as the measure for the same list taken inside it.
    const std::vector<int> before = descriptorsTheEventLoopPolls();
    // Two empty lists would also compare equal and prove nothing.
    ASSERT_FALSE(before.empty());
    std::vector<int> running;
    // Running, the application has its signal pipe; a signal still ends the run.
    QTimer::singleShot(0, [&] {
        running = descriptorsTheEventLoopPolls();
        ::raise(SIGTERM);
    });
    EXPECT_EQ(runWithGuard(application), 0);
    // Equal lists mean that the signal pipe added no descriptor to those the main loop polls.
    EXPECT_EQ(running, before);
    EXPECT_TRUE(application.isTerminating());
}

TEST(ApplicationTest, SigintAndCancelledQuit) {
    Application application(argc, argv);
    RecordingDelegate delegate;
    // The SIGINT request takes Cancel and the later terminate call takes Now, so the log must hold
    // two requests.
    delegate.replies = {ApplicationDelegate::TerminateReply::Cancel,
                        ApplicationDelegate::TerminateReply::Now};
    application.setDelegate(&delegate);
    QTimer::singleShot(0, [] { ::raise(SIGINT); });
    // The first answer keeps the application running; the Quit command asks again.
    QTimer::singleShot(100, [&] {
        EXPECT_FALSE(application.isTerminating());
        application.terminate(nullptr);
    });
    EXPECT_EQ(runWithGuard(application), 0);
    EXPECT_EQ(delegate.events,
              (std::vector<std::string>{"willFinish", "didFinish", "shouldTerminate", "shouldTerminate"}));
}

TEST(ApplicationTest, LaterWaitsForTheReply) {
    Application application(argc, argv);
    RecordingDelegate delegate;
    // Later neither ends the run nor cancels the request: the loop goes on until the reply arrives
    // 50 ms after the start.
    delegate.replies = {ApplicationDelegate::TerminateReply::Later};
    application.setDelegate(&delegate);
    QTimer::singleShot(0, [&] { application.terminate(nullptr); });
    QTimer::singleShot(50, [&] {
        EXPECT_FALSE(application.isTerminating());
        application.replyToApplicationShouldTerminate(true);
    });
    EXPECT_EQ(runWithGuard(application), 0);
    // The reply settles the open request and does not ask the delegate again.
    EXPECT_EQ(std::count(delegate.events.begin(), delegate.events.end(), "shouldTerminate"), 1);
}

TEST(ApplicationTest, CommandsStartTheRouteAtTheApplication) {
    class Target : public Responder {
    public:
        Target() {
            // Keeps the sender of each command, so the test can tell who passed it on.
            addCommand(Selector("takeBreakNow:"), [this](Object* sender) { senders.push_back(sender); });
        }
        std::vector<Object*> senders;
    };
    Application application(argc, argv);
    Target target;
    // The application comes first in the route and the target next. A command that neither of them
    // knows, such as skipBreak:, must return false.
    application.setNextResponder(&target);
    EXPECT_TRUE(application.doCommandBySelector(Selector("takeBreakNow:")));
    EXPECT_FALSE(application.doCommandBySelector(Selector("skipBreak:")));
    ASSERT_EQ(target.senders.size(), 1u);
    // The command was given without a sender, and the application puts itself in that place.
    EXPECT_EQ(target.senders[0], &application);
    EXPECT_EQ(Application::shared(), &application);
}

TEST(ApplicationTest, QuitsThatBypassTerminateStillAskOnce) {
    // The end of the desktop session ends the event loop from outside.
    Application application(argc, argv);
    RecordingDelegate delegate;
    application.setDelegate(&delegate);
    // Quits the loop without calling terminate; the delegate must still be asked, and just once.
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    EXPECT_EQ(runWithGuard(application), 0);
    EXPECT_EQ(std::count(delegate.events.begin(), delegate.events.end(), "shouldTerminate"), 1);
}
