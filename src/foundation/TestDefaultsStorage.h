#pragma once

#include "foundation/DefaultsStorageAPI.h"

#include <map>

// The settings-store interface over a dictionary in memory, for tests.
// Reads of an absent key or of another kind answer -1, -1.0, false or an
// empty array; registering a number or a Boolean keeps an existing entry.
class TestDefaultsStorage : public DefaultsStorageAPI {
public:
    using DefaultsStorageAPI::registerDefault;
    using DefaultsStorageAPI::store;

    std::map<std::string, PropertyList> defaultsDictionary;

    bool defined(const std::string& key) override;
    void registerDefault(double value, const std::string& key) override;
    void registerDefault(int64_t value, const std::string& key) override;
    void registerDefault(bool value, const std::string& key) override;
    void store(double value, const std::string& key) override;
    void store(int64_t value, const std::string& key) override;
    void store(bool value, const std::string& key) override;
    double getTimeInterval(const std::string& key) override;
    int64_t getInteger(const std::string& key) override;
    bool getBoolean(const std::string& key) override;
    std::optional<Array> getArray(const std::string& key) override;
    void registerDefault(const Array& value, const std::string& key) override;
    void store(const Array& value, const std::string& key) override;
};
