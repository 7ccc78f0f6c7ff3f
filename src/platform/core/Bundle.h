#pragma once

#include "platform/core/PropertyList.h"

#include <optional>
#include <string>

// The program's resources folder: $OSTREL_RESOURCES when set, else
// <exe dir>/resources (the build tree), else <exe dir>/../share/ostrel (installed).
class Bundle {
public:
    static Bundle& main();

    explicit Bundle(std::string resourcesPath)
        : m_resourcesPath(std::move(resourcesPath)) {}

    const std::string& resourcesPath() const { return m_resourcesPath; }

    // <resources>/<subdirectory>/<name>.<type> if that file exists. A name or
    // subdirectory that climbs out of the folder ("..") finds nothing.
    std::optional<std::string> pathForResource(const std::string& name, const std::string& type,
                                               const std::string& subdirectory = "") const;
    // <name>.plist, XML or binary.
    std::optional<PropertyList> propertyList(const std::string& name) const;
    // <name>.png, else <name>.svg, else <name> as given (with its own extension).
    std::optional<std::string> imagePath(const std::string& name) const;

    static std::string locateResources();

    // The running program's own file, as the system names it; empty when the
    // system does not tell. Everything that needs the program's path or
    // folder asks here.
    static std::string executablePath();

private:
    std::string m_resourcesPath;
};
