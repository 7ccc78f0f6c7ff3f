/*
 * Keeps settings in two maps, a persistent one laid over a registered one, and converts what is
 * found to the type asked for. Reads by string search the maps each time; reads by DictionaryKey
 * go through a cache of pointers into those maps, so a change to either map has to be followed by
 * forgetResolved. A write changes the map, drops the cache, marks the key unsaved and then calls
 * the observers. Saving writes the whole persistent map, while a reload merges the file with the
 * keys not saved yet.
 */
#include "platform/core/Defaults.h"

#include "platform/core/Log.h"
#include "platform/core/PropertyListSerialization.h"
#include "platform/core/TickPath.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An empty HOME counts as unset; the user database is asked next, and /tmp is the last resort.
std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/tmp";
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

Value scalar(const PropertyList& value) {
    return value.toValue();
}

OSTREL_TICK_PATH int64_t integerOf(const PropertyList& value) {
    switch (value.kind()) {
    case PropertyList::Kind::Integer:
        return value.integerValue();
    case PropertyList::Kind::Real: {
        double real = value.realValue();
        // Only NaN differs from itself. It reads as 0, because converting it to an integer is
        // undefined.
        if (!(real == real))
            return 0;
        // The limits lie just inside the 64-bit range, which ends near 9.22e18, so the cast cannot
        // overflow: 1e300 reads as 9200000000000000000.
        return static_cast<int64_t>(std::clamp(real, -9.2e18, 9.2e18));
    }
    default:
        return scalar(value).intValue();
    }
}

OSTREL_TICK_PATH bool booleanOf(const PropertyList& value) {
    if (value.kind() == PropertyList::Kind::Bool)
        return value.boolValue();
    if (value.kind() == PropertyList::Kind::Integer)
        return value.integerValue() != 0;
    return scalar(value).boolValue();
}

double realOf(const PropertyList& value) {
    if (value.kind() == PropertyList::Kind::Integer)
        return static_cast<double>(value.integerValue());
    return scalar(value).doubleValue();
}

std::optional<Color> colorOf(const PropertyList& value) {
    if (value.kind() != PropertyList::Kind::Data)
        return std::nullopt;
    return Color::fromArchive(value.dataValue());
}

} // namespace

std::string Defaults::standardPath() {
    // XDG base directories must be absolute; a relative one is ignored.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base = (config && config[0] == '/') ? std::string(config) : homeDirectory() + "/.config";
    return base + "/ostrel/defaults.plist";
}

Defaults& Defaults::standard() {
    static Defaults defaults(standardPath());
    return defaults;
}

Defaults::Defaults(std::string path)
    : m_path(std::move(path))
    , m_self(std::make_shared<Defaults*>(this)) {
    load();
}

// The pointer is cleared before the last save, so a scheduled save that still holds the shared
// cell finds null instead of a dying object. Unsaved writes reach the file here without waiting
// for the scheduler.
Defaults::~Defaults() {
    *m_self = nullptr;
    synchronize();
}

// Merges into what is registered already; a repeated key takes the newer value. Nothing is marked
// for saving and no observer is called.
void Defaults::registerDefaults(const Dictionary& defaults) {
    for (auto& [key, value] : defaults)
        m_registered[key] = value;
    forgetResolved();
}

PropertyList Defaults::object(const std::string& key) const {
    return lookup(key);
}

// The reference points into one of the maps, or to a shared empty value when neither has the key.
// It must not be kept across a write, removal or reload.
const PropertyList& Defaults::lookup(const std::string& key) const {
    static const PropertyList none;
    if (auto it = m_persistent.find(key); it != m_persistent.end())
        return it->second;
    if (auto it = m_registered.find(key); it != m_registered.end())
        return it->second;
    return none;
}

OSTREL_TICK_PATH const PropertyList& Defaults::lookup(const DictionaryKey& key) const {
    static const PropertyList none;
    const Resolved& resolved = resolve(key);
    return resolved.value ? *resolved.value : none;
}

// Has to run after each change of either map, since the cached pointers may refer to erased
// entries or miss a new persistent value that now hides a registered one. The higher generation
// tells outside readers the same.
void Defaults::forgetResolved() {
    m_resolved.clear();
    ++m_generation;
}

