#include "platform/core/DictionaryKey.h"

#include <deque>
#include <unordered_map>

namespace {

// The names in the order they were first seen; a deque keeps each one where it
// is while more are added, so keys may point at their name.
struct KeyTable {
    std::deque<std::string> names;
    std::unordered_map<std::string, uint32_t> indexes;
};

KeyTable& table() {
    static KeyTable keys;
    return keys;
}

} // namespace

DictionaryKey::DictionaryKey(const std::string& name) {
    KeyTable& keys = table();
    auto [it, added] = keys.indexes.try_emplace(name, uint32_t(keys.names.size()));
    if (added)
        keys.names.push_back(name);
    m_index = it->second;
    m_name = &keys.names[m_index];
}
