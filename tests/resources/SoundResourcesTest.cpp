#include "ResourceTestSupport.h"

#include "platform/qt/DecodedSound.h"
#include "platform/qt/SoundPlayer.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

namespace {

// Every sound reference the registered defaults, the configuration builder and
// the preferences' list of the program's own sounds can name.
const char* const references[] = {
    "All Clear",
    "Break Time",
    "Danger",
    "Danger Ambience",
    "Nice Chime",
    "Warning Ambience",
    "/System/Library/Sounds/Tink.aiff",
    "/System/Library/Sounds/Pop.aiff",
    "/System/Library/Sounds/Submarine.aiff",
    "/System/Library/Sounds/Basso.aiff",
    "/System/Library/Sounds/Hero.aiff",
};

// The file a reference plays: a bare name is the bundle's "sounds/<name>.aif";
// a path plays the named sound of its file name without extension.
std::optional<std::string> fileFor(const std::string& reference) {
    if (reference.find('/') == std::string::npos)
        return generatedBundle().pathForResource(reference, "aif", "sounds");
    return SoundPlayer::shared().pathForNamedSound(std::filesystem::path(reference).stem().string());
}

struct Sound {
    int sampleRate = 0;
    int channels = 0;
    int format = 0;
    std::vector<double> samples;
    double duration() const { return double(samples.size()) / std::max(1, sampleRate * channels); }
};

std::optional<Sound> decode(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return std::nullopt;
    Sound sound;
    sound.sampleRate = info.samplerate;
    sound.channels = info.channels;
    sound.format = info.format & SF_FORMAT_TYPEMASK;
    sound.samples.resize(size_t(info.frames * info.channels));
    sf_read_double(file, sound.samples.data(), sf_count_t(sound.samples.size()));
    sf_close(file);
    return sound;
}

double db(double level) {
    return level > 0 ? 20 * std::log10(level) : -200;
}

double peakDb(const std::vector<double>& samples, size_t from, size_t to) {
    double peak = 0;
    for (size_t i = from; i < to && i < samples.size(); ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return db(peak);
}

// The loudest 300 ms, as RMS in dBFS: how loud a short sound seems.
double loudnessDb(const Sound& sound) {
    const size_t window = size_t(0.3 * sound.sampleRate);
    double sum = 0, best = 0;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        sum += sound.samples[i] * sound.samples[i];
        if (i >= window)
            sum -= sound.samples[i - window] * sound.samples[i - window];
        best = std::max(best, sum);
    }
    return db(std::sqrt(best / double(window)));
}

bool isAmbience(const std::string& reference) {
    return reference.find("Ambience") != std::string::npos;
}

} // namespace

TEST(SoundResources, EveryNamedSoundIsFoundWhereThePlayerLooks) {
    for (const std::string reference : references) {
        const auto file = fileFor(reference);
        ASSERT_TRUE(file) << reference;
        // Found in the bundle, not somewhere else on the machine.
        EXPECT_EQ(file->rfind(generatedBundle().resourcesPath(), 0), 0u) << *file;
    }
    // A single component is never a named sound, even when a named sound of that name exists.
    EXPECT_FALSE(generatedBundle().pathForResource("Tink", "aif", "sounds"));
}

TEST(SoundResources, EverySoundDecodesAsShortCleanAudio) {
    std::vector<double> levels;
    for (const std::string reference : references) {
        SCOPED_TRACE(reference);
        const auto file = fileFor(reference);
        ASSERT_TRUE(file);
        std::string error;
        const auto decoded = DecodedSound::fromFile(*file, &error);
        ASSERT_TRUE(decoded) << error;
        const auto sound = decode(*file);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->format, SF_FORMAT_AIFF);
        EXPECT_EQ(sound->sampleRate, 44100);
        EXPECT_GT(sound->duration(), 0.1);
        EXPECT_LT(sound->duration(), isAmbience(reference) ? 6.0 : 2.0);
        // No clipping, and silence at both ends: the sound fades in and out without a click.
        const size_t edge = size_t(0.002 * sound->sampleRate);
        EXPECT_LT(peakDb(sound->samples, 0, sound->samples.size()), -0.5);
        EXPECT_LT(peakDb(sound->samples, 0, 2), -60.0);
        EXPECT_LT(peakDb(sound->samples, sound->samples.size() - edge, sound->samples.size()), -40.0);
        levels.push_back(loudnessDb(*sound));
    }
    // A common loudness: no sound much louder or quieter than the others.
    std::sort(levels.begin(), levels.end());
    const double median = levels[levels.size() / 2];
    for (double level : levels)
        EXPECT_NEAR(level, median, 4.0);
}
