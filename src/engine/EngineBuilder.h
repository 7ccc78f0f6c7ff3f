#pragma once

#include "engine/EngineServices.h"

#include <memory>

class Engine;

// Builds the break engine the way the main interface file lays it out:
// creates the objects in order (persistence, adaptation and debug managers,
// ActivityMonitor, StateMachine, then WorkingState with its three sub-states,
// BreakState with its three, and the three disabled states), runs each
// state's second construction step (its default parameters) and registers it
// for persistence, connects the outlets (stateMachine, superState, the states'
// links to each other, the machine's initial state WorkingState and its
// mainController), calls awakeFromNib in creation order and sets the command
// route application → ActivityMonitor → StateMachine → current state (→ the
// break's current sub-state).
//
// The registered defaults (RegisteredDefaults::registerDefaults) must be in
// place before the engine ticks; the builder does not register them.
class EngineBuilder {
public:
    static std::unique_ptr<Engine> build(const EngineServices& services);

    EngineBuilder() = delete;
};
