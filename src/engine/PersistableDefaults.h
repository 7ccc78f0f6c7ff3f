#pragma once

#include "platform/core/ValueDictionary.h"

#include <string>

// An object whose parameters are saved at quit and merged back at launch.
class PersistableDefaults {
public:
    virtual ~PersistableDefaults() = default;

    // Unique among the registered objects; the class name for states.
    virtual std::string persistenceId() const = 0;
    virtual ValueDictionary currentDefaults() const = 0;
    // Merges the stored entries into the current parameters.
    virtual void setCurrentDefaults(const ValueDictionary& stored) = 0;
};
