#pragma once

#include "engine/AudioPlayer.h"

#include <string>
#include <utility>
#include <vector>

// The nine sound events as the engine and the message center play them: the
// method called, and the event key whose settings it must reach.
inline const std::vector<std::pair<void (AudioPlayer::*)(), std::string>>& soundEvents() {
    static const std::vector<std::pair<void (AudioPlayer::*)(), std::string>> events = {
        {&AudioPlayer::playSoundWhenTheBreakStarts, "WhenTheBreakStarts"},
        {&AudioPlayer::playSoundWhenTheBreakEnds, "WhenTheBreakEnds"},
        {&AudioPlayer::playSoundInbetweenStretches, "InbetweenStretches"},
        {&AudioPlayer::playSoundInbetweenTips, "InbetweenTips"},
        {&AudioPlayer::playSoundWhenMessageAppears, "WhenMessageAppears"},
        {&AudioPlayer::playSoundWhenActivityReachesWarningLevel, "WhenActivityReachesWarningLevel"},
        {&AudioPlayer::playSoundWhenActivityDropsToWarningLevel, "WhenActivityDropsToWarningLevel"},
        {&AudioPlayer::playSoundWhenActivityReachesDangerLevel, "WhenActivityReachesDangerLevel"},
        {&AudioPlayer::playSoundWhenActivityReachesDropsToSafeLevel, "WhenActivityReachesDropsToSafeLevel"},
    };
    return events;
}
