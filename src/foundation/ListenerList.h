#pragma once

#include "foundation/Listener.h"

#include <vector>

// The listeners of one variable, in the order added. A notification reaches the
// listeners present when it begins; one added meanwhile hears the next change.
template<class T>
class ListenerList {
public:
    void append(Listener<T> listener) { m_listeners.push_back(std::move(listener)); }

    // Takes a copy: a write made by a listener must not change what the rest hear.
    void notify(const T value) const {
        const auto present = m_listeners;
        for (const auto& listener : present)
            listener(value);
    }

    size_t size() const { return m_listeners.size(); }

private:
    std::vector<Listener<T>> m_listeners;
};
