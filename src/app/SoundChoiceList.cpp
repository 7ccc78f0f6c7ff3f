/*
 * Builds parallel lists of titles and references, first from fixed names and then from the
 * playable files of up to three folders. standard() fixes the order of these sources, and
 * indexOfReference() turns a reference back into a position. Both adding methods append to the two
 * vectors together; any new one must do the same, or titles and references stop matching.
 */
#include "app/SoundChoiceList.h"

#include "platform/core/Bundle.h"
#include "platform/qt/DecodedSound.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string SoundChoiceList::userSoundFolder() {
    // A variable that is set but empty counts as unset; otherwise the result would be "/sounds" at
    // the file system root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/sounds";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/sounds";
    return {};
}

SoundChoiceList SoundChoiceList::standard(const Bundle& bundle) {
    return standard(bundle, userSoundFolder(), systemSoundFolder);
}

SoundChoiceList SoundChoiceList::standard(const Bundle& bundle, const std::string& userFolder,
                                          const std::string& systemFolder) {
    SoundChoiceList list;
    list.addBundleSounds();
    if (!userFolder.empty())
        list.addSoundsInFolder(userFolder);
    list.addSoundsInFolder(bundle.resourcesPath() + "/sounds/system", "/System/Library/Sounds");
    if (!systemFolder.empty())
        list.addSoundsInFolder(systemFolder);
    return list;
}

void SoundChoiceList::addBundleSounds() {
    for (const char* name :
         {"All Clear", "Break Time", "Danger", "Danger Ambience", "Nice Chime", "Warning Ambience"}) {
        m_titles.emplace_back(name);
        m_references.emplace_back(name);
    }
}

void SoundChoiceList::addSoundsInFolder(const std::string& folder, const std::string& referenceFolder) {
    // With an error_code a folder that is absent or unreadable ends the method instead of
    // throwing.
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error)
        return;
    std::vector<std::string> names;
    // If the listing fails part way, the names gathered up to then are still added.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        const fs::path& path = it->path();
        std::string extension = path.extension().string();
        // extension() includes its dot, so fewer than two characters means no extension or a bare
        // trailing dot.
        if (extension.size() < 2)
            continue;
        const auto& types = playableFileTypes();
        if (std::find(types.begin(), types.end(), extension.substr(1)) == types.end())
            continue;
        names.push_back(path.filename().string());
    }
    // Directory order is unspecified, so sorting makes positions repeatable; it goes by bytes,
    // with "Z" before "a".
    std::sort(names.begin(), names.end());
    const std::string& base = referenceFolder.empty() ? folder : referenceFolder;
    for (const std::string& name : names) {
        m_titles.push_back(fs::path(name).stem().string());
        m_references.push_back(base + "/" + name);
    }
}

int SoundChoiceList::indexOfReference(const std::string& reference) const {
    // When a reference occurs twice, the first position is the answer.
    auto it = std::find(m_references.begin(), m_references.end(), reference);
    return it == m_references.end() ? -1 : static_cast<int>(it - m_references.begin());
}

const std::vector<std::string>& SoundChoiceList::playableFileTypes() {
    return DecodedSound::fileTypes();
}
