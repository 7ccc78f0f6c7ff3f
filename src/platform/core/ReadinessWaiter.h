#pragma once

#include <functional>
#include <memory>
#include <thread>

// Waits for a descriptor to turn readable on a thread of its own, then hands
// `ready` to `post`, which runs it on the owner's thread.
//
// Every descriptor the main event loop polls is set up and torn down by the
// kernel on each of its wake-ups, four a second all day. A descriptor that is
// silent nearly all the time (a signal pipe, a settings folder's changes, a
// connection that carries hot keys) is cheaper waited for here: this thread
// sleeps in one poll until something comes, and the main loop's wake-ups do
// not see it.
//
// Readiness is level-triggered, so after a hand-over the descriptor is not
// watched again until `ready` has run on the owner's thread and has had the
// chance to read what came. A hand-over still queued when the waiter goes is
// not run. `post` is called on the waiting thread and must be safe there.
class ReadinessWaiter {
public:
    using Post = std::function<void(std::function<void()> work)>;

    ReadinessWaiter(int descriptor, Post post, std::function<void()> ready);
    // Stops the thread and waits for it; call it on the owner's thread.
    ~ReadinessWaiter();
    ReadinessWaiter(const ReadinessWaiter&) = delete;
    ReadinessWaiter& operator=(const ReadinessWaiter&) = delete;

    // While disabled, readiness is not handed over (a broken connection
    // stays readable for good).
    void setEnabled(bool enabled);
    bool isEnabled() const;
    // Whether the thread could be started; without it nothing is handed over.
    bool isWaiting() const { return m_thread.joinable(); }

private:
    struct Shared;

    void wait();

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};
