/*
 * Translates the setup assistant's answers, read from the defaults, into working settings.
 * buildConfiguration() fetches the two engine states and branches into prevention or recovery for
 * the break rhythm. It then sets what both share: microbreaks, activity limit, clock delays,
 * illustrations, stretches and tips, and finally sounds. Timing goes to the states as ticks, while
 * adaptation and sound settings go to the defaults. Many answers outside the known range leave the
 * stored setting alone or count as zero.
 */
#include "app/ConfigurationBuilder.h"

#include "engine/AdaptationManager.h"
#include "engine/BaseState.h"
#include "engine/DefaultsPersistenceManager.h"
#include "engine/TimeManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace {

// The count becomes a double before the multiplication, so large values cannot overflow an
// integer.
Value minutes(int32_t count) {
    return Value(TimeManager::convertSecondsToTicks(double(count) * 60.0));
}

Value seconds(int32_t count) {
    return Value(TimeManager::convertSecondsToTicks(double(count)));
}

// Null without a persistence manager, or when the registered object is not a BaseState;
// buildConfiguration() asserts on both states before it writes anything.
BaseState* stateFor(const DefaultsPersistenceManager* persistence, const char* id) {
    if (!persistence)
        return nullptr;
    return dynamic_cast<BaseState*>(persistence->objectForPersistenceId(id));
}

// AudioManager plays these by name: only "Pop" and "Tink" are taken from the paths.
constexpr const char* kPop = "/System/Library/Sounds/Pop.aiff";
constexpr const char* kTink = "/System/Library/Sounds/Tink.aiff";

} // namespace

ConfigurationBuilder::ConfigurationBuilder(Defaults& defaults, const DefaultsPersistenceManager* persistence,
                                           const Clock& clock)
    : m_defaults(defaults)
    , m_persistence(persistence)
    , m_clock(clock) {}

int32_t ConfigurationBuilder::answer(const char* key) const {
    return int32_t(m_defaults.integer(key));
}

bool ConfigurationBuilder::isRecovery() const {
    return answer("suaPreventionOrRecovery") == 2;
}

// Adds two partial scores, each 0 for an unknown answer. The sum runs from -3 to 10: culture 4
// with environment 3 gives -3 + 2 = -1, culture 1 with environment 1 gives 10.
int32_t ConfigurationBuilder::computeWorkplaceFormalityScore() const {
    int32_t culture = 0;
    switch (workplaceCulture()) {
    case 1:
        culture = 5;
        break;
    case 2:
    case 3:
        culture = 3;
        break;
    case 4:
        culture = -3;
        break;
    }
    int32_t environment = 0;
    switch (workplaceEnvironment()) {
    case 1:
        environment = 5;
        break;
    case 2:
        environment = 4;
        break;
    case 3:
        environment = 2;
        break;
    }
    return culture + environment;
}

// Each path has its own priority question, and answer 1 means posture in both. Only the answer of
// the chosen path counts, so a leftover one from the other path has no effect.
bool ConfigurationBuilder::isPosturePriority() const {
    return (isRecovery() && recoveryPriority() == 1) || (isPrevention() && preventionPriority() == 1);
}

bool ConfigurationBuilder::areMicrobreaksActive() const {
    return (isRecovery() && m_defaults.boolean("suaRecoveryActivateMicrobreak")) ||
           (isPrevention() && m_defaults.boolean("suaPreventionActivateMicrobreak"));
}

