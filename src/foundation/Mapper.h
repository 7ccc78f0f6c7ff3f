#pragma once

#include "foundation/Producer.h"

#include <functional>
#include <memory>

// A producer of mapped values, fed by a source producer. Subscribing to it
// also maps the source's latest value (if any) and hands it to every
// subscriber of the mapper. The mapper keeps its source alive; the source
// reaches the mapper weakly, so a mapper no one holds stops mapping.
template<class S, class T>
class Mapper : public Producer<T> {
public:
    static std::shared_ptr<Mapper> create(std::shared_ptr<Producer<S>> source,
                                          std::function<T(const S&)> mapper) {
        std::shared_ptr<Mapper> created(new Mapper(source));
        std::weak_ptr<Mapper> weak = created;
        created->m_sourceSubscriber = Subscriber<S>::create([weak, mapper](const S& value) {
            if (auto strong = weak.lock())
                strong->notifySubscribers(mapper(value));
        });
        source->subscribe(created->m_sourceSubscriber);
        return created;
    }

    void subscribe(std::shared_ptr<Subscriber<T>> subscriber) override {
        Producer<T>::subscribe(std::move(subscriber));
        m_source->run(m_sourceSubscriber);
    }

    const std::shared_ptr<Producer<S>>& source() const { return m_source; }

private:
    explicit Mapper(std::shared_ptr<Producer<S>> source)
        : m_source(std::move(source))
        , m_sourceSubscriber(Subscriber<S>::create([](const S&) {})) {}

    const std::shared_ptr<Producer<S>> m_source;
    std::shared_ptr<Subscriber<S>> m_sourceSubscriber;
};
