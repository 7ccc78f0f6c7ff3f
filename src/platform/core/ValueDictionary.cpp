#include "platform/core/ValueDictionary.h"

#include <algorithm>

Value ValueDictionary::get(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? Value() : it->second;
}

std::vector<std::string> ValueDictionary::keys() const {
    std::vector<std::string> result;
    result.reserve(m_values.size());
    for (auto& [key, value] : m_values)
        result.push_back(key);
    return result;
}

ObserverId ValueDictionary::observe(const std::string& key, Observer observer) {
    ObserverId id = m_nextObserverId++;
    m_observers.push_back({id, key, std::move(observer)});
    return id;
}

void ValueDictionary::removeObserver(ObserverId id) {
    std::erase_if(m_observers, [id](const Registration& registration) { return registration.id == id; });
}

void ValueDictionary::notify(const std::string& key) {
    std::vector<ObserverId> due;
    for (auto& registration : m_observers) {
        if (registration.key == key)
            due.push_back(registration.id);
    }
    for (ObserverId id : due) {
        auto it = std::find_if(m_observers.begin(), m_observers.end(),
                               [id](const Registration& registration) { return registration.id == id; });
        if (it == m_observers.end())
            continue;
        // A copy: the observer may add or remove observers while it runs.
        Observer observer = it->observer;
        observer(key);
    }
}
