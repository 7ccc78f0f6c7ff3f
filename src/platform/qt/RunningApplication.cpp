#include "platform/qt/RunningApplication.h"

#include "platform/x11/EwmhActivation.h"

#include <QGuiApplication>
#include <QWindow>

#include <unistd.h>

namespace {

// How long after asking for it this application's activation counts as its
// own doing rather than the user's.
constexpr double kActivationOnItsWaySeconds = 1.0;

bool isOurs(uint32_t window) {
    for (QWindow* ours : QGuiApplication::allWindows())
        if (ours->handle() && uint32_t(ours->winId()) == window)
            return true;
    const auto pid = EwmhActivation::processId(window);
    return pid && *pid == int64_t(getpid());
}

} // namespace

std::optional<RunningApplication> RunningApplication::frontmostApplication() {
    const auto active = EwmhActivation::activeWindow();
    // The manager reports our window (or none, while it moves the focus) when
    // this application has just asked for the front itself: it still belongs
    // to the application that had it then.
    if (!active || *active == 0 || isOurs(*active))
        return frontTakenByOwnActivation();
    return RunningApplication(*active, EwmhActivation::processId(*active));
}

std::optional<RunningApplication> RunningApplication::frontTakenByOwnActivation() {
    const auto before = EwmhActivation::windowActiveAtRequestWithin(kActivationOnItsWaySeconds);
    if (!before || *before == 0 || isOurs(*before))
        return std::nullopt;
    return RunningApplication(*before, EwmhActivation::processId(*before));
}

bool RunningApplication::activate() const {
    return EwmhActivation::activate(m_window);
}
