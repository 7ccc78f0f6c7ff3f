#pragma once

#include <string>
#include <vector>

// A mounted file system: where it is mounted and whether it is read-only.
struct MountedVolume {
    std::string path;
    bool isVolume = true;
    bool isReadOnly = false;

    // The mounts of this process, in the order the kernel lists them.
    static std::vector<MountedVolume> mountedVolumes();
    // Parses the text of /proc/self/mountinfo.
    static std::vector<MountedVolume> parseMountInfo(const std::string& text);

    // Whether `prefix` is `path` itself or a whole-component beginning of it
    // ("/media/A" is one of "/media/A/x", not of "/media/AB/x").
    static bool isPathPrefix(const std::string& prefix, const std::string& path);
};
