#pragma once

#include <string>

// Plays the sound configured for an event of the engine or of its messages.
// The event key is the part after "playSound" / "soundFilePath" in the
// settings, e.g. "WhenTheBreakStarts"; the implementation checks the event's
// switch. The nine events have one method each.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    virtual void playSoundWithKey(const std::string& eventKey) = 0;

    void playSoundWhenTheBreakStarts() { playSoundWithKey("WhenTheBreakStarts"); }
    void playSoundWhenTheBreakEnds() { playSoundWithKey("WhenTheBreakEnds"); }
    void playSoundInbetweenStretches() { playSoundWithKey("InbetweenStretches"); }
    void playSoundInbetweenTips() { playSoundWithKey("InbetweenTips"); }
    void playSoundWhenMessageAppears() { playSoundWithKey("WhenMessageAppears"); }
    void playSoundWhenActivityReachesWarningLevel() { playSoundWithKey("WhenActivityReachesWarningLevel"); }
    void playSoundWhenActivityDropsToWarningLevel() { playSoundWithKey("WhenActivityDropsToWarningLevel"); }
    void playSoundWhenActivityReachesDangerLevel() { playSoundWithKey("WhenActivityReachesDangerLevel"); }
    void playSoundWhenActivityReachesDropsToSafeLevel() {
        playSoundWithKey("WhenActivityReachesDropsToSafeLevel");
    }
};
