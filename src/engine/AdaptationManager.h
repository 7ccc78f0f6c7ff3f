#pragma once

#include "platform/core/ObserverId.h"

#include <cstdint>
#include <string>

class Clock;
class Defaults;
class DefaultsPersistenceManager;

// Ramps the work interval and the break duration from their initial to their
// target values over an adaptation period of days ("activateAdaptationMode",
// "dayOfAdaptationPeriod", "durationOfAdaptationPeriodInDays") and counts the
// days. When the day counter changes, the working state's "dayOfYear" becomes
// today's, so the day just counted is not counted again.
class AdaptationManager {
public:
    AdaptationManager(Defaults& defaults, Clock& clock, DefaultsPersistenceManager& persistence);
    ~AdaptationManager();
    AdaptationManager(const AdaptationManager&) = delete;
    AdaptationManager& operator=(const AdaptationManager&) = delete;

    // "Day %d of your %d day adaptation period." while the ramp is on, else "".
    std::string adaptationPeriodText() const;
    // Advances the day counter; at the end of the period switches the ramp off.
    void handleNewDay();

    int32_t currentIntervalBetweenBreaksInTicks(int32_t initialInterval, int32_t targetInterval) const;
    int32_t currentBreakDuration(int32_t initialDuration, int32_t targetDuration) const;

    // Day of the year (1 to 366) of the clock's current local date.
    static int32_t dayOfYear(double date);

private:
    int32_t ramp(int32_t initial, int32_t target) const;
    void dayCounterChanged();

    Defaults& m_defaults;
    Clock& m_clock;
    DefaultsPersistenceManager& m_persistence;
    ObserverId m_observer{0};
};
