#pragma once

#include "engine/AudioPlayer.h"

#include <functional>
#include <string>

class Bundle;
class Defaults;

// Plays the sound the user chose for an event of the break engine, when that
// event's sound is switched on. An event key "WhenTheBreakStarts" has the
// settings "playSoundWhenTheBreakStarts" (on/off) and
// "soundFilePathWhenTheBreakStarts" (the sound reference).
class AudioManager : public AudioPlayer {
public:
    static AudioManager& sharedAudioManager();

    explicit AudioManager(Defaults* defaults = nullptr);

    void playSoundWithKey(const std::string& eventKey) override;
    void playSoundWithKeyWhetherOnOrOff(const std::string& eventKey);
    // The nine events' methods (playSoundWhenTheBreakStarts …) are AudioPlayer's.

    // What a sound reference resolves to: a bare name ("Break Time") is the
    // bundle's sounds/Break Time.aif; anything with a folder part
    // ("/usr/share/sounds/Tink.aiff") is the named sound "Tink".
    struct Resolved {
        enum class Kind { Nothing, BundleFile, NamedSound } kind = Kind::Nothing;
        std::string value; // the file path or the sound name
    };
    static Resolved resolve(const std::string& reference, const Bundle& bundle);

    // Plays a bundle file (kind BundleFile) and a named sound (NamedSound);
    // the desktop's event-sound player unless replaced.
    std::function<void(const std::string& path)> playFile;
    std::function<void(const std::string& name)> playNamed;

private:
    void playSound(const std::string& reference);
    Defaults& defaults() const;

    Defaults* m_defaults = nullptr;
};
