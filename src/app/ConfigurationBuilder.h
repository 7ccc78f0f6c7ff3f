#pragma once

#include <cstdint>

class BaseState;
class Clock;
class Defaults;
class DefaultsPersistenceManager;

// Turns the setup assistant's answers (the "sua…" settings) into settings: the
// working and break states' parameters (durations in ticks), the adaptation
// period and the sound switches and sounds. Made for one use; every completed
// run of the assistant builds the configuration again from the answers.
class ConfigurationBuilder {
public:
    ConfigurationBuilder(Defaults& defaults, const DefaultsPersistenceManager* persistence,
                         const Clock& clock);

    void buildConfiguration();

private:
    bool isRecovery() const;
    bool isPrevention() const { return !isRecovery(); }
    int32_t computeWorkplaceFormalityScore() const;
    bool isWorkplaceVeryFormal() const { return computeWorkplaceFormalityScore() >= 7; }
    bool isWorkplacePrettyFormal() const { return computeWorkplaceFormalityScore() >= 6; }
    bool isWorkplaceInformal() const { return computeWorkplaceFormalityScore() < 6; }
    bool isWorkplaceFun() const { return computeWorkplaceFormalityScore() < 2; }
    bool isUsingTablet() const { return inputDevice() == 4; }
    bool isPosturePriority() const;
    bool areMicrobreaksActive() const;

    int32_t preventionAsIs() const { return answer("suaCurrentlyWorkingAtComputer"); }
    int32_t preventionTarget() const { return answer("suaPersonalTarget"); }
    int32_t recoveryTarget() const { return answer("suaRecoveryTarget"); }
    int32_t workplaceCulture() const { return answer("suaWorkplaceCulture"); }
    int32_t workplaceEnvironment() const { return answer("suaEnvironment"); }
    int32_t soundPreference() const { return answer("suaSoundPreferences"); }
    int32_t inputDevice() const { return answer("suaInputDevice"); }
    int32_t preventionPriority() const { return answer("suaPreventionPriority"); }
    int32_t recoveryPriority() const { return answer("suaRecoveryPriority"); }
    int32_t answer(const char* key) const;

    void buildPrevention(BaseState& workingState, BaseState& breakState);
    void buildRecovery(BaseState& workingState, BaseState& breakState);
    void buildClockDelays(BaseState& workingState);
    void buildSoundSwitches();
    void buildSoundChoices();

    Defaults& m_defaults;
    const DefaultsPersistenceManager* m_persistence = nullptr;
    const Clock& m_clock;
};
