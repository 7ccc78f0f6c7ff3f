#pragma once

#include <string>
#include <vector>

class Bundle;

// The sounds the user can pick for an event, as titles and, position for
// position, the references the audio manager plays: first the program's own
// six sounds (name as title and reference), then the playable files of the
// user's and the system's sound folders (file name without extension as
// title, full path as reference). A folder that cannot be listed adds nothing.
class SoundChoiceList {
public:
    // The desktop's sound theme.
    static constexpr const char* systemSoundFolder = "/usr/share/sounds/freedesktop/stereo";
    // "${XDG_DATA_HOME:-~/.local/share}/sounds"; empty without a home.
    static std::string userSoundFolder();

    // The program's sounds, the user's sound folder, the named system sounds
    // shipped in the bundle (sounds/system, listed under
    // "/System/Library/Sounds" so that the stored references of those sounds,
    // the registered defaults among them, select their items), then the
    // system's sound folder.
    static SoundChoiceList standard(const Bundle& bundle);
    static SoundChoiceList standard(const Bundle& bundle, const std::string& userFolder,
                                    const std::string& systemFolder);

    void addBundleSounds();
    // Adds the playable files of `folder`, sorted by name; their references
    // name `referenceFolder` when one is given, else `folder` itself.
    void addSoundsInFolder(const std::string& folder, const std::string& referenceFolder = "");

    const std::vector<std::string>& titles() const { return m_titles; }
    const std::vector<std::string>& references() const { return m_references; }
    // The position of a reference, or -1 when it is not in the list.
    int indexOfReference(const std::string& reference) const;

    // The file types the sound player decodes, compared exactly.
    static const std::vector<std::string>& playableFileTypes();

private:
    std::vector<std::string> m_titles;
    std::vector<std::string> m_references;
};
