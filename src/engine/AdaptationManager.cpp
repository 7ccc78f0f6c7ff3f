/*
 * Moves the work interval and the break duration from a starting value to a target by linear
 * interpolation over a number of days kept in the defaults. Both getters go through ramp, which
 * reads mode, day and period anew on each call, so a changed setting counts from the next call on.
 * handleNewDay writes the day counter, and the observer set up in the constructor answers a change
 * of it by stamping the current day of the year on the working state.
 */
#include "engine/AdaptationManager.h"

#include "engine/BaseState.h"
#include "engine/DefaultsPersistenceManager.h"
#include "engine/SettingKeys.h"
#include "engine/TickArithmetic.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Localization.h"
#include "platform/core/TickPath.h"

#include <cmath>

AdaptationManager::AdaptationManager(Defaults& defaults, Clock& clock,
                                     DefaultsPersistenceManager& persistence)
    : m_defaults(defaults)
    , m_clock(clock)
    , m_persistence(persistence) {
    // The callback holds this, so the destructor has to remove it.
    m_observer = m_defaults.observe("dayOfAdaptationPeriod", [this] { dayCounterChanged(); });
}

AdaptationManager::~AdaptationManager() {
    m_defaults.removeObserver(m_observer);
}

std::string AdaptationManager::adaptationPeriodText() const {
    if (m_defaults.integer(SettingKeys::activateAdaptationMode) == 0)
        return "";
    std::string format = localizedString("misc", "break time adaptation period notice",
                                         "Day %d of your %d day adaptation period.");
    return formatPositional(
        format, {std::to_string(m_defaults.integer(SettingKeys::dayOfAdaptationPeriod)),
                 std::to_string(m_defaults.integer(SettingKeys::durationOfAdaptationPeriodInDays))});
}

void AdaptationManager::handleNewDay() {
    if (m_defaults.integer(SettingKeys::activateAdaptationMode) == 0)
        return;
    int64_t day = m_defaults.integer(SettingKeys::dayOfAdaptationPeriod);
    int64_t period = m_defaults.integer(SettingKeys::durationOfAdaptationPeriodInDays);
    // Reaching the period ends the ramp and pins the counter there; a counter beyond a shortened
    // period comes back too, so day 12 of 10 becomes 10.
    if (day >= period) {
        m_defaults.setInteger("activateAdaptationMode", 0);
        m_defaults.setInteger("dayOfAdaptationPeriod", period);
    } else {
        m_defaults.setInteger("dayOfAdaptationPeriod", day + 1);
    }
}

OSTREL_TICK_PATH int32_t AdaptationManager::currentIntervalBetweenBreaksInTicks(
    int32_t initialInterval, int32_t targetInterval) const {
    return ramp(initialInterval, targetInterval);
}

int32_t AdaptationManager::currentBreakDuration(int32_t initialDuration, int32_t targetDuration) const {
    return ramp(initialDuration, targetDuration);
}

OSTREL_TICK_PATH int32_t AdaptationManager::ramp(int32_t initial, int32_t target) const {
    if (m_defaults.integer(SettingKeys::activateAdaptationMode) == 0)
        return target;
    int64_t day = m_defaults.integer(SettingKeys::dayOfAdaptationPeriod);
    int64_t period = m_defaults.integer(SettingKeys::durationOfAdaptationPeriodInDays);
    // A period of no days has no ramp: the target is in force.
    if (period == 0)
        return target;
    // In 64 bits: the difference of two tick counts and its product with a
    // day counter of 32-bit range both fit, so only the result is clamped.
    int64_t difference = int64_t(initial) - int64_t(target);
    int64_t product = difference * clampTicks(day);
    // Day 0 gives the initial value, day equal to period the target. From 1200 to 2400 ticks on
    // day 5 of 10, the product is -6000 and the result 1200 + 600 = 1800.
    return clampTicks(int64_t(initial) - product / period);
}

int32_t AdaptationManager::dayOfYear(double date) {
    DateComponents today = Calendar::components(date);
    DateComponents first;
    first.year = today.year;
    double startOfYear = Calendar::date(first);
    double startOfToday = Calendar::startOfDay(date);
    // Rounding absorbs the hour a daylight saving change adds or removes: on 1 July of a common
    // year 180.96 days become 181, and adding 1 gives day 182.
    return int32_t(std::lround((startOfToday - startOfYear) / 86400.0)) + 1;
}

void AdaptationManager::dayCounterChanged() {
    auto* working = dynamic_cast<BaseState*>(m_persistence.objectForPersistenceId("WorkingState"));
    if (working)
        working->setValue("dayOfYear", Value(dayOfYear(m_clock.now())));
}