void ConfigurationBuilder::buildConfiguration() {
    BaseState* workingState = stateFor(m_persistence, "WorkingState");
    OSTREL_ASSERT(workingState != nullptr, "working state not connected");
    BaseState* breakState = stateFor(m_persistence, "BreakState");
    OSTREL_ASSERT(breakState != nullptr, "breakState not connected");
    BaseState& ws = *workingState;
    BaseState& bs = *breakState;

    if (isPrevention())
        buildPrevention(ws, bs);
    else
        buildRecovery(ws, bs);

    // 0 is off, 1 is for recovery and 3 for prevention.
    int32_t microBreakMode = 0;
    if (areMicrobreaksActive())
        microBreakMode = isRecovery() ? 1 : 3;
    ws.setValue("microBreakMode", Value(microBreakMode));

    // Recovery allows three quarters of the prevention limit: 360 instead of 480 with a tablet, 90
    // instead of 120 without.
    int32_t maxActivity = 0;
    if (isPrevention())
        maxActivity = isUsingTablet() ? 480 : 120;
    else
        maxActivity = isUsingTablet() ? 360 : 90;
    ws.setValue("maxActivityLevel", seconds(maxActivity));

    buildClockDelays(ws);
    ws.setValue("shouldDetectInformalBreak", Value(isPosturePriority()));

    // Cultures 1 and 2 get style 0 whatever the environment adds to the score; the rest depend on
    // the score.
    const bool formalIllustrations =
        isWorkplacePrettyFormal() || workplaceCulture() == 1 || workplaceCulture() == 2;
    bs.setValue("illustrationStyle", Value(int32_t(formalIllustrations ? 0 : 1)));

    // With 45 seconds for each stretch and for the tip, this fills 5 * 45 = 225 seconds for
    // posture and 4 * 45 = 180 otherwise. Both fit the 4 minutes to which adaptation shortens a 5
    // minute break.
    bs.setValue("numberOfStretches", Value(int32_t(isPosturePriority() ? 4 : 3)));
    bs.setValue("ticksPerStretch", seconds(45));
    bs.setValue("numberOfTips", Value(int32_t(1)));
    bs.setValue("ticksPerTip", seconds(45));

    buildSoundSwitches();
    buildSoundChoices();
}

void ConfigurationBuilder::buildPrevention(BaseState& ws, BaseState& bs) {
    // Stays 0 for an unknown answer, which is never above the target, so no adaptation starts.
    int32_t current = 0;
    switch (preventionAsIs()) {
    case 1:
        current = 60;
        break;
    case 2:
        current = 120;
        break;
    case 3:
        current = 180;
        break;
    case 4:
        current = 30;
        break;
    }
    int32_t target = 0;
    int32_t breakLength = 0;
    switch (preventionTarget()) {
    case 1:
        target = 20;
        breakLength = 5;
        break;
    case 2:
        target = 30;
        breakLength = 5;
        break;
    case 3:
        target = 50;
        breakLength = 10;
        break;
    }

    // Adaptation is for people who now work longer without a break than they aim to. Someone
    // already at or below the target starts with it directly.
    if (current > target) {
        m_defaults.setInteger("activateAdaptationMode", 1);
        ws.setValue("dayOfYear", Value(AdaptationManager::dayOfYear(m_clock.now())));
        // One week for each full 5 minutes of difference, at most 90 days: from 60 to 30 minutes
        // takes 30 / 5 * 7 = 42 days, while 180 to 20 would take 224 and is cut to 90.
        m_defaults.setInteger("durationOfAdaptationPeriodInDays", std::min((current - target) / 5 * 7, 90));
        m_defaults.setInteger("dayOfAdaptationPeriod", 1);
        // Starts at 80 % of the present interval, but not below the target or above an hour: 60
        // with target 20 gives 48, 60 with target 50 gives 50 instead of 48, and 120 gives 60
        // instead of 96.
        ws.setValue("initialIntervalBetweenBreaks",
                    minutes(std::min(std::max(current * 8 / 10, target), 60)));
        // Multiplying first matters in integers, as 8 / 10 alone is 0. Breaks of 5 and 10 minutes
        // start at 4 and 8.
        bs.setValue("initialBreakDuration", minutes(breakLength * 8 / 10));
    } else {
        m_defaults.setInteger("activateAdaptationMode", 0);
    }
    // The final goal is stored with or without adaptation; the initial values above only describe
    // the starting point.
    ws.setValue("intervalBetweenBreaks", minutes(target));
    bs.setValue("breakDuration", minutes(breakLength));
}

void ConfigurationBuilder::buildRecovery(BaseState& ws, BaseState& bs) {
    // Comes before the switch so that adaptation is off even when the target is unknown and the
    // function returns early.
    m_defaults.setInteger("activateAdaptationMode", 0);
    int32_t interval = 0;
    switch (recoveryTarget()) {
    case 1:
        interval = 10;
        break;
    case 2:
        interval = 20;
        break;
    case 3:
        interval = 30;
        break;
    case 4:
        interval = 50;
        break;
    default:
        return;
    }
    ws.setValue("intervalBetweenBreaks", minutes(interval));
    bs.setValue("breakDuration", minutes(10));
}

