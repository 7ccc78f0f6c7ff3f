#pragma once

#include "foundation/DefaultsStorageAPI.h"

#include <any>
#include <functional>

class Defaults;

// The settings-store interface over the user's settings: every register and
// store goes to the settings, every read comes from them.
class StandardUserDefaultsStorage : public DefaultsStorageAPI {
public:
    using DefaultsStorageAPI::registerDefault;
    using DefaultsStorageAPI::store;

    // Over the standard settings.
    StandardUserDefaultsStorage();
    // Over the given settings (tests).
    explicit StandardUserDefaultsStorage(Defaults& defaults);

    static StandardUserDefaultsStorage& shared();

    void registerDefault(double value, const std::string& key) override;
    void store(double value, const std::string& key) override;
    double getTimeInterval(const std::string& key) override;
    void registerDefault(int64_t value, const std::string& key) override;
    void store(int64_t value, const std::string& key) override;
    int64_t getInteger(const std::string& key) override;
    void registerDefault(bool value, const std::string& key) override;
    void store(bool value, const std::string& key) override;
    bool getBoolean(const std::string& key) override;
    void registerDefault(const Array& value, const std::string& key) override;
    std::optional<Array> getArray(const std::string& key) override;
    void store(const Array& value, const std::string& key) override;
    bool defined(const std::string& key) override;

private:
    // Hand a step the settings object and run it.
    std::function<void(const std::function<void(Defaults&)>&)> syncStore;
    std::function<std::any(const std::function<std::any(Defaults&)>&)> accessStore;
    std::function<Defaults&()> m_defaults;
};
