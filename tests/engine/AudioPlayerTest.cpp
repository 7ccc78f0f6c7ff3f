#include "engine/AudioPlayer.h"
#include "support/SoundEvents.h"

#include <gtest/gtest.h>

#include <string>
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
    for (const auto& [play, key] : soundEvents()) {
        KeyRecordingPlayer player;
        AudioPlayer& audio = player;
        (audio.*play)();
        EXPECT_EQ(player.keys, std::vector<std::string>{key});
    }
}
