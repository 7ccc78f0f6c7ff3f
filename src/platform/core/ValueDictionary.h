#pragma once

#include "platform/core/ObserverId.h"
#include "platform/core/Value.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Values by key, with observers per key. Writes do not notify by themselves:
// the owner calls notify(key) after a write it wants observed. Copies carry the
// values, not the observers.
class ValueDictionary {
public:
    using Observer = std::function<void(const std::string& key)>;
    using Storage = std::map<std::string, Value>;

    ValueDictionary() = default;
    ValueDictionary(std::initializer_list<Storage::value_type> values)
        : m_values(values) {}
    ValueDictionary(const ValueDictionary& other)
        : m_values(other.m_values) {}
    ValueDictionary& operator=(const ValueDictionary& other) {
        m_values = other.m_values;
        return *this;
    }

    Value get(const std::string& key) const;
    bool contains(const std::string& key) const { return m_values.contains(key); }
    void set(const std::string& key, Value value) { m_values[key] = std::move(value); }
    void remove(const std::string& key) { m_values.erase(key); }
    std::vector<std::string> keys() const;
    size_t size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }

    Storage::const_iterator begin() const { return m_values.begin(); }
    Storage::const_iterator end() const { return m_values.end(); }

    ObserverId observe(const std::string& key, Observer observer);
    void removeObserver(ObserverId id);
    // Calls the key's observers synchronously, in the order they were added. An
    // observer removed while this runs is not called afterwards.
    void notify(const std::string& key);

    bool operator==(const ValueDictionary& other) const { return m_values == other.m_values; }

private:
    struct Registration {
        ObserverId id;
        std::string key;
        Observer observer;
    };

    Storage m_values;
    std::vector<Registration> m_observers;
    ObserverId m_nextObserverId{1};
};
