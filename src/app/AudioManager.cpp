/*
 * Turns an event key into a sound. The key selects two settings: the switch, which
 * playSoundWithKey checks and playSoundWithKeyWhetherOnOrOff skips, and the sound reference, which
 * resolve() sorts into a bundle file, a named sound or nothing. playSound() then hands the result
 * to the matching replaceable callback. Settings are read at each event, so a changed preference
 * counts from the next sound on.
 */
#include "app/AudioManager.h"

#include "platform/core/Bundle.h"
#include "platform/core/Defaults.h"
#include "platform/qt/SoundPlayer.h"

#include <filesystem>
#include <vector>

namespace {

// The path components as the platform counts them: "/" is a component of its
// own at the start, empty parts between slashes do not count.
std::vector<std::string> pathComponents(const std::string& path) {
    std::vector<std::string> components;
    if (!path.empty() && path.front() == '/')
        components.push_back("/");
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        size_t end = slash == std::string::npos ? path.size() : slash;
        // Skips the empty part between doubled slashes: "/a//b" gives "/", "a", "b".
        if (end > start)
            components.push_back(path.substr(start, end - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    // A trailing slash is a component too: "Sounds/" gives "Sounds" and "/", so it is no bare
    // name, and resolve() finds no stem in "/" and returns nothing. The size check keeps a lone
    // "/" from counting twice.
    if (path.size() > 1 && path.back() == '/')
        components.push_back("/");
    return components;
}

} // namespace

AudioManager& AudioManager::sharedAudioManager() {
    static AudioManager instance;
    return instance;
}

AudioManager::AudioManager(Defaults* defaults)
    : m_defaults(defaults) {
    // The shared player is looked up when a sound plays, not when the manager is built.
    playFile = [](const std::string& path) { SoundPlayer::shared().playFile(path); };
    playNamed = [](const std::string& name) { SoundPlayer::shared().playNamed(name); };
}

Defaults& AudioManager::defaults() const {
    return m_defaults ? *m_defaults : Defaults::standard();
}

void AudioManager::playSoundWithKey(const std::string& eventKey) {
    if (defaults().boolean("playSound" + eventKey))
        playSoundWithKeyWhetherOnOrOff(eventKey);
}

void AudioManager::playSoundWithKeyWhetherOnOrOff(const std::string& eventKey) {
    playSound(defaults().string("soundFilePath" + eventKey));
}

AudioManager::Resolved AudioManager::resolve(const std::string& reference, const Bundle& bundle) {
    if (reference.empty())
        return {};
    auto components = pathComponents(reference);
    if (components.size() == 1) {
        auto file = bundle.pathForResource(reference, "aif", "sounds");
        if (!file)
            return {};
        return {Resolved::Kind::BundleFile, *file};
    }
    if (components.empty())
        return {};
    // Folder and last extension are dropped: "/a/Tink.aiff" becomes "Tink".
    std::string name = std::filesystem::path(components.back()).stem().string();
    if (name.empty() || name == "/")
        return {};
    return {Resolved::Kind::NamedSound, name};
}

void AudioManager::playSound(const std::string& reference) {
    Resolved resolved = resolve(reference, Bundle::main());
    switch (resolved.kind) {
    case Resolved::Kind::BundleFile:
        // Calling an empty std::function throws, so a cleared callback means silence.
        if (playFile)
            playFile(resolved.value);
        break;
    case Resolved::Kind::NamedSound:
        if (playNamed)
            playNamed(resolved.value);
        break;
    case Resolved::Kind::Nothing:
        break;
    }
}
