#pragma once

#include "platform/qt/DecodedSound.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QAudioSink;
class QBuffer;

// Plays short sounds as desktop event sounds: decoded with libsndfile, played
// with Qt Multimedia on the output the sound server uses for alerts (the
// "event" media role). Sounds may overlap; each plays to its end.
class SoundPlayer {
public:
    static SoundPlayer& shared();

    // Marks this process's audio streams as event sounds. Must run before the
    // first audio stream opens (the application calls it before Qt starts).
    static void prepareEnvironment();

    bool playFile(const std::string& path);
    // Plays a named sound: the file whose name without extension is `name`,
    // from the folders of searchFolders(), first match wins.
    bool playNamed(const std::string& name);
    bool play(const DecodedSound& sound);

    std::optional<std::string> pathForNamedSound(const std::string& name) const;
    // The bundle's sounds, then ${XDG_DATA_HOME:-~/.local/share}/sounds, then
    // the sounds folders of ${XDG_DATA_DIRS:-/usr/local/share:/usr/share}.
    std::vector<std::string> searchFolders() const;

    // Replaces the audio output (tests record what would be played).
    std::function<bool(const DecodedSound&)> output;

    int playingCount() const { return int(m_playing.size()); }

private:
    SoundPlayer() = default;
    bool playOnDevice(const DecodedSound& sound);
    void finished(QAudioSink* sink);

    struct Playback {
        QAudioSink* sink = nullptr;
        QBuffer* buffer = nullptr;
    };
    std::vector<Playback> m_playing;
    mutable std::map<std::string, std::string> m_namedCache;
};
