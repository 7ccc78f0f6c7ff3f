#pragma once

#include <cstdint>
#include <optional>

// Another application on the desktop, known by its active top-level window
// (and its process, when the window says). Used to give the front back to the
// application that had it.
class RunningApplication {
public:
    // The application whose window the window manager reports as active; none
    // when nothing is active or there is no window manager to ask. When the
    // active window is one of ours because this application asked for the
    // front a moment ago, the application that had it then; none otherwise.
    static std::optional<RunningApplication> frontmostApplication();
    // The application whose window was active when this application asked the
    // window manager for the front a moment ago (a hot key or a break that
    // activates it); none when it asked longer ago, or had the front already.
    static std::optional<RunningApplication> frontTakenByOwnActivation();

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
