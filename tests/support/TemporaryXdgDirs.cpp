/*
 * Swaps two environment variables for folders under a new temporary root and puts them back on
 * destruction. The old values are read before anything is changed, and objects that overlap must
 * end in reverse order for the original values to return.
 */
#include "support/TemporaryXdgDirs.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

// Keeps an unset variable apart from an empty one, so that restore() can unset it again.
std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

} // namespace

TemporaryXdgDirs::TemporaryXdgDirs()
    : m_oldConfigHome(environmentValue("XDG_CONFIG_HOME"))
    , m_oldDataHome(environmentValue("XDG_DATA_HOME")) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-xdg-XXXXXX").string();
    // mkdtemp writes the final name into `pattern` itself.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_root = pattern;
    m_configHome = m_root + "/config";
    m_dataHome = m_root + "/data";
    std::filesystem::create_directories(m_configHome);
    std::filesystem::create_directories(m_dataHome);
    ::setenv("XDG_CONFIG_HOME", m_configHome.c_str(), 1);
    ::setenv("XDG_DATA_HOME", m_dataHome.c_str(), 1);
}

TemporaryXdgDirs::~TemporaryXdgDirs() {
    restore("XDG_CONFIG_HOME", m_oldConfigHome);
    restore("XDG_DATA_HOME", m_oldDataHome);
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}
