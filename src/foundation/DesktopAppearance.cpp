#include "foundation/DesktopAppearance.h"

#include "platform/dbus/AppearancePortal.h"

#include <QGuiApplication>
#include <QPalette>

DesktopAppearance::DesktopAppearance(const DBusBus& bus)
    : m_portal(std::make_unique<AppearancePortal>(bus)) {
    m_prefersDark = m_portal->prefersDark();
    m_portal->onChange = [this] {
        m_prefersDark = m_portal->prefersDark();
        if (onChange)
            onChange();
    };
}

DesktopAppearance::~DesktopAppearance() = default;

bool DesktopAppearance::isDark() const {
    if (m_prefersDark)
        return *m_prefersDark;
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}
