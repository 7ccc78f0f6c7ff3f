#pragma once

#include "foundation/StreamType.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

template<class S, class T>
class Mapper;

// Keeps its latest value and pushes every emitted value to its subscribers,
// synchronously and in subscription order. Subscribing delivers nothing at
// once; `run` hands one subscriber the latest value.
template<class T>
class Producer : public StreamType<T>, public std::enable_shared_from_this<Producer<T>> {
public:
    Producer() = default;

    static std::shared_ptr<Producer> create() { return std::make_shared<Producer>(); }

    const std::vector<std::shared_ptr<Subscriber<T>>>& subscribers() const { return m_subscribers; }
    const std::optional<T>& latestValue() const { return m_latestValue; }

    virtual void emit(const T& value) {
        m_latestValue = value;
        const auto present = m_subscribers;
        for (const auto& subscriber : present)
            subscriber->next(value);
    }

    void subscribe(std::shared_ptr<Subscriber<T>> subscriber) override {
        m_subscribers.push_back(std::move(subscriber));
    }

    void run(std::shared_ptr<Subscriber<T>> subscriber) override {
        if (m_latestValue)
            subscriber->next(*m_latestValue);
    }

    // A producer of transformed values fed by this one.
    template<class U>
    std::shared_ptr<Producer<U>> map(std::function<U(const T&)> mapper) {
        return Mapper<T, U>::create(this->shared_from_this(), std::move(mapper));
    }

protected:
    void notifySubscribers(const T& value) const {
        const auto present = m_subscribers;
        for (const auto& subscriber : present)
            subscriber->next(value);
    }

private:
    std::vector<std::shared_ptr<Subscriber<T>>> m_subscribers;
    std::optional<T> m_latestValue;
};

#include "foundation/Mapper.h"
