/*
 * Moves parameters between the registered objects and one stored dictionary keyed by persistence
 * id. Both directions walk the registration list, so an object must be registered before a load or
 * a write to take part in it. Values pass through two converters that leave out empty ones.
 */
#include "engine/DefaultsPersistenceManager.h"

#include "engine/PersistableDefaults.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"

namespace {

constexpr const char* kPersistentSettings = "persistentSettings";
constexpr const char* kLastQuitTime = "lastQuitTime";

ValueDictionary toValues(const PropertyList::Dictionary& stored) {
    ValueDictionary values;
    for (const auto& [key, entry] : stored) {
        Value value = entry.toValue();
        // An entry without a usable value is dropped, so the object sees the key as absent rather
        // than as an empty value.
        if (!value.isNone())
            values.set(key, value);
    }
    return values;
}

PropertyList::Dictionary toPropertyList(const ValueDictionary& values) {
    PropertyList::Dictionary stored;
    for (const auto& [key, value] : values) {
        if (!value.isNone())
            stored[key] = PropertyList::fromValue(value);
    }
    return stored;
}

} // namespace

DefaultsPersistenceManager::DefaultsPersistenceManager(Defaults& defaults, Clock& clock)
    : m_defaults(defaults)
    , m_clock(clock) {}

void DefaultsPersistenceManager::registerSender(PersistableDefaults* object) {
    // Only the pointer is kept, so the object must outlive every later load and write.
    m_managedObjects.push_back(object);
    m_mapByPersistenceId[object->persistenceId()] = object;
}

PersistableDefaults* DefaultsPersistenceManager::objectForPersistenceId(const std::string& id) const {
    auto found = m_mapByPersistenceId.find(id);
    return found == m_mapByPersistenceId.end() ? nullptr : found->second;
}

void DefaultsPersistenceManager::loadDefaults() {
    PropertyList settings = m_defaults.object(kPersistentSettings);
    // With nothing stored yet, the objects keep the parameters they have and the quit time is not
    // read.
    if (settings.kind() != PropertyList::Kind::Dictionary)
        return;
    const auto& entries = settings.dictionaryValue();
    for (PersistableDefaults* object : m_managedObjects) {
        auto found = entries.find(object->persistenceId());
        // An entry that is not a dictionary cannot be merged and is skipped.
        if (found == entries.end() || found->second.kind() != PropertyList::Kind::Dictionary)
            continue;
        object->setCurrentDefaults(toValues(found->second.dictionaryValue()));
    }
    m_lastQuitTime = m_defaults.real(kLastQuitTime);
}

void DefaultsPersistenceManager::writeDefaults() {
    PropertyList::Dictionary entries;
    PropertyList stored = m_defaults.object(kPersistentSettings);
    if (stored.kind() == PropertyList::Kind::Dictionary)
        entries = stored.dictionaryValue();
    // If two objects share an id, both are visited and the one registered later determines what is
    // stored.
    for (PersistableDefaults* object : m_managedObjects)
        entries[object->persistenceId()] = PropertyList(toPropertyList(object->currentDefaults()));
    m_defaults.setReal(kLastQuitTime, m_clock.now());
    m_defaults.setObject(kPersistentSettings, PropertyList(std::move(entries)));
    m_defaults.synchronize();
}
