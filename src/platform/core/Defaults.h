#pragma once

#include "platform/core/Color.h"
#include "platform/core/DictionaryKey.h"
#include "platform/core/ObserverList.h"
#include "platform/core/PropertyList.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The user's settings: a registration domain (in memory, filled at start-up)
// under a persistent domain kept as an XML property list. A read answers the
// persistent value, else the registered one, else none.
//
// Writes mark the persistent domain dirty and ask `saveScheduler` to run the
// save soon, so a burst of writes costs one file write; without a scheduler the
// save happens at once. Observers of a key are called synchronously after each
// write of that key and after a reload that changed its value.
class Defaults {
public:
    using Dictionary = std::map<std::string, PropertyList>;

    // ${XDG_CONFIG_HOME:-~/.config}/ostrel/defaults.plist
    static Defaults& standard();
    static std::string standardPath();

    explicit Defaults(std::string path);
    ~Defaults();

    Defaults(const Defaults&) = delete;
    Defaults& operator=(const Defaults&) = delete;

    const std::string& path() const { return m_path; }

    void registerDefaults(const Dictionary& defaults);
    const Dictionary& registeredDefaults() const { return m_registered; }

    PropertyList object(const std::string& key) const;
    void setObject(const std::string& key, PropertyList value);
    void removeObject(const std::string& key);
    bool hasPersistentValue(const std::string& key) const { return m_persistent.contains(key); }
    const Dictionary& persistentDomain() const { return m_persistent; }

    // Numbers convert between kinds; strings are read as numbers ("12", "YES").
    int64_t integer(const std::string& key) const;
    bool boolean(const std::string& key) const;
    double real(const std::string& key) const;
    // A number answers its decimal form; other kinds answer "".
    std::string string(const std::string& key) const;
    PropertyList::Data data(const std::string& key) const;
    // The 32-byte colour form; anything else is no colour.
    std::optional<Color> color(const std::string& key) const;
    // The same reads by a key resolved once, for settings read on every tick.
    int64_t integer(const DictionaryKey& key) const;
    bool boolean(const DictionaryKey& key) const;
    double real(const DictionaryKey& key) const;
    std::optional<Color> color(const DictionaryKey& key) const;
    // Counts the changes of what the settings read: it grows whenever an entry
    // is added, removed or reloaded, so a reader that remembers it can tell
    // that nothing it read can have changed.
    uint64_t generation() const { return m_generation; }

    void setInteger(const std::string& key, int64_t value) { setObject(key, PropertyList(value)); }
    void setBool(const std::string& key, bool value) { setObject(key, PropertyList(value)); }
    void setReal(const std::string& key, double value) { setObject(key, PropertyList(value)); }
    void setString(const std::string& key, std::string value) {
        setObject(key, PropertyList(std::move(value)));
    }
    void setData(const std::string& key, PropertyList::Data value) {
        setObject(key, PropertyList(std::move(value)));
    }
    void setColor(const std::string& key, const Color& value) {
        setObject(key, PropertyList(value.archived()));
    }

    // Saves now if anything changed since the last save; false when the save failed.
    bool synchronize();
    // Re-reads the file (changed by another program) and notifies the keys whose
    // value changed. Writes not saved yet stay on top of what was read.
    void reload();

    ObserverId observe(const std::string& key, std::function<void()> observer);
    void removeObserver(ObserverId id);

    // Runs the save "soon" (the Qt layer posts it to the main queue).
    std::function<void(std::function<void()>)> saveScheduler;

private:
    // The stored value, else the registered one, else none; read in place, as
    // the typed getters run many times a second.
    const PropertyList& lookup(const std::string& key) const;
    const PropertyList& lookup(const DictionaryKey& key) const;
    void load();
    std::optional<Dictionary> readFile(bool atStartUp);
    void markDirty(const std::string& key);
    void notify(const std::string& key);

    std::string m_path;
    Dictionary m_registered;
    Dictionary m_persistent;
    // Keys written or removed since the last save.
    std::set<std::string> m_unsavedKeys;
    bool m_dirty{false};
    bool m_saveScheduled{false};
    std::string m_lastReportedProblem;

    std::map<std::string, ObserverList<>> m_observers;
    // The entries found for keys resolved once, by the key's number; forgotten
    // whenever an entry is added, removed or reloaded.
    struct Resolved {
        bool known{false};
        const PropertyList* value{nullptr};
        // The colour the value holds, decoded on the first read.
        bool colorDecoded{false};
        std::optional<Color> color;
    };
    Resolved& resolve(const DictionaryKey& key) const;
    void forgetResolved();
    mutable std::vector<Resolved> m_resolved;
    uint64_t m_generation{0};
    // Lets a scheduled save find out that this object is gone.
    std::shared_ptr<Defaults*> m_self;
};
