#pragma once

#include "toolkit/BricksLayoutValidator.h"

// The layout validator's settings, read at the moment they are needed.
class BricksValidation {
public:
    enum class OutputMode { json, humanReadable, both };
    enum class Behavior { log, assertOnError, fatalOnError };

    // Master switch for callers; the validator itself does not consult it.
    static inline bool isEnabled = false;
    static inline OutputMode outputMode = OutputMode::humanReadable;
    // Issues below this severity are dropped by BricksLayoutValidator::validate.
    static inline BricksLayoutValidator::Severity minimumSeverity = BricksLayoutValidator::Severity::warning;
    // What report() does after printing when errors were found.
    static inline Behavior behavior = Behavior::log;
};
