#pragma once

#include "platform/core/Color.h"

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;
class Window;

// Fades every display towards a colour and back. Where the X server applies
// RandR CRTC gamma, the gamma ramps are blended; elsewhere a borderless window
// of that colour above everything on each display is faded by opacity.
//
// Fades need a reservation, held for a given time. A reservation is refused only
// while another one is held. When a reservation lapses (or is released), at
// quit and on a fatal signal, the displays are restored: the original gamma is
// put back and the overlay windows go away.
class DisplayFader : public QObject {
    Q_OBJECT
public:
    enum class Method { Gamma, Overlay };
    using Token = uint32_t;

    static DisplayFader& shared();
    DisplayFader();
    ~DisplayFader() override;

    Method method();
    // Forces the overlay method (tests; a server whose gamma misbehaves).
    void setGammaAllowed(bool allowed);

    std::optional<Token> acquireReservation(double seconds);
    bool releaseReservation(Token token);
    bool isReservationHeld() const { return m_token != 0; }

    // Blends from `startBlend` to `endBlend` (0 = the display as it is, 1 = the
    // colour) over `duration` seconds. A synchronous fade returns when done;
    // otherwise the fade runs on in the event loop. False for a token that is
    // not the held reservation.
    bool fade(Token token, double duration, double startBlend, double endBlend, const Color& color,
              bool synchronous);

    double currentBlend() const { return m_blend; }
    const std::vector<std::unique_ptr<Window>>& overlays() const { return m_overlays; }

    // Puts the displays back at once and drops any reservation.
    void restoreDisplays();

    // Checks the reservation and the running fade against the clock; the timers
    // call it, tests call it after moving the clock.
    void update();

    // Monotonic seconds; replaceable so tests control time.
    std::function<double()> now;

private:
    void applyBlend(double blend);
    void showOverlays(double blend);
    void removeOverlays();
    void lapse();
    static void installFatalSignalHandlers();

    std::optional<bool> m_gammaAvailable;
    bool m_gammaAllowed = true;
    Token m_token = 0;
    Token m_lastToken = 0;
    double m_reservedUntil = 0;
    Color m_color{0, 0, 0, 1};
    double m_blend = 0;
    bool m_fading = false;
    double m_fadeStart = 0, m_fadeDuration = 0, m_fadeFrom = 0, m_fadeTo = 0;
    std::unique_ptr<QTimer> m_fadeTimer;
    std::unique_ptr<QTimer> m_lapseTimer;
    std::vector<std::unique_ptr<Window>> m_overlays;
};
