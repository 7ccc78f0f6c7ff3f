#pragma once

#include <optional>
#include <string>

// Points XDG_CONFIG_HOME and XDG_DATA_HOME at fresh empty folders for the
// lifetime of the object; the old values come back and the folders are
// removed afterwards.
class TemporaryXdgDirs {
public:
    TemporaryXdgDirs();
    ~TemporaryXdgDirs();
    TemporaryXdgDirs(const TemporaryXdgDirs&) = delete;
    TemporaryXdgDirs& operator=(const TemporaryXdgDirs&) = delete;

    const std::string& root() const { return m_root; }
    const std::string& configHome() const { return m_configHome; }
    const std::string& dataHome() const { return m_dataHome; }
    // ${XDG_CONFIG_HOME}/ostrel/defaults.plist
    std::string defaultsPath() const { return m_configHome + "/ostrel/defaults.plist"; }

private:
    std::string m_root;
    std::string m_configHome;
    std::string m_dataHome;
    std::optional<std::string> m_oldConfigHome;
    std::optional<std::string> m_oldDataHome;
};
