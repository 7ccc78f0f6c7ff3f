#pragma once

#include "platform/core/TimeInterval.h"

#include <map>
#include <string>
#include <vector>

class Clock;
class Defaults;
class PersistableDefaults;

// Saves every registered object's parameters under "persistentSettings" (one
// entry per persistence id) and the quit time under "lastQuitTime" at quit,
// and merges them back at launch. Entries of ids no object has any more are
// kept as they are.
class DefaultsPersistenceManager {
public:
    DefaultsPersistenceManager(Defaults& defaults, Clock& clock);

    // Appends the object; a later object with the same id replaces the earlier in the lookup only.
    void registerSender(PersistableDefaults* object);
    PersistableDefaults* objectForPersistenceId(const std::string& id) const;

    // Merges the stored parameters into the registered objects and reads the quit time.
    void loadDefaults();
    // Stores every object's parameters and the current time as the quit time, then saves.
    void writeDefaults();

    // 0.0 until loadDefaults finds stored parameters.
    TimeInterval lastQuitTime() const { return m_lastQuitTime; }
    const std::vector<PersistableDefaults*>& managedObjects() const { return m_managedObjects; }

private:
    Defaults& m_defaults;
    Clock& m_clock;
    std::vector<PersistableDefaults*> m_managedObjects;
    TimeInterval m_lastQuitTime{0.0};
    std::map<std::string, PersistableDefaults*> m_mapByPersistenceId;
};
