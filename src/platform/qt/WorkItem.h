#pragma once

#include <functional>
#include <memory>

// A piece of work for the main queue that can be cancelled until it runs.
// Copies share the same work: cancelling one cancels all.
class WorkItem {
public:
    WorkItem() = default;
    explicit WorkItem(std::function<void()> work)
        : m_state(std::make_shared<State>(State{std::move(work), false})) {}

    void cancel() {
        if (m_state) {
            m_state->cancelled = true;
            m_state->work = nullptr;
        }
    }
    bool isCancelled() const { return !m_state || m_state->cancelled; }

    // Runs the work unless cancelled.
    void perform() const {
        if (!m_state || m_state->cancelled || !m_state->work)
            return;
        auto work = m_state->work;
        work();
    }

private:
    struct State {
        std::function<void()> work;
        bool cancelled{false};
    };
    std::shared_ptr<State> m_state;
};
