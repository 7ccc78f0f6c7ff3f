#pragma once

#include <cstdint>
#include <string>

// A key name looked up once in a table shared by the whole program and then
// known by its small number. Code that reads and writes the same keys many
// times a second (a state's parameters on every tick) keeps these, so a
// dictionary finds the entry by number instead of comparing key strings.
// Two keys of the same name have the same number. Main thread only.
class DictionaryKey {
public:
    explicit DictionaryKey(const std::string& name);
    explicit DictionaryKey(const char* name)
        : DictionaryKey(std::string(name)) {}

    const std::string& name() const { return *m_name; }
    uint32_t index() const { return m_index; }

    bool operator==(const DictionaryKey& other) const { return m_index == other.m_index; }

private:
    const std::string* m_name;
    uint32_t m_index;
};
