#pragma once

#include <string>
#include <vector>

// The parameters a working tick writes, in the order it writes them, before
// the computed gauge and time to the break.
inline const std::vector<std::string> kWorkingTickWrites{
    "dayOfYear",
    "extraTime",
    "elapsedTicks",
    "activityLevel",
    "intervalBetweenBreaks",
    "initialIntervalBetweenBreaks",
    "lastActiveTick",
    "clockRunsBackwardsDelay",
    "clockKeepsRunningDelay",
    "showActivityMonitor",
    "microBreakMode",
    "idleTimeBeforeBreak",
    "maxActivityLevel",
    "showWarning5MinutesBeforeBreak",
    "showWarning3MinutesBeforeBreak",
    "showWarning1MinuteBeforeBreak",
    "shouldDetectInformalBreak",
    "clockKeepsRunningActive",
    "clockRunsBackwardsActive",
};