void ConfigurationBuilder::buildClockDelays(BaseState& ws) {
    // Both priority questions number their answers alike, so one switch serves them.
    switch (isRecovery() ? recoveryPriority() : preventionPriority()) {
    case 1:
        // The keeps-running delay goes first because the state may raise the backwards delay along
        // with it; the second write then sets the intended value, twice the first in each case.
        ws.setValue("clockKeepsRunningDelay", seconds(30));
        ws.setValue("clockRunsBackwardsDelay", seconds(60));
        ws.setValue("clockRunsBackwardsActive", Value(false));
        break;
    case 2:
        ws.setValue("clockKeepsRunningDelay", seconds(5));
        ws.setValue("clockRunsBackwardsDelay", seconds(10));
        break;
    case 3:
        ws.setValue("clockKeepsRunningDelay", seconds(15));
        ws.setValue("clockRunsBackwardsDelay", seconds(30));
        break;
    }
}

void ConfigurationBuilder::buildSoundSwitches() {
    bool breakSounds = false;
    bool dangerSound = false;
    bool levelSounds = false;
    switch (soundPreference()) {
    // Leaves all three flags false, and the code below writes them: this answer switches every
    // sound off. An unknown answer returns instead and keeps the stored switches.
    case 1:
        break;
    case 2:
        breakSounds = true;
        dangerSound = true;
        break;
    case 3:
        breakSounds = true;
        // A very formal workplace silences the danger and level sounds here, but not the danger
        // sound of answer 2, which ignores the workplace.
        dangerSound = !isWorkplaceVeryFormal();
        levelSounds = !isWorkplaceVeryFormal();
        break;
    default:
        return;
    }
    for (const char* key :
         {"playSoundWhenTheBreakStarts", "playSoundWhenTheBreakEnds", "playSoundInbetweenStretches",
          "playSoundInbetweenTips", "playSoundWhenMessageAppears"})
        m_defaults.setBool(key, breakSounds);
    m_defaults.setBool("playSoundWhenActivityReachesDangerLevel", dangerSound);
    for (const char* key :
         {"playSoundWhenActivityReachesWarningLevel", "playSoundWhenActivityDropsToWarningLevel",
          "playSoundWhenActivityReachesDropsToSafeLevel"})
        m_defaults.setBool(key, levelSounds);
}

void ConfigurationBuilder::buildSoundChoices() {
    // Sounds are chosen even for events that are switched off, so one switched on later has a
    // sound ready. Bare names are the bundle's own files, full paths are named system sounds.
    // Informal decides the break and message sounds, fun the activity levels.
    const bool informal = isWorkplaceInformal();
    const bool fun = isWorkplaceFun();
    m_defaults.setString("soundFilePathWhenTheBreakStarts", informal ? "Break Time" : kPop);
    m_defaults.setString("soundFilePathWhenTheBreakEnds", informal ? "Nice Chime" : kPop);
    m_defaults.setString("soundFilePathWhenMessageAppears", informal ? "Nice Chime" : kPop);
    // The sounds between stretches and tips are the same in every workplace.
    m_defaults.setString("soundFilePathInbetweenStretches", kTink);
    m_defaults.setString("soundFilePathInbetweenTips", kTink);
    m_defaults.setString("soundFilePathWhenActivityReachesWarningLevel",
                         fun ? "Warning Ambience" : "/System/Library/Sounds/Submarine.aiff");
    m_defaults.setString("soundFilePathWhenActivityReachesDangerLevel",
                         fun ? "Danger" : "/System/Library/Sounds/Basso.aiff");
    m_defaults.setString("soundFilePathWhenActivityReachesDropsToSafeLevel",
                         fun ? "All Clear" : "/System/Library/Sounds/Hero.aiff");
    m_defaults.setString("soundFilePathWhenActivityDropsToWarningLevel", kTink);
}
