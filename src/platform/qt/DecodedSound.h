#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A sound file decoded to interleaved signed 16-bit samples.
struct DecodedSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;

    int64_t frameCount() const { return channels > 0 ? int64_t(samples.size()) / channels : 0; }
    double duration() const { return sampleRate > 0 ? double(frameCount()) / sampleRate : 0.0; }

    // AIFF, AIFF-C, WAV and whatever else libsndfile reads; none (and the reason
    // in *error) when the file is missing, unreadable or empty.
    static std::optional<DecodedSound> fromFile(const std::string& path, std::string* error = nullptr);

    // The file name extensions (lower case, without the dot) of the formats
    // fromFile reads, as the decoder names them, with their usual other
    // spellings ("aif", "aifc", "ogg", "opus", "snd", "mp3").
    static const std::vector<std::string>& fileTypes();
};
