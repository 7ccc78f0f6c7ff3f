/*
 * Builds the table of fallback settings and registers it at start-up, then decides whether the
 * Dock-mode step runs. The table is built anew on each call and depends only on the flag passed
 * in, while registerDefaults supplies that flag from the running system's version. Two small
 * helpers turn colours and whole numbers into property-list values.
 */
#include "engine/RegisteredDefaults.h"

#include "engine/DockModeStep.h"
#include "engine/MacOSXVersion.h"
#include "platform/core/Color.h"

namespace {

// Settings hold property-list values, so a colour goes in through its archived form. Channels are
// given as fractions: the warning colour is 1.0, 0.5, 0.0 with alpha 1.
PropertyList colour(double red, double green, double blue, double alpha) {
    return PropertyList(Color{red, green, blue, alpha}.archived());
}

// The int64_t parameter widens a plain literal such as 30 before the PropertyList is built, so
// whole-number settings are all made from the same type.
PropertyList integer(int64_t value) {
    return PropertyList(value);
}

} // namespace

Defaults::Dictionary RegisteredDefaults::table(bool bigSurOrLater) {
    const std::string tink = "/System/Library/Sounds/Tink.aiff";
    // The key strings must match those used by the readers, including the constants in
    // SettingKeys; a key renamed only here would leave its reader without a registered value. Keep
    // each value's kind as well: some settings that look like switches, such as
    // statusMenuColorRestrictedToIcon, are integers. The update check interval of 604800 seconds
    // is 7 days.
    Defaults::Dictionary table{
        {"showMenuBar", PropertyList(true)},
        {"switchApps", PropertyList(true)},
        {"showDebugMenu", PropertyList(false)},
        {"breakWindowAlphaFront", PropertyList(0.6)},
        {"messageWindowAlphaFront", PropertyList(0.8)},
        {"activityMonitorAlphaFront", PropertyList(0.8)},
        {"activityMonitorAlphaBackground", PropertyList(0.5)},
        {"lastQuitTime", PropertyList(0.0)},
        {"illustrationStyle", integer(0)},
        {"statusMenuColorRestrictedToIcon", integer(1)},
        {"menuBarItemShowActivityLevel", PropertyList(true)},
        {"menuBarItemDisplaySeconds", PropertyList(true)},
        {"menuBarItemShowApplicationName", PropertyList(true)},
        {"menuBarItemShowTimeToNextBreak", PropertyList(true)},
        {"statusMenuMode", integer(1)},
        {"safeColor", colour(0, 0.4, 0, 1)},
        {"warningColor", colour(1.0, 0.5, 0.0, 1)},
        {"dangerColor", colour(1, 0, 0, 1)},
        {"breakColor", colour(0, 0, 1, 1)},
        {"breakWindowBackground", colour(0.2, 0.2, 0.2, 1)},
        {"activateAdaptationMode", integer(0)},
        {"durationOfAdaptationPeriodInDays", integer(30)},
        {"dayOfAdaptationPeriod", integer(1)},
        {"playSoundWhenTheBreakStarts", PropertyList(true)},
        {"playSoundWhenTheBreakEnds", PropertyList(true)},
        {"playSoundInbetweenStretches", PropertyList(true)},
        {"playSoundInbetweenTips", PropertyList(true)},
        {"playSoundWhenMessageAppears", PropertyList(true)},
        {"playSoundWhenActivityReachesWarningLevel", PropertyList(false)},
        {"playSoundWhenActivityDropsToWarningLevel", PropertyList(false)},
        {"playSoundWhenActivityReachesDangerLevel", PropertyList(true)},
        {"playSoundWhenActivityReachesDropsToSafeLevel", PropertyList(false)},
        {"soundFilePathWhenTheBreakStarts", PropertyList("Break Time")},
        {"soundFilePathWhenTheBreakEnds", PropertyList("Nice Chime")},
        {"soundFilePathInbetweenStretches", PropertyList(tink)},
        {"soundFilePathInbetweenTips", PropertyList(tink)},
        {"soundFilePathWhenMessageAppears", PropertyList("Nice Chime")},
        {"soundFilePathWhenActivityReachesWarningLevel", PropertyList("Warning Ambience")},
        {"soundFilePathWhenActivityDropsToWarningLevel", PropertyList(tink)},
        {"soundFilePathWhenActivityReachesDangerLevel", PropertyList("Danger")},
        {"soundFilePathWhenActivityReachesDropsToSafeLevel", PropertyList("All Clear")},
        {"suaPreventionOrRecovery", integer(1)},
        {"suaCurrentlyWorkingAtComputer", integer(1)},
        {"suaPersonalTarget", integer(2)},
        {"suaWorkplaceCulture", integer(2)},
        {"suaEnvironment", integer(2)},
        {"suaSoundPreferences", integer(2)},
        {"suaRecoveryTarget", integer(2)},
        {"suaRecoveryPriority", integer(3)},
        {"suaPreventionPriority", integer(3)},
        {"suaRecoveryActivateMicrobreak", PropertyList(true)},
        {"suaPreventionActivateMicrobreak", PropertyList(false)},
        {"suaInputDevice", integer(1)},
        {"voiceDelta", PropertyList(0.8)},
        {"muteInformalBreakMessage", PropertyList(true)},
        {"webPageCollectionDisabledKeysDictionaryKey", PropertyList(PropertyList::Dictionary{})},
        {"StretchWebPageCollectionDisabledKeysDictionaryKey", PropertyList(PropertyList::Dictionary{})},
        {softwareUpdateCheckIntervalKey, PropertyList(604800.0)},
        {"dockless", PropertyList(false)},
    };
    // On an older system the key is left out altogether rather than registered as false.
    if (bigSurOrLater)
        table["bigSurCompatibilityMode"] = PropertyList(true);
    return table;
}

void RegisteredDefaults::registerDefaults(Defaults& defaults, DockModeStep* dockModeStep) {
    // Registration has to come before the "dockless" read below, so that with nothing stored the
    // read finds the registered false and goes on to the step. A stored true overrides it and
    // returns early.
    defaults.registerDefaults(table(MacOSXVersion::isBigSurOrLater()));
    if (defaults.boolean("dockless"))
        return;
    if (dockModeStep)
        dockModeStep->becomeForegroundApplication();
}
