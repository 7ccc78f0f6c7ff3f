/*
 * Writes small tone files with libsndfile and checks that they decode to the same format, and that
 * sounds are found by name in the XDG data folders and handed to the player's output. The player
 * is a shared object and the environment belongs to the whole process, so a test that changes
 * either puts a value back at its end. The last test checks how the event role is merged into
 * PULSE_PROP.
 */
#include "platform/qt/SoundPlayer.h"
#include "platform/qt/DecodedSound.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sndfile.h>

namespace {

// Writes a short sine tone in the given container.
void writeTone(const std::string& path, int format, int rate, int channels, int frames) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // Interleaved samples, one short per channel in each frame: 4410 stereo frames need 8820
    // shorts, and channel c of frame i is at i * channels + c.
    std::vector<short> samples(size_t(frames) * size_t(channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[size_t(i * channels + c)] = short(12000 * std::sin(i * 0.05));
    // This call counts frames, not single samples, so the channel count is not multiplied in.
    sf_writef_short(file, samples.data(), frames);
    sf_close(file);
}

} // namespace

TEST(SoundPlayerTest, DecodesAiffAiffcAndWav) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        int format;
        int rate;
        int channels;
        int frames;
    };
    // The stereo case tells frames from samples: its frameCount() must be 4410, not 8820.
    const Case cases[] = {
        {"tone.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 44100, 2, 4410},
        {"tone.aifc", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, 22050, 1, 2205},
        {"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, 1, 960},
    };
    for (const Case& c : cases) {
        const std::string path = dir.filePath(c.name).toStdString();
        writeTone(path, c.format, c.rate, c.channels, c.frames);
        std::string error;
        const auto sound = DecodedSound::fromFile(path, &error);
        // Fatal, because the lines below dereference the result.
        ASSERT_TRUE(sound) << c.name << ": " << error;
        EXPECT_EQ(sound->sampleRate, c.rate) << c.name;
        EXPECT_EQ(sound->channels, c.channels) << c.name;
        EXPECT_EQ(sound->frameCount(), c.frames) << c.name;
        // The tone's peak survives the conversion to 16 bits.
        int peak = 0;
        for (int16_t s : sound->samples)
            peak = std::max(peak, std::abs(int(s)));
        // The sine first peaks near frame 31 (31 * 0.05 = 1.55, close to pi / 2), so even the
        // shortest tone here reaches about 12000.
        EXPECT_NEAR(peak, 12000, 200) << c.name;
    }
}

TEST(SoundPlayerTest, UnreadableFilesDecodeToNothing) {
    QTemporaryDir dir;
    std::string error;
    EXPECT_FALSE(DecodedSound::fromFile(dir.filePath("missing.aiff").toStdString(), &error));
    EXPECT_FALSE(error.empty());
    QFile junk(dir.filePath("junk.wav"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("RIFF....not a sound");
    // Closing flushes the bytes to disk before the decoder opens the file by its path.
    junk.close();
    // The error string is optional: a caller that wants only the yes or no leaves it out.
    EXPECT_FALSE(DecodedSound::fromFile(junk.fileName().toStdString()));
}

TEST(SoundPlayerTest, NamedSoundsAreFoundInTheUsersSoundFolders) {
    QTemporaryDir home;
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    const QByteArray savedDataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", home.filePath("user").toUtf8());
    qputenv("XDG_DATA_DIRS", home.filePath("system").toUtf8());
    QDir(home.path()).mkpath("user/sounds/mytheme/stereo");
    QDir(home.path()).mkpath("system/sounds");
    // Chime lies two folders below sounds, in a theme, while Tink lies directly in sounds: the
    // lookup has to find both.
    writeTone(home.filePath("user/sounds/mytheme/stereo/Chime.wav").toStdString(),
              SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 80);
    writeTone(home.filePath("system/sounds/Tink.aiff").toStdString(), SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 8000,
              1, 80);

    SoundPlayer& player = SoundPlayer::shared();
    std::vector<DecodedSound> played;
    // Takes the place of real playback. What it returns for a decoded sound is also what
    // playNamed() is expected to report.
    player.output = [&](const DecodedSound& sound) {
        played.push_back(sound);
        return true;
    };
    EXPECT_EQ(player.pathForNamedSound("Tink"), home.filePath("system/sounds/Tink.aiff").toStdString());
    EXPECT_EQ(player.pathForNamedSound("Chime"),
              home.filePath("user/sounds/mytheme/stereo/Chime.wav").toStdString());
    EXPECT_FALSE(player.pathForNamedSound("Nothing"));
    EXPECT_FALSE(player.pathForNamedSound("../system/sounds/Tink")) << "a name is never a path";

    EXPECT_TRUE(player.playNamed("Tink"));
    EXPECT_TRUE(player.playNamed("Chime"));
    EXPECT_FALSE(player.playNamed("Nothing"));
    // Two, not three: the unknown name never reached the output.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].frameCount(), 80);
    // The hook refers to the local vector and the player outlives this test, so the hook has to go
    // before the vector does.
    player.output = nullptr;

    qputenv("XDG_DATA_HOME", savedDataHome);
    qputenv("XDG_DATA_DIRS", savedDataDirs);
}

TEST(SoundPlayerTest, EventRoleIsSetForTheSoundServer) {
    const QByteArray saved = qgetenv("PULSE_PROP");
    qunsetenv("PULSE_PROP");
    SoundPlayer::prepareEnvironment();
    EXPECT_EQ(qgetenv("PULSE_PROP"), QByteArray("media.role=event"));
    // A value that is already there is kept, and the role is appended after a space.
    qputenv("PULSE_PROP", "application.name=x");
    SoundPlayer::prepareEnvironment();
    EXPECT_EQ(qgetenv("PULSE_PROP"), QByteArray("application.name=x media.role=event"));
    qputenv("PULSE_PROP", saved);
}
