#include "platform/qt/DecodedSound.h"

#include <sndfile.h>

std::optional<DecodedSound> DecodedSound::fromFile(const std::string& path, std::string* error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        if (error)
            *error = sf_strerror(nullptr);
        return std::nullopt;
    }
    // A sound longer than ten minutes is no alert sound; refuse rather than fill memory.
    constexpr sf_count_t maxFrames = sf_count_t(48000) * 600;
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0 || info.frames > maxFrames) {
        if (error)
            *error = info.frames <= 0 ? "the file holds no sound" : "unsupported sound layout";
        sf_close(file);
        return std::nullopt;
    }
    DecodedSound sound;
    sound.sampleRate = info.samplerate;
    sound.channels = info.channels;
    sound.samples.resize(size_t(info.frames) * size_t(info.channels));
    // Floating-point samples (-1..1) map onto the 16-bit range at their own
    // loudness (libsndfile's normalised conversion).
    const sf_count_t read = sf_readf_short(file, sound.samples.data(), info.frames);
    sf_close(file);
    if (read <= 0) {
        if (error)
            *error = "the sound data could not be read";
        return std::nullopt;
    }
    sound.samples.resize(size_t(read) * size_t(info.channels));
    return sound;
}
