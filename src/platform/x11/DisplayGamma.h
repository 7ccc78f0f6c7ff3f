#pragma once

#include <cstdint>
#include <vector>

// The gamma ramps of every RandR CRTC of the X server the application runs on.
// A blend moves each ramp from the original curve towards one flat colour. The
// original curves are read from the server when a blend starts from unchanged
// displays (so a brightness or night-light change made since the last blend is
// what comes back), and can be put back at any time, also from a fatal-signal
// handler.
class DisplayGamma {
public:
    static DisplayGamma& shared();

    // True when the server offers CRTC gamma and a written ramp reads back
    // unchanged, so a blend will be applied by the server.
    bool isAvailable();

    // Reads the server's current curves as the originals, unless a blend is on
    // the displays (then the originals read before it stay). False when the
    // server gives none.
    bool readOriginal();
    // fraction 0 shows the original curves, 1 the flat colour (components 0..1).
    // A blend from unchanged displays reads the originals first.
    bool setBlend(double fraction, double red, double green, double blue);
    void restoreOriginal();
    bool isModified() const { return m_modified; }

    // Puts the saved curves back without allocating; for signal handlers.
    static void restoreFromSignalHandler();

private:
    struct Crtc {
        uint32_t id = 0;
        std::vector<uint16_t> red, green, blue;
    };

    DisplayGamma() = default;
    bool load();
    static std::vector<Crtc> readCrtcs();
    bool writeRamps(const Crtc&, const std::vector<uint16_t>& red, const std::vector<uint16_t>& green,
                    const std::vector<uint16_t>& blue);

    bool m_loaded = false;
    bool m_available = false;
    bool m_modified = false;
    std::vector<Crtc> m_crtcs;
};