// The key's number is used directly as the position, so the vector grows to the highest number
// asked for. Growing moves the entries: a returned reference holds only until the next resolve of
// a higher key or the next forgetResolved.
OSTREL_TICK_PATH Defaults::Resolved& Defaults::resolve(const DictionaryKey& key) const {
    if (key.index() >= m_resolved.size())
        m_resolved.resize(key.index() + 1);
    Resolved& resolved = m_resolved[key.index()];
    if (!resolved.known) {
        auto persistent = m_persistent.find(key.name());
        auto registered = m_registered.find(key.name());
        // Pointers to map values stay valid while other keys are inserted. A key found in neither
        // map is remembered as null, so its absence is not searched for again either.
        resolved.value = persistent != m_persistent.end()   ? &persistent->second
                         : registered != m_registered.end() ? &registered->second
                                                            : nullptr;
        resolved.known = true;
    }
    return resolved;
}

void Defaults::setObject(const std::string& key, PropertyList value) {
    // Storing none is a removal, which lets a registered value show through again.
    if (value.isNone()) {
        removeObject(key);
        return;
    }
    m_persistent[key] = std::move(value);
    // The cache is dropped before the observers run, so one that reads the key by DictionaryKey
    // sees the new value. Without a scheduler the save is also attempted before they are called.
    forgetResolved();
    markDirty(key);
    notify(key);
}

void Defaults::removeObject(const std::string& key) {
    m_persistent.erase(key);
    forgetResolved();
    markDirty(key);
    notify(key);
}

int64_t Defaults::integer(const std::string& key) const {
    return integerOf(lookup(key));
}

bool Defaults::boolean(const std::string& key) const {
    return booleanOf(lookup(key));
}

double Defaults::real(const std::string& key) const {
    return realOf(lookup(key));
}

OSTREL_TICK_PATH int64_t Defaults::integer(const DictionaryKey& key) const {
    return integerOf(lookup(key));
}

OSTREL_TICK_PATH bool Defaults::boolean(const DictionaryKey& key) const {
    return booleanOf(lookup(key));
}

double Defaults::real(const DictionaryKey& key) const {
    return realOf(lookup(key));
}

std::string Defaults::string(const std::string& key) const {
    const PropertyList& value = lookup(key);
    switch (value.kind()) {
    case PropertyList::Kind::String:
        return value.stringValue();
    case PropertyList::Kind::Integer:
        return std::to_string(value.integerValue());
    case PropertyList::Kind::Real:
    case PropertyList::Kind::Bool:
        return scalar(value).stringValue();
    default:
        return {};
    }
}

PropertyList::Data Defaults::data(const std::string& key) const {
    return lookup(key).dataValue();
}

std::optional<Color> Defaults::color(const std::string& key) const {
    return colorOf(lookup(key));
}

OSTREL_TICK_PATH std::optional<Color> Defaults::color(const DictionaryKey& key) const {
    // Read on every tick; any change of the settings forgets the resolved entries.
    Resolved& resolved = resolve(key);
    // The flag is separate from the result so that a value that is no colour is also decoded just
    // once.
    if (!resolved.colorDecoded) {
        static const PropertyList none;
        resolved.color = colorOf(resolved.value ? *resolved.value : none);
        resolved.colorDecoded = true;
    }
    return resolved.color;
}

bool Defaults::synchronize() {
    // Cleared before the early return and before a possible failure; otherwise markDirty would
    // believe a save was still pending and never schedule another.
    m_saveScheduled = false;
    if (!m_dirty)
        return true;
    std::error_code ignored;
    // An error here is dropped because the write below then fails and reports the problem.
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ignored);
    std::string error;
    // On failure the dirty flag and the unsaved keys stay, so a later call tries again and a
    // reload still protects those writes.
    if (!PropertyListSerialization::writeXml(PropertyList(m_persistent), m_path, &error)) {
        logMessage("Could not save the settings: " + error);
        return false;
    }
    m_dirty = false;
    m_unsavedKeys.clear();
    return true;
}

