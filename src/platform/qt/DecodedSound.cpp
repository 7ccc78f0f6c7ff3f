/*
 * Decodes sound files through libsndfile into interleaved 16-bit samples held in memory, and lists
 * the file extensions the library can read. The two functions share no state: fileTypes asks the
 * library once and keeps the list, while fromFile opens a file, checks its layout, decodes it in
 * one call and closes it. Failures come back as an empty optional, with the reason in *error when
 * the caller passed a pointer.
 */
#include "platform/qt/DecodedSound.h"

#include <sndfile.h>

#include <algorithm>
#include <map>

const std::vector<std::string>& DecodedSound::fileTypes() {
    // The lambda runs on the first call only; the static keeps its result, so the returned
    // reference stays valid.
    static const std::vector<std::string> types = [] {
        // Other names under which files of a format are found.
        const std::multimap<std::string, std::string> aliases = {
            {"aiff", "aif"}, {"aiff", "aifc"}, {"oga", "ogg"}, {"au", "snd"}, {"m1a", "mp3"}, {"m1a", "mp2"}};
        std::vector<std::string> found;
        auto add = [&found](const std::string& type) {
            if (!type.empty() && std::find(found.begin(), found.end(), type) == found.end())
                found.push_back(type);
        };
        int count = 0;
        sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof count);
        for (int i = 0; i < count; ++i) {
            SF_FORMAT_INFO format{};
            format.format = i;
            if (sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &format, sizeof format) != 0 || !format.extension)
                continue;
            // Headerless samples cannot be read without being told their format.
            if ((format.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_RAW)
                continue;
            add(format.extension);
            auto [first, last] = aliases.equal_range(format.extension);
            for (auto it = first; it != last; ++it)
                add(it->second);
            // Ogg is a container, and its entry does not tell which codecs the library was built
            // with. Opus is therefore tried with a layout it supports, 48000 Hz mono.
            if ((format.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG) {
                SF_INFO opus{};
                opus.samplerate = 48000;
                opus.channels = 1;
                opus.format = SF_FORMAT_OGG | SF_FORMAT_OPUS;
                if (sf_format_check(&opus))
                    add("opus");
            }
        }
        return found;
    }();
    return types;
}

std::optional<DecodedSound> DecodedSound::fromFile(const std::string& path, std::string* error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        // There is no handle after a failed open; with null, libsndfile reports the error of that
        // open.
        if (error)
            *error = sf_strerror(nullptr);
        return std::nullopt;
    }
    // A sound longer than ten minutes is no alert sound; refuse rather than fill memory.
    constexpr sf_count_t maxFrames = sf_count_t(48000) * 600;
    // Checked before the buffer is sized, so both factors are positive there. The limit is 48000 *
    // 600 = 28,800,000 frames, whatever the file's own sample rate.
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
    // Fewer frames may arrive than the header announced. With 1000 stereo frames announced and 900
    // read, 2000 samples shrink to 1800, which drops the silent tail.
    sound.samples.resize(size_t(read) * size_t(info.channels));
    return sound;
}
