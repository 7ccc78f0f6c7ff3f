#pragma once

#include "foundation/Listener.h"
#include "platform/core/ObserverList.h"

// The listeners of one variable, in the order added. A notification reaches the
// listeners present when it begins; one added meanwhile hears the next change.
template<class T>
class ListenerList {
public:
    void append(Listener<T> listener) { m_listeners.add(std::move(listener)); }

    // The value is a copy: a write made by a listener must not change what the
    // rest hear.
    void notify(const T value) { m_listeners.notify(value); }

    size_t size() const { return m_listeners.size(); }

private:
    ObserverList<const T&> m_listeners;
};
