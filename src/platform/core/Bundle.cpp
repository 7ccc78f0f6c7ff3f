/*
 * Finds the program's resources folder and answers paths of files inside it. The shared bundle
 * settles its folder once, on first use. Property lists and images are looked up through
 * pathForResource, so its checks on names apply to them too, and a file that is not there gives an
 * empty optional.
 */
#include "platform/core/Bundle.h"

#include "platform/core/PropertyListSerialization.h"

#include <cstdlib>
#include <filesystem>

namespace {

bool climbsOut(const std::string& part) {
    // Whole components are compared, so "a..b" passes and "a/../b" does not. A leading slash
    // counts as climbing out because appending an absolute path would replace the folder.
    for (auto& component : std::filesystem::path(part)) {
        if (component == "..")
            return true;
    }
    return !part.empty() && part.front() == '/';
}

bool isDirectory(const std::filesystem::path& path) {
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool isFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

Bundle& Bundle::main() {
    static Bundle bundle(locateResources());
    return bundle;
}

std::string Bundle::locateResources() {
    // An empty variable counts as unset; a set one is taken without checking that the folder
    // exists.
    if (const char* resources = std::getenv("OSTREL_RESOURCES"); resources && *resources)
        return resources;
    std::error_code error;
    const std::string executable = executablePath();
    auto directory = executable.empty() ? std::filesystem::current_path(error)
                                        : std::filesystem::path(executable).parent_path();
    if (isDirectory(directory / "resources"))
        return (directory / "resources").string();
    // A program in /usr/bin gets /usr/share/ostrel, whether or not that folder exists.
    return (directory.parent_path() / "share" / "ostrel").string();
}

std::string Bundle::executablePath() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.string();
}

std::optional<std::string> Bundle::pathForResource(const std::string& name, const std::string& type,
                                                   const std::string& subdirectory) const {
    // The type becomes part of the file name, so a slash in it would add path components.
    if (name.empty() || climbsOut(name) || climbsOut(subdirectory) || type.find('/') != std::string::npos)
        return std::nullopt;
    std::filesystem::path path(m_resourcesPath);
    if (!subdirectory.empty())
        path /= subdirectory;
    path /= type.empty() ? name : name + "." + type;
    if (!isFile(path))
        return std::nullopt;
    return path.string();
}

std::optional<PropertyList> Bundle::propertyList(const std::string& name) const {
    auto path = pathForResource(name, "plist");
    if (!path)
        return std::nullopt;
    return PropertyListSerialization::readXml(*path);
}

std::optional<std::string> Bundle::imagePath(const std::string& name) const {
    for (const char* type : {"png", "svg"}) {
        if (auto path = pathForResource(name, type))
            return path;
    }
    // Reached for "logo.png" after "logo.png.png" and "logo.png.svg" were not found.
    return pathForResource(name, "");
}
