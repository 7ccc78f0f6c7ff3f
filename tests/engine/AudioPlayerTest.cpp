#include "engine/AudioPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class KeyRecordingPlayer : public AudioPlayer {
public:
    void playSoundWithKey(const std::string& eventKey) override { keys.push_back(eventKey); }
    std::vector<std::string> keys;
};

} // namespace

// The engine and the message center play their events through these nine;
// each must reach the settings of its own event and no other.
TEST(AudioPlayerTest, EachEventPlaysItsOwnKey) {
    const std::vector<std::pair<void (AudioPlayer::*)(), std::string>> events = {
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
    for (const auto& [play, key] : events) {
        KeyRecordingPlayer player;
        AudioPlayer& audio = player;
        (audio.*play)();
        EXPECT_EQ(player.keys, std::vector<std::string>{key});
    }
}
