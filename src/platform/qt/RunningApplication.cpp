#include "platform/qt/RunningApplication.h"

#include "platform/x11/EwmhActivation.h"

#include <QGuiApplication>
#include <QWindow>

#include <unistd.h>

namespace {

// How long after asking for it this application's activation counts as on its way.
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
    auto active = EwmhActivation::activeWindow();
    // This application's own activation may be on its way: the manager already
    // reports our window (or none, while it moves the focus) before the
    // application has heard of it. The front then still belongs to the window
    // that was active when this application asked.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive && (!active || isOurs(*active)))
        active = EwmhActivation::windowActiveAtRequestWithin(kActivationOnItsWaySeconds);
    if (!active || *active == 0 || isOurs(*active))
        return std::nullopt;
    return RunningApplication(*active, EwmhActivation::processId(*active));
}

bool RunningApplication::activate() const {
    return EwmhActivation::activate(m_window);
}
