#pragma once

#include "platform/core/ObserverId.h"
#include "platform/core/TickPath.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// The observers of one thing, called in the order they were added: of a
// keyed value, a setting, the modal gate or a variable.
//
// A notification calls the observers present when it begins: one removed
// while it runs (itself included) is not called afterwards, and one added
// while it runs hears the next notification. It goes by id rather than by
// position, so an observer may add and remove observers freely. An empty
// observer is kept and skipped.
//
// Ids are unique in the process, so whoever keeps several lists can remove an
// observer by its id alone.
template<typename... Args>
class ObserverList {
public:
    using Observer = std::function<void(Args...)>;

    ObserverId add(Observer observer) {
        const ObserverId id = ObserverIds::issue();
        m_registrations.push_back({id, std::move(observer)});
        return id;
    }

    // False when no observer of this list has the id.
    bool remove(ObserverId id) {
        auto it = std::find_if(m_registrations.begin(), m_registrations.end(),
                               [id](const Registration& registration) { return registration.id == id; });
        if (it == m_registrations.end())
            return false;
        m_registrations.erase(it);
        return true;
    }

    void notify(Args... args) {
        if (!m_registrations.empty())
            notifyPresent(args...);
    }

    bool empty() const { return m_registrations.empty(); }
    size_t size() const { return m_registrations.size(); }

private:
    struct Registration {
        ObserverId id;
        Observer observer;
    };

    // Out of line, so that the many places that notify on the tick share one
    // copy of the loop, among the tick's code.
    [[gnu::noinline]] OSTREL_TICK_PATH void notifyPresent(Args... args) {
        // The list is in the order of the ids, which grow with every add.
        const ObserverId addedFromHereOn = ObserverIds::issuedFromNowOn();
        ObserverId last = 0;
        while (true) {
            auto next = std::upper_bound(m_registrations.begin(), m_registrations.end(), last,
                                         [](ObserverId id, const Registration& r) { return id < r.id; });
            if (next == m_registrations.end() || next->id >= addedFromHereOn)
                return;
            last = next->id;
            if (!next->observer)
                continue;
            // A copy: the observer may remove itself while it runs.
            const Observer observer = next->observer;
            observer(args...);
        }
    }

    std::vector<Registration> m_registrations;
};
