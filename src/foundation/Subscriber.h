/*
 * Adapts a plain function to the subscriber interface, so each `next` call runs it synchronously
 * with the value.
 */
#pragma once

#include "foundation/SubscriberType.h"

#include <functional>
#include <memory>

// Wraps the closure that receives a stream's values.
template<class T>
class Subscriber : public SubscriberType<T> {
public:
    explicit Subscriber(std::function<void(const T&)> nextAction)
        : m_nextAction(std::move(nextAction)) {}

    static std::shared_ptr<Subscriber> create(std::function<void(const T&)> nextAction) {
        return std::make_shared<Subscriber>(std::move(nextAction));
    }

    // The function must not be empty, or this call throws `std::bad_function_call`.
    void next(const T& value) override { m_nextAction(value); }

private:
    const std::function<void(const T&)> m_nextAction;
};
