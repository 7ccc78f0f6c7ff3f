#pragma once

#include "foundation/Subscriber.h"

#include <memory>

// A source of values: `subscribe` adds a receiver of future values, `run`
// hands one receiver what the stream holds now.
template<class T>
class StreamType {
public:
    using StreamValueType = T;
    virtual ~StreamType() = default;
    virtual void subscribe(std::shared_ptr<Subscriber<T>> subscriber) = 0;
    virtual void run(std::shared_ptr<Subscriber<T>> subscriber) = 0;
};
