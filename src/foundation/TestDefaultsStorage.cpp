/*
 * Keeps settings in a map from key to PropertyList, with the kind of each entry deciding which
 * getter accepts it. Stores replace the entry, kind included, and the getters look the key up and
 * check the kind before unwrapping, with no conversion between kinds. A fallback answer can equal
 * a real value, so `defined` is what tells an absent key from a stored one.
 */
#include "foundation/TestDefaultsStorage.h"

bool TestDefaultsStorage::defined(const std::string& key) {
    return defaultsDictionary.contains(key);
}

void TestDefaultsStorage::registerDefault(double value, const std::string& key) {
    // `try_emplace` leaves a present key alone: after storing 7.0, registering 5.0 still reads
    // back 7.0.
    defaultsDictionary.try_emplace(key, PropertyList(value));
}

void TestDefaultsStorage::registerDefault(int64_t value, const std::string& key) {
    defaultsDictionary.try_emplace(key, PropertyList(value));
}

void TestDefaultsStorage::registerDefault(bool value, const std::string& key) {
    defaultsDictionary.try_emplace(key, PropertyList(value));
}

void TestDefaultsStorage::store(double value, const std::string& key) {
    defaultsDictionary[key] = PropertyList(value);
}

void TestDefaultsStorage::store(int64_t value, const std::string& key) {
    defaultsDictionary[key] = PropertyList(value);
}

void TestDefaultsStorage::store(bool value, const std::string& key) {
    defaultsDictionary[key] = PropertyList(value);
}

double TestDefaultsStorage::getTimeInterval(const std::string& key) {
    auto entry = defaultsDictionary.find(key);
    // An entry of kind Integer also ends here, so an integer 3 under this key reads as -1.0, not
    // 3.0.
    if (entry == defaultsDictionary.end() || entry->second.kind() != PropertyList::Kind::Real)
        return -1.0;
    return entry->second.realValue();
}

int64_t TestDefaultsStorage::getInteger(const std::string& key) {
    auto entry = defaultsDictionary.find(key);
    if (entry == defaultsDictionary.end() || entry->second.kind() != PropertyList::Kind::Integer)
        return -1;
    return entry->second.integerValue();
}

bool TestDefaultsStorage::getBoolean(const std::string& key) {
    auto entry = defaultsDictionary.find(key);
    if (entry == defaultsDictionary.end() || entry->second.kind() != PropertyList::Kind::Bool)
        return false;
    return entry->second.boolValue();
}

std::optional<DefaultsStorageAPI::Array> TestDefaultsStorage::getArray(const std::string& key) {
    auto entry = defaultsDictionary.find(key);
    // The optional returned is always engaged, holding an empty array in the fallback case.
    if (entry == defaultsDictionary.end() || entry->second.kind() != PropertyList::Kind::Array)
        return Array();
    return entry->second.arrayValue();
}

void TestDefaultsStorage::registerDefault(const Array& value, const std::string& key) {
    defaultsDictionary[key] = PropertyList(value);
}

void TestDefaultsStorage::store(const Array& value, const std::string& key) {
    defaultsDictionary[key] = PropertyList(value);
}
