#pragma once

#include "foundation/StreamType.h"

#include "platform/core/Log.h"

// An abstract stream: a concrete stream overrides both operations; reaching
// these is a programming error.
template<class T>
class BaseStream : public StreamType<T> {
public:
    void subscribe(std::shared_ptr<Subscriber<T>>) override { fatal(""); }
    void run(std::shared_ptr<Subscriber<T>>) override { fatal(""); }
};
