/*
 * Keeps two cached answers, the portal's preference and the palette's darkness, and isDark picks
 * between them. Each source's callback refreshes its own cache before calling onChange, so a
 * handler that asks isDark sees the new state.
 */
#include "foundation/DesktopAppearance.h"

#include "platform/core/TickPath.h"
#include "platform/dbus/AppearancePortal.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace {

// Calls back when the application's palette changes.
class PaletteWatcher : public QObject {
public:
    explicit PaletteWatcher(std::function<void()> changed)
        : m_changed(std::move(changed)) {
        if (qGuiApp)
            qGuiApp->installEventFilter(this);
    }

    OSTREL_TICK_PATH bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter on the application object also sees events bound for other objects, hence the
        // check on the receiver.
        if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange)
            m_changed();
        return false;
    }

private:
    std::function<void()> m_changed;
};

} // namespace

DesktopAppearance::DesktopAppearance(const DBusBus& bus)
    : m_portal(std::make_unique<AppearancePortal>(bus)) {
    m_prefersDark = m_portal->prefersDark();
    m_portal->onChange = [this] {
        m_prefersDark = m_portal->prefersDark();
        if (onChange)
            onChange();
    };
    m_paletteIsDark = paletteIsDark();
    m_paletteWatcher = std::make_unique<PaletteWatcher>([this] {
        m_paletteIsDark = paletteIsDark();
        if (!m_prefersDark && onChange)
            onChange();
    });
}

DesktopAppearance::~DesktopAppearance() = default;

OSTREL_TICK_PATH bool DesktopAppearance::isDark() const {
    // Tests whether a preference exists, not its value: a stated light preference answers false
    // even over a dark palette.
    return m_prefersDark ? *m_prefersDark : m_paletteIsDark;
}

bool DesktopAppearance::paletteIsDark() {
    // Lightness runs from 0 to 255, so 127 is dark and 128 is light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}
