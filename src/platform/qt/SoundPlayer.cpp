/*
 * Resolves a sound name to a file, decodes it and plays it through an audio sink fed from memory.
 * playNamed() leads through pathForNamedSound() to playFile() and on to play(), which prefers
 * `output` when set and otherwise uses the default device. Each device playback is a sink and
 * buffer pair held in m_playing until finished() removes it. On the device path, true means that
 * playback started, not that it ended.
 */
#include "platform/qt/SoundPlayer.h"

#include "platform/core/Bundle.h"
#include "platform/core/Log.h"
#include "platform/qt/DecodedSound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMediaDevices>

#include <algorithm>
#include <cstdlib>

namespace {

// The types the decoder reads, the same the preferences list.
const QStringList& soundExtensions() {
    static const QStringList extensions = [] {
        QStringList types;
        for (const std::string& type : DecodedSound::fileTypes())
            types.push_back(QString::fromStdString(type));
        return types;
    }();
    return extensions;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

SoundPlayer& SoundPlayer::shared() {
    static SoundPlayer player;
    return player;
}

void SoundPlayer::prepareEnvironment() {
    // The sound server reads these stream properties from the environment when
    // the first stream of the process opens; the event role routes our sounds to
    // the desktop's alert output. A role the user set already is kept.
    const std::string current = environment("PULSE_PROP");
    // Other properties are kept and the role is appended: "a=b" becomes "a=b media.role=event".
    if (current.find("media.role") == std::string::npos) {
        const std::string value = current.empty() ? "media.role=event" : current + " media.role=event";
        setenv("PULSE_PROP", value.c_str(), 1);
    }
    if (environment("PIPEWIRE_PROPS").empty())
        setenv("PIPEWIRE_PROPS", "{ media.role = Event }", 0);
}

std::vector<std::string> SoundPlayer::searchFolders() const {
    std::vector<std::string> folders;
    const std::string resources = Bundle::main().resourcesPath();
    if (!resources.empty()) {
        folders.push_back(resources + "/sounds");
        folders.push_back(resources);
    }
    std::string dataHome = environment("XDG_DATA_HOME");
    if (dataHome.empty() && !environment("HOME").empty())
        dataHome = environment("HOME") + "/.local/share";
    if (!dataHome.empty())
        folders.push_back(dataHome + "/sounds");
    std::string dataDirs = environment("XDG_DATA_DIRS");
    if (dataDirs.empty())
        dataDirs = "/usr/local/share:/usr/share";
    size_t start = 0;
    // Splits at colons: "/a:/b" gives "/a/sounds" and "/b/sounds". The last part ends at the
    // string's size, after which start passes it and the loop stops. Empty parts are skipped.
    while (start <= dataDirs.size()) {
        const size_t end = std::min(dataDirs.find(':', start), dataDirs.size());
        const std::string dir = dataDirs.substr(start, end - start);
        if (!dir.empty())
            folders.push_back(dir + "/sounds");
        start = end + 1;
    }
    return folders;
}

std::optional<std::string> SoundPlayer::pathForNamedSound(const std::string& name) const {
    // A name is a bare file name, so one with a slash can't lead out of the search folders.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return std::nullopt;
    // A cached path is used only while its file exists; otherwise the search starts over. Failed
    // searches are not cached, so a sound installed later is found.
    if (auto cached = m_namedCache.find(name); cached != m_namedCache.end()) {
        if (QFileInfo::exists(QString::fromStdString(cached->second)))
            return cached->second;
        m_namedCache.erase(cached);
    }
    const QString wanted = QString::fromStdString(name);
    for (const std::string& folder : searchFolders()) {
        const QString dir = QString::fromStdString(folder);
        // First the folder itself, then its theme subfolders.
        for (const QString& extension : soundExtensions()) {
            // With several files of the same name in a folder, the order of the extensions
            // decides.
            const QString candidate = dir + QLatin1Char('/') + wanted + QLatin1Char('.') + extension;
            if (QFileInfo(candidate).isFile()) {
                m_namedCache[name] = candidate.toStdString();
                return candidate.toStdString();
            }
        }
        QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            // completeBaseName() drops only the last suffix, so "bell.soft.wav" answers to
            // "bell.soft". The suffix is lowered first, so "bell.WAV" matches here too.
            if (info.completeBaseName() == wanted && soundExtensions().contains(info.suffix().toLower())) {
                m_namedCache[name] = info.filePath().toStdString();
                return info.filePath().toStdString();
            }
        }
    }
    return std::nullopt;
}

bool SoundPlayer::playNamed(const std::string& name) {
    const auto path = pathForNamedSound(name);
    return path && playFile(*path);
}

bool SoundPlayer::playFile(const std::string& path) {
    std::string error;
    const auto sound = DecodedSound::fromFile(path, &error);
    if (!sound) {
        logMessage("Could not read the sound " + path + ": " + error);
        return false;
    }
    return play(*sound);
}

bool SoundPlayer::play(const DecodedSound& sound) {
    if (output)
        return output(sound);
    return playOnDevice(sound);
}

bool SoundPlayer::playOnDevice(const DecodedSound& sound) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(sound.sampleRate);
    format.setChannelCount(sound.channels);
    format.setSampleFormat(QAudioFormat::Int16);

    auto* buffer = new QBuffer;
    // This overload copies the bytes, so `sound` may go away while it plays.
    buffer->setData(reinterpret_cast<const char*>(sound.samples.data()),
                    qsizetype(sound.samples.size() * sizeof(int16_t)));
    buffer->open(QIODevice::ReadOnly);
    auto* sink = new QAudioSink(device, format);
    // Registered before start(), so that a state change during start() already finds its entry.
    m_playing.push_back({sink, buffer});
    QObject::connect(sink, &QAudioSink::stateChanged, sink, [this, sink](QAudio::State state) {
        // Idle is what the sink reports once the buffer has run out, so it counts as the end of
        // the sound.
        if (state == QAudio::IdleState || state == QAudio::StoppedState)
            finished(sink);
    });
    sink->start(buffer);
    if (sink->error() != QAudio::NoError) {
        // If a state change has already ended this playback, the second call finds no entry and
        // does nothing. The sink can still be asked for its error because its deletion is
        // deferred.
        finished(sink);
        return false;
    }
    return true;
}

void SoundPlayer::finished(QAudioSink* sink) {
    auto it = std::find_if(m_playing.begin(), m_playing.end(),
                           [sink](const Playback& p) { return p.sink == sink; });
    if (it == m_playing.end())
        return;
    Playback playback = *it;
    m_playing.erase(it);
    // Disconnected before stop(), whose own state change would otherwise call back in here.
    // Deletion waits for the event loop because this may be running inside the sink's signal, and
    // the buffer must outlast the sink's reading.
    playback.sink->disconnect();
    playback.sink->stop();
    playback.sink->deleteLater();
    playback.buffer->deleteLater();
}
