#include "platform/qt/RunningApplication.h"

#include "platform/x11/EwmhActivation.h"

#include <QGuiApplication>
#include <QWindow>

#include <unistd.h>

namespace {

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
    if (!active)
        return std::nullopt;
    if (isOurs(*active)) {
        // The manager may already report the window this application has just
        // asked it to activate, before the application has heard of it: the
        // front then still belongs to the window that was active when it asked.
        if (QGuiApplication::applicationState() == Qt::ApplicationActive)
            return std::nullopt;
        active = EwmhActivation::windowActiveAtLastRequest();
        if (!active || *active == 0 || isOurs(*active))
            return std::nullopt;
    }
    return RunningApplication(*active, EwmhActivation::processId(*active));
}

bool RunningApplication::activate() const {
    return EwmhActivation::activate(m_window);
}
