/*
 * Passes typed reads and writes through to one Defaults object. The constructor builds three
 * closures over the same reference: writes and registrations run through `syncStore`, scalar reads
 * through `accessStore`, and `getArray` and `defined` look at the raw object through `m_defaults`.
 * The reference is not owned, so the Defaults object must outlive this storage.
 */
#include "foundation/StandardUserDefaultsStorage.h"

#include "platform/core/Defaults.h"

StandardUserDefaultsStorage::StandardUserDefaultsStorage()
    : StandardUserDefaultsStorage(Defaults::standard()) {}

StandardUserDefaultsStorage::StandardUserDefaultsStorage(Defaults& defaults)
    : syncStore([&defaults](const std::function<void(Defaults&)>& step) { step(defaults); })
    , accessStore([&defaults](const std::function<std::any(Defaults&)>& step) { return step(defaults); })
    , m_defaults([&defaults]() -> Defaults& { return defaults; }) {}

StandardUserDefaultsStorage& StandardUserDefaultsStorage::shared() {
    // Built on the first call and kept until the program exits; later calls return the same
    // object.
    static StandardUserDefaultsStorage storage;
    return storage;
}

void StandardUserDefaultsStorage::registerDefault(double value, const std::string& key) {
    // The step may capture its arguments by reference because `syncStore` runs it before
    // returning.
    syncStore([&](Defaults& d) { d.registerDefaults({{key, PropertyList(value)}}); });
}

void StandardUserDefaultsStorage::store(double value, const std::string& key) {
    syncStore([&](Defaults& d) { d.setReal(key, value); });
}

double StandardUserDefaultsStorage::getTimeInterval(const std::string& key) {
    // The value travels as `std::any`, and the cast demands the exact stored type: if the step
    // yielded anything but a double, `std::any_cast` would throw `std::bad_any_cast`, as no
    // numeric conversion takes place.
    return std::any_cast<double>(accessStore([&](Defaults& d) -> std::any { return d.real(key); }));
}

void StandardUserDefaultsStorage::registerDefault(int64_t value, const std::string& key) {
    syncStore([&](Defaults& d) { d.registerDefaults({{key, PropertyList(value)}}); });
}

void StandardUserDefaultsStorage::store(int64_t value, const std::string& key) {
    syncStore([&](Defaults& d) { d.setInteger(key, value); });
}

int64_t StandardUserDefaultsStorage::getInteger(const std::string& key) {
    return std::any_cast<int64_t>(accessStore([&](Defaults& d) -> std::any { return d.integer(key); }));
}

void StandardUserDefaultsStorage::registerDefault(bool value, const std::string& key) {
    syncStore([&](Defaults& d) { d.registerDefaults({{key, PropertyList(value)}}); });
}

void StandardUserDefaultsStorage::store(bool value, const std::string& key) {
    syncStore([&](Defaults& d) { d.setBool(key, value); });
}

bool StandardUserDefaultsStorage::getBoolean(const std::string& key) {
    return std::any_cast<bool>(accessStore([&](Defaults& d) -> std::any { return d.boolean(key); }));
}

void StandardUserDefaultsStorage::registerDefault(const Array& value, const std::string& key) {
    syncStore([&](Defaults& d) { d.registerDefaults({{key, PropertyList(value)}}); });
}

std::optional<DefaultsStorageAPI::Array> StandardUserDefaultsStorage::getArray(const std::string& key) {
    const PropertyList object = m_defaults().object(key);
    // A value of another kind gives nullopt, so callers can tell it from a stored empty array.
    if (object.kind() != PropertyList::Kind::Array)
        return std::nullopt;
    return object.arrayValue();
}

void StandardUserDefaultsStorage::store(const Array& value, const std::string& key) {
    syncStore([&](Defaults& d) { d.setObject(key, PropertyList(value)); });
}

bool StandardUserDefaultsStorage::defined(const std::string& key) {
    return !m_defaults().object(key).isNone();
}
