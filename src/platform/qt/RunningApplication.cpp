#include "platform/qt/RunningApplication.h"

#include "platform/x11/EwmhActivation.h"

#include <QGuiApplication>
#include <QWindow>

#include <unistd.h>

std::optional<RunningApplication> RunningApplication::frontmostApplication() {
    const auto active = EwmhActivation::activeWindow();
    if (!active)
        return std::nullopt;
    for (QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && uint32_t(window->winId()) == *active)
            return std::nullopt;
    const auto pid = EwmhActivation::processId(*active);
    if (pid && *pid == int64_t(getpid()))
        return std::nullopt;
    return RunningApplication(*active, pid);
}

bool RunningApplication::activate() const {
    return EwmhActivation::activate(m_window);
}
