#pragma once

#include <cstdint>
#include <optional>

// Another application on the desktop, known by its active top-level window
// (and its process, when the window says). Used to give the front back to the
// application that had it.
class RunningApplication {
public:
    // The application whose window the window manager reports as active; none
    // when that window is one of ours, or nothing is active, or there is no
    // window manager to ask. While this application's own activation is on its
    // way (the manager reports our window, the application is not active yet),
    // the application whose window was active when it was asked for.
    static std::optional<RunningApplication> frontmostApplication();

    explicit RunningApplication(uint32_t window, std::optional<int64_t> processId = std::nullopt)
        : m_window(window)
        , m_processId(processId) {}

    uint32_t window() const { return m_window; }
    std::optional<int64_t> processId() const { return m_processId; }

    // Activates the application's window, ignoring other applications.
    bool activate() const;

    bool operator==(const RunningApplication&) const = default;

private:
    uint32_t m_window = 0;
    std::optional<int64_t> m_processId;
};
