#pragma once

#include "foundation/PointerKeepingSourcesAlive.h"
#include "foundation/Producer.h"
#include "foundation/WeakVariable.h"

#include <functional>
#include <memory>

// A producer of mapped values, fed by a source producer. Subscribing to it
// also maps the source's latest value (if any) and hands it to every
// subscriber of the mapper.
//
// The source's subscriber holds the mapper, so a chain built and subscribed to
// in one expression keeps delivering; the mapper reaches its source and that
// subscriber weakly, so there is no cycle, and the pointer `create` answers
// also keeps the source alive for whoever holds it.
template<class S, class T>
class Mapper : public Producer<T> {
public:
    static std::shared_ptr<Mapper> create(std::shared_ptr<Producer<S>> source,
                                          std::function<T(const S&)> mapper) {
        std::shared_ptr<Mapper> created(new Mapper(source));
        auto sourceSubscriber = Subscriber<S>::create(
            [created, mapper](const S& value) { created->notifySubscribers(mapper(value)); });
        created->m_sourceSubscriber = sourceSubscriber;
        source->subscribe(sourceSubscriber);
        return pointerKeepingSourcesAlive(created, std::move(source));
    }

    void subscribe(std::shared_ptr<Subscriber<T>> subscriber) override {
        Producer<T>::subscribe(std::move(subscriber));
        auto source = m_source.lock();
        auto sourceSubscriber = m_sourceSubscriber.lock();
        if (source && sourceSubscriber)
            source->run(sourceSubscriber);
    }

    // Null once the source is gone.
    std::shared_ptr<Producer<S>> source() const { return m_source.lock(); }

private:
    explicit Mapper(const std::shared_ptr<Producer<S>>& source)
        : m_source(weakReferenceTo(source)) {}

    const std::weak_ptr<Producer<S>> m_source;
    std::weak_ptr<Subscriber<S>> m_sourceSubscriber;
};
