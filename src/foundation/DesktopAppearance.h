#pragma once

#include "platform/dbus/DBusBus.h"

#include <functional>
#include <memory>
#include <optional>

class AppearancePortal;
class QObject;

// Whether the desktop shows the dark appearance: the settings portal's colour
// scheme when the desktop states one, else the lightness of the application
// palette. The portal's answer is kept and refreshed when it announces a
// change, so asking never waits for the bus; without one, a change of the
// application palette counts as the desktop's change. The palette's lightness
// is kept too, and read again when the palette changes. Main thread only.
class DesktopAppearance {
public:
    explicit DesktopAppearance(const DBusBus& bus = DBusBus::session());
    ~DesktopAppearance();

    bool isDark() const;

    // Called after the portal announced a new colour scheme, or, while the
    // portal states none, after the application palette changed.
    std::function<void()> onChange;

private:
    static bool paletteIsDark();

    std::unique_ptr<AppearancePortal> m_portal;
    std::unique_ptr<QObject> m_paletteWatcher;
    std::optional<bool> m_prefersDark;
    bool m_paletteIsDark{false};
};
