#include "platform/core/ReadinessWaiter.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

struct ReadinessWaiter::Shared {
    int descriptor{-1};
    // Wakes the waiting thread to look at the flags again.
    int control{-1};
    Post post;
    std::function<void()> ready;
    std::atomic<bool> stopping{false};
    std::atomic<bool> enabled{true};
    // A hand-over is on its way or running: the descriptor is not watched.
    std::atomic<bool> handedOver{false};

    ~Shared() {
        if (control >= 0)
            ::close(control);
    }

    void wakeThread() const {
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t written = ::write(control, &one, sizeof one);
    }
};

ReadinessWaiter::ReadinessWaiter(int descriptor, Post post, std::function<void()> ready)
    : m_shared(std::make_shared<Shared>()) {
    m_shared->descriptor = descriptor;
    m_shared->post = std::move(post);
    m_shared->ready = std::move(ready);
    m_shared->control = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_shared->control < 0 || descriptor < 0)
        return;
    try {
        m_thread = std::thread([this] { wait(); });
        pthread_setname_np(m_thread.native_handle(), "ostrel-waiter");
    } catch (const std::system_error&) {
        // No thread to be had: the descriptor goes unwatched, as isWaiting() tells.
    }
}

ReadinessWaiter::~ReadinessWaiter() {
    m_shared->stopping = true;
    if (!m_thread.joinable())
        return;
    m_shared->wakeThread();
    m_thread.join();
}

void ReadinessWaiter::setEnabled(bool enabled) {
    if (m_shared->enabled.exchange(enabled) != enabled && m_thread.joinable())
        m_shared->wakeThread();
}

bool ReadinessWaiter::isEnabled() const {
    return m_shared->enabled;
}

void ReadinessWaiter::wait() {
    // The thread keeps its own reference: the hand-overs it posts carry it on.
    const std::shared_ptr<Shared> shared = m_shared;
    for (;;) {
        const bool watching = shared->enabled && !shared->handedOver;
        pollfd descriptors[2] = {{shared->control, POLLIN, 0},
                                 {watching ? shared->descriptor : -1, POLLIN, 0}};
        if (::poll(descriptors, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (descriptors[0].revents & POLLIN) {
            uint64_t count = 0;
            [[maybe_unused]] ssize_t read = ::read(shared->control, &count, sizeof count);
        }
        if (shared->stopping)
            return;
        // Disabled while it slept: what came waits for the waiter to be enabled.
        if (!watching || descriptors[1].revents == 0 || !shared->enabled)
            continue;
        if (descriptors[1].revents & POLLNVAL) {
            // The descriptor was closed under the waiter: nothing more to wait for.
            shared->enabled = false;
            continue;
        }
        shared->handedOver = true;
        shared->post([shared] {
            if (shared->stopping)
                return;
            // Disabled since it was posted: the owner hears of it once enabled again.
            if (shared->enabled)
                shared->ready();
            // `ready` may have ended the waiter; the flags live on with `shared`.
            shared->handedOver = false;
            if (!shared->stopping)
                shared->wakeThread();
        });
    }
}