void Defaults::reload() {
    // A file that does not exist reads as an empty dictionary, so its saved keys vanish; an
    // unreadable one leaves everything as it is.
    auto read = readFile(false);
    if (!read)
        return;
    Dictionary fresh = std::move(*read);
    // An unsaved key still in the map was written, one missing from it was removed. If the file
    // says a=1, b=2 while a=5 and the removal of b are unsaved, the result is a=5 without b.
    for (auto& key : m_unsavedKeys) {
        if (auto it = m_persistent.find(key); it != m_persistent.end())
            fresh[key] = it->second;
        else
            fresh.erase(key);
    }
    // Both sides are needed: the old map gives the keys that vanished, the new one those that
    // appeared.
    std::set<std::string> keys;
    for (auto& [key, value] : m_persistent)
        keys.insert(key);
    for (auto& [key, value] : fresh)
        keys.insert(key);
    std::vector<std::string> changed;
    for (auto& key : keys) {
        auto before = m_persistent.find(key);
        auto after = fresh.find(key);
        bool same = (before == m_persistent.end() && after == fresh.end()) ||
                    (before != m_persistent.end() && after != fresh.end() && before->second == after->second);
        if (!same)
            changed.push_back(key);
    }
    // The effective values are copied before the swap, since afterwards the old persistent values
    // are gone.
    std::vector<PropertyList> previous;
    for (auto& key : changed)
        previous.push_back(object(key));
    m_persistent = std::move(fresh);
    forgetResolved();
    // Observers are called only once the whole new map is in place, so none sees a half-finished
    // reload.
    for (size_t i = 0; i < changed.size(); ++i) {
        // A persistent value that appeared or vanished while equal to the
        // registered one leaves the effective value as it was.
        if (object(changed[i]) != previous[i])
            notify(changed[i]);
    }
}

ObserverId Defaults::observe(const std::string& key, std::function<void()> observer) {
    return m_observers[key].add(std::move(observer));
}

void Defaults::removeObserver(ObserverId id) {
    // The id does not tell its key, so the lists are tried in turn until one reports the removal.
    for (auto& [key, observers] : m_observers) {
        if (observers.remove(id))
            return;
    }
}

void Defaults::load() {
    PropertyListSerialization::removeAbandonedTemporaries(m_path);
    auto read = readFile(true);
    m_persistent = read ? std::move(*read) : Dictionary();
    forgetResolved();
}

std::optional<Defaults::Dictionary> Defaults::readFile(bool atStartUp) {
    if (!fileExists(m_path))
        return Dictionary();
    std::string error;
    auto list = PropertyListSerialization::readXml(m_path, &error);
    // A well-formed file whose root is, say, an array is treated like one that cannot be parsed.
    if (list && list->kind() != PropertyList::Kind::Dictionary) {
        list.reset();
        error = "the property list is not a dictionary";
    }
    if (list) {
        m_lastReportedProblem.clear();
        return list->dictionaryValue();
    }
    if (!atStartUp) {
        // Another program may be half-way through writing it: keep what we
        // have and report the problem once.
        if (error != m_lastReportedProblem)
            logMessage("The settings file " + m_path + " could not be read (" + error +
                       "); the current settings stay in effect.");
        m_lastReportedProblem = error;
        return std::nullopt;
    }
    // Moving the bad file away keeps the next save from overwriting it. A file already at that
    // name is replaced by the rename.
    std::string aside = m_path + ".corrupt";
    if (::rename(m_path.c_str(), aside.c_str()) == 0) {
        logMessage("The settings file " + m_path + " could not be read (" + error + "); it was kept as " +
                   aside + " and the program starts on its default settings.");
    } else {
        logMessage("The settings file " + m_path + " could not be read (" + error + ") nor be moved aside (" +
                   std::strerror(errno) + "); the program starts on its default settings.");
    }
    m_lastReportedProblem = error;
    return std::nullopt;
}

void Defaults::markDirty(const std::string& key) {
    m_dirty = true;
    // Recorded before any save, because a successful synchronize empties the set.
    m_unsavedKeys.insert(key);
    if (!saveScheduler) {
        synchronize();
        return;
    }
    // The save already pending will write the whole map, this key included.
    if (m_saveScheduled)
        return;
    m_saveScheduled = true;
    // The callback may outlive this object, so it holds a weak pointer and does nothing once the
    // object is gone.
    std::weak_ptr<Defaults*> self = m_self;
    saveScheduler([self] {
        if (auto alive = self.lock(); alive && *alive)
            (*alive)->synchronize();
    });
}

void Defaults::notify(const std::string& key) {
    auto it = m_observers.find(key);
    if (it != m_observers.end())
        it->second.notify();
}
