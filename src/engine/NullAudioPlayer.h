#pragma once

#include "engine/AudioPlayer.h"

// Plays nothing; used until the application supplies its audio manager.
class NullAudioPlayer : public AudioPlayer {
public:
    void playSoundWithKey(const std::string&) override {}
};
