#include "foundation/MountedVolume.h"

#include <fstream>
#include <sstream>

namespace {

// Mount points in mountinfo escape space, tab, newline and backslash as octal.
std::string unescape(const std::string& field) {
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.size() == 3 && digits.find_first_not_of("01234567") == std::string::npos) {
                text += char(std::stoi(digits, nullptr, 8));
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}

} // namespace

std::vector<MountedVolume> MountedVolume::mountedVolumes() {
    std::ifstream in("/proc/self/mountinfo");
    std::stringstream text;
    text << in.rdbuf();
    return parseMountInfo(text.str());
}

std::vector<MountedVolume> MountedVolume::parseMountInfo(const std::string& text) {
    // id parent major:minor root mount-point options ...
    std::vector<MountedVolume> volumes;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint, options;
        if (!(fields >> id >> parent >> device >> root >> mountPoint >> options))
            continue;
        bool readOnly = false;
        std::istringstream flags(options);
        std::string flag;
        while (std::getline(flags, flag, ','))
            readOnly = readOnly || flag == "ro";
        volumes.push_back({unescape(mountPoint), true, readOnly});
    }
    return volumes;
}

bool MountedVolume::isPathPrefix(const std::string& prefix, const std::string& path) {
    if (prefix.empty())
        return false;
    std::string base = prefix;
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    if (base == "/")
        return path.starts_with("/");
    if (!path.starts_with(base))
        return false;
    return path.size() == base.size() || path[base.size()] == '/';
}
