/*
 * Keeps the string-keyed map as the one source of values and lays two caches over it, indexed by a
 * DictionaryKey's number, so that repeated access skips the search by name. A slot is filled at
 * the first lookup and remembers a miss as well as a hit, so code that changes which keys exist
 * has to put the slots right too. The cached pointers can be kept because std::map does not move a
 * node when others come or go.
 */
#include "platform/core/ValueDictionary.h"

#include <algorithm>

namespace {

template<typename Slots>
auto& slotFor(Slots& slots, const DictionaryKey& key) {
    // Key number 7 on an empty cache makes eight slots, the new ones unresolved. Growing may move
    // the slots, so a reference from an earlier call must not be used after this.
    if (key.index() >= slots.size())
        slots.resize(key.index() + 1);
    return slots[key.index()];
}

} // namespace

ValueDictionary& ValueDictionary::operator=(const ValueDictionary& other) {
    if (this != &other) {
        // Assigning the map may free nodes or reuse them for other keys, so no cached pointer
        // survives it. This dictionary's own observers stay registered.
        m_values = other.m_values;
        m_slots.clear();
    }
    return *this;
}

Value ValueDictionary::get(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? Value() : it->second;
}

void ValueDictionary::set(const std::string& key, Value value) {
    // An existing entry keeps its node, so overwriting leaves the slots valid. A new key clears
    // them because a slot may remember it as absent.
    auto [it, added] = m_values.try_emplace(key);
    it->second = std::move(value);
    if (added)
        m_slots.clear();
}

void ValueDictionary::remove(const std::string& key) {
    if (m_values.erase(key))
        m_slots.clear();
}

std::vector<std::string> ValueDictionary::keys() const {
    std::vector<std::string> result;
    result.reserve(m_values.size());
    for (auto& [key, value] : m_values)
        result.push_back(key);
    return result;
}

Value* ValueDictionary::resolveSlot(const DictionaryKey& key) const {
    Slot<Value>& slot = slotFor(m_slots, key);
    if (!slot.resolved) {
        auto it = const_cast<Storage&>(m_values).find(key.name());
        slot.entry = it == m_values.end() ? nullptr : &it->second;
        slot.resolved = true;
    }
    return slot.entry;
}

Value ValueDictionary::get(const DictionaryKey& key) const {
    const Value* entry = slot(key);
    return entry ? *entry : Value();
}

void ValueDictionary::add(const DictionaryKey& key, const Value& value) {
    // Other entries stay where they are: only this key's slot changes.
    Value& entry = m_values[key.name()];
    entry = value;
    // The slot is already resolved: set got null from it just before calling this, so filling in
    // the pointer is enough.
    slotFor(m_slots, key).entry = &entry;
}

ObserverId ValueDictionary::observe(const std::string& key, Observer observer) {
    auto [it, added] = m_observers.try_emplace(key);
    // A slot may remember that this key had no observers, and notify by DictionaryKey would then
    // pass over the new one.
    if (added)
        m_observerSlots.clear();
    return it->second.add(std::move(observer));
}

void ValueDictionary::removeObserver(ObserverId id) {
    for (auto& [key, observers] : m_observers) {
        if (observers.remove(id))
            return;
    }
}

ValueDictionary::Observers* ValueDictionary::resolveObservers(const DictionaryKey& key) const {
    Slot<Observers>& slot = slotFor(m_observerSlots, key);
    if (!slot.resolved) {
        auto it = const_cast<std::map<std::string, Observers>&>(m_observers).find(key.name());
        slot.entry = it == m_observers.end() ? nullptr : &it->second;
        slot.resolved = true;
    }
    return slot.entry;
}

bool ValueDictionary::isObserved(const DictionaryKey& key) const {
    const Observers* observers = observersOf(key);
    return observers && !observers->empty();
}

void ValueDictionary::notify(const std::string& key) {
    auto it = m_observers.find(key);
    if (it != m_observers.end())
        it->second.notify(key);
}
