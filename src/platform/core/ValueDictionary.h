#pragma once

#include "platform/core/DictionaryKey.h"
#include "platform/core/ObserverList.h"
#include "platform/core/TickPath.h"
#include "platform/core/Value.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Values by key, with observers per key. Writes do not notify by themselves:
// the owner calls notify(key) after a write it wants observed. Copies carry the
// values, not the observers.
//
// Every operation takes the key as a string or as a DictionaryKey. Both reach
// the same entries; a DictionaryKey finds its entry and its observers without
// comparing strings, for code that touches the same keys over and over.
class ValueDictionary {
public:
    using Observers = ObserverList<const std::string&>;
    using Observer = Observers::Observer;
    using Storage = std::map<std::string, Value>;

    ValueDictionary() = default;
    ValueDictionary(std::initializer_list<Storage::value_type> values)
        : m_values(values) {}
    ValueDictionary(const ValueDictionary& other)
        : m_values(other.m_values) {}
    ValueDictionary& operator=(const ValueDictionary& other);

    Value get(const std::string& key) const;
    bool contains(const std::string& key) const { return m_values.contains(key); }
    void set(const std::string& key, Value value);
    void remove(const std::string& key);
    std::vector<std::string> keys() const;
    size_t size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }

    // The entry of a key, none when absent.
    const Value* find(const DictionaryKey& key) const { return slot(key); }
    Value get(const DictionaryKey& key) const;
    bool contains(const DictionaryKey& key) const { return slot(key) != nullptr; }
    OSTREL_TICK_PATH void set(const DictionaryKey& key, const Value& value) {
        if (Value* entry = slot(key))
            *entry = value;
        else
            add(key, value);
    }

    Storage::const_iterator begin() const { return m_values.begin(); }
    Storage::const_iterator end() const { return m_values.end(); }

    ObserverId observe(const std::string& key, Observer observer);
    void removeObserver(ObserverId id);
    // Calls the key's observers synchronously, in the order they were added. An
    // observer removed while this runs is not called afterwards; one added
    // while this runs is called from the next notification on.
    void notify(const std::string& key);
    OSTREL_TICK_PATH void notify(const DictionaryKey& key) {
        if (Observers* observers = observersOf(key))
            observers->notify(key.name());
    }
    // Whether anyone observes the key now.
    bool isObserved(const DictionaryKey& key) const;

    bool operator==(const ValueDictionary& other) const { return m_values == other.m_values; }

private:
    // A key's entry (or its observers) found once by name and then kept by the
    // key's number; `entry` null means the key is absent.
    template<typename T>
    struct Slot {
        bool resolved{false};
        T* entry{nullptr};
    };

    // Found by the key's number once resolved: these run many times a tick.
    Value* slot(const DictionaryKey& key) const {
        if (key.index() < m_slots.size() && m_slots[key.index()].resolved)
            return m_slots[key.index()].entry;
        return resolveSlot(key);
    }
    Observers* observersOf(const DictionaryKey& key) const {
        if (key.index() < m_observerSlots.size() && m_observerSlots[key.index()].resolved)
            return m_observerSlots[key.index()].entry;
        return resolveObservers(key);
    }
    Value* resolveSlot(const DictionaryKey& key) const;
    Observers* resolveObservers(const DictionaryKey& key) const;
    void add(const DictionaryKey& key, const Value& value);

    Storage m_values;
    // A key's observers stay in the map once it has had one (an empty list when
    // they are gone), so the slots below never point at a removed list.
    std::map<std::string, Observers> m_observers;
    // Caches by key number. Adding or removing an entry by name, or assigning,
    // forgets the entry slots; a first observer of a key forgets the observer slots.
    mutable std::vector<Slot<Value>> m_slots;
    mutable std::vector<Slot<Observers>> m_observerSlots;
};
