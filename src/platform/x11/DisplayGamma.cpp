/*
 * Fades the displays towards a flat colour by rewriting the gamma ramps of the X server's CRTCs,
 * and puts the saved curves back. A one-time probe decides whether blending is possible. A blend
 * from unchanged displays first saves the current curves in m_crtcs, and further blends are
 * computed from those saved curves. While m_modified is set they must not be replaced, because
 * they hold what has to be restored. The normal path waits for the server's answer to each ramp,
 * while the signal path only sends.
 */
#include "platform/x11/DisplayGamma.h"
#include "platform/x11/QtXcbConnection.h"

#include <QGuiApplication>
#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Set once the original curves are saved; read by the signal handler.
DisplayGamma* g_instance = nullptr;

} // namespace

DisplayGamma& DisplayGamma::shared() {
    static DisplayGamma instance;
    return instance;
}

bool DisplayGamma::isAvailable() {
    if (!m_loaded)
        load();
    return m_available;
}

// CRTCs whose gamma reply fails or whose ramp has fewer than two entries are left out, so each
// returned Crtc has three ramps of one common length.
std::vector<DisplayGamma::Crtc> DisplayGamma::readCrtcs() {
    std::vector<Crtc> crtcs;
    xcb_connection_t* c = QtXcbConnection::connection();
    if (!c)
        return crtcs;
    auto resourcesCookie = xcb_randr_get_screen_resources_current(c, QtXcbConnection::rootWindow(c));
    xcb_randr_get_screen_resources_current_reply_t* resources =
        xcb_randr_get_screen_resources_current_reply(c, resourcesCookie, nullptr);
    if (!resources)
        return crtcs;
    const xcb_randr_crtc_t* crtcIds = xcb_randr_get_screen_resources_current_crtcs(resources);
    const int crtcCount = xcb_randr_get_screen_resources_current_crtcs_length(resources);
    for (int i = 0; i < crtcCount; ++i) {
        auto gammaCookie = xcb_randr_get_crtc_gamma(c, crtcIds[i]);
        xcb_randr_get_crtc_gamma_reply_t* gamma = xcb_randr_get_crtc_gamma_reply(c, gammaCookie, nullptr);
        if (!gamma)
            continue;
        const int size = gamma->size;
        if (size > 1) {
            Crtc crtc;
            crtc.id = crtcIds[i];
            const uint16_t* r = xcb_randr_get_crtc_gamma_red(gamma);
            const uint16_t* g = xcb_randr_get_crtc_gamma_green(gamma);
            const uint16_t* b = xcb_randr_get_crtc_gamma_blue(gamma);
            crtc.red.assign(r, r + size);
            crtc.green.assign(g, g + size);
            crtc.blue.assign(b, b + size);
            crtcs.push_back(std::move(crtc));
        }
        free(gamma);
    }
    free(resources);
    return crtcs;
}

// m_loaded is set before the checks, so a failed attempt is final: later calls of isAvailable()
// answer false without asking the server again.
bool DisplayGamma::load() {
    m_loaded = true;
    xcb_connection_t* c = QtXcbConnection::connection();
    if (!c)
        return false;

    auto versionCookie = xcb_randr_query_version(c, 1, 2);
    xcb_randr_query_version_reply_t* version = xcb_randr_query_version_reply(c, versionCookie, nullptr);
    if (!version)
        return false;
    const bool recent =
        version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2);
    free(version);
    if (!recent)
        return false;

    m_crtcs = readCrtcs();
    if (m_crtcs.empty())
        return false;

    // A server that keeps no ramps would not show a blend: change one entry of
    // the red curve by one step (invisible) and see whether it comes back.
    const Crtc& first = m_crtcs.front();
    std::vector<uint16_t> probe = first.red;
    const size_t middle = probe.size() / 2;
    // At 65535 the step goes down, since adding one would wrap to 0. In a 256-entry ramp the
    // changed entry is index 128.
    probe[middle] = probe[middle] < 65535 ? uint16_t(probe[middle] + 1) : uint16_t(probe[middle] - 1);
    if (!writeRamps(first, probe, first.green, first.blue))
        return false;
    auto checkCookie = xcb_randr_get_crtc_gamma(c, first.id);
    xcb_randr_get_crtc_gamma_reply_t* check = xcb_randr_get_crtc_gamma_reply(c, checkCookie, nullptr);
    bool same = false;
    if (check && check->size == probe.size()) {
        const uint16_t* r = xcb_randr_get_crtc_gamma_red(check);
        same = std::equal(probe.begin(), probe.end(), r);
    }
    free(check);
    writeRamps(first, first.red, first.green, first.blue);
    xcb_flush(c);
    m_available = same;
    if (m_available)
        g_instance = this;
    return m_available;
}

bool DisplayGamma::readOriginal() {
    if (!isAvailable())
        return false;
    // While a blend is on, the server holds the blended ramps; reading them now would save those
    // as the originals.
    if (m_modified)
        return true;
    // The signal handler reads the curves only while a blend is on, which it
    // is not while they are replaced here.
    std::vector<Crtc> crtcs = readCrtcs();
    if (crtcs.empty())
        return false;
    m_crtcs = std::move(crtcs);
    return true;
}

bool DisplayGamma::writeRamps(const Crtc& crtc, const std::vector<uint16_t>& red,
                              const std::vector<uint16_t>& green, const std::vector<uint16_t>& blue) {
    xcb_connection_t* c = QtXcbConnection::connection();
    if (!c)
        return false;
    // The length of red is sent for all three ramps, so the vectors must be equally long. The
    // checked form lets xcb_request_check wait for this request and return its error.
    auto cookie = xcb_randr_set_crtc_gamma_checked(c, crtc.id, static_cast<uint16_t>(red.size()), red.data(),
                                                   green.data(), blue.data());
    xcb_generic_error_t* error = xcb_request_check(c, cookie);
    if (error) {
        free(error);
        return false;
    }
    return true;
}

bool DisplayGamma::setBlend(double fraction, double red, double green, double blue) {
    if (!isAvailable())
        return false;
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (fraction == 0.0) {
        restoreOriginal();
        return true;
    }
    if (!m_modified && !readOriginal())
        return false;
    // Mixes each entry of the saved curve with the target in proportion. An original 40000 with
    // component 0.5 and fraction 0.25 gives 30000 + 8191.875, rounded to 38192. Starting from the
    // saved curve keeps repeated calls from adding up.
    auto blend = [fraction](const std::vector<uint16_t>& original, double component) {
        const double target = std::clamp(component, 0.0, 1.0) * 65535.0;
        std::vector<uint16_t> ramp(original.size());
        for (size_t i = 0; i < original.size(); ++i)
            ramp[i] = static_cast<uint16_t>(std::lround(original[i] * (1.0 - fraction) + target * fraction));
        return ramp;
    };
    bool ok = true;
    // writeRamps stands before ok in the && so that a failure on one CRTC does not skip the ones
    // after it.
    for (const Crtc& crtc : m_crtcs)
        ok = writeRamps(crtc, blend(crtc.red, red), blend(crtc.green, green), blend(crtc.blue, blue)) && ok;
    // Set even when a ramp was refused: other CRTCs may already show the blend, and
    // restoreOriginal() does nothing while this is false.
    m_modified = true;
    if (xcb_connection_t* c = QtXcbConnection::connection())
        xcb_flush(c);
    return ok;
}

void DisplayGamma::restoreOriginal() {
    if (!m_available || !m_modified)
        return;
    for (const Crtc& crtc : m_crtcs)
        writeRamps(crtc, crtc.red, crtc.green, crtc.blue);
    if (xcb_connection_t* c = QtXcbConnection::connection())
        xcb_flush(c);
    m_modified = false;
}

void DisplayGamma::restoreFromSignalHandler() {
    DisplayGamma* self = g_instance;
    if (!self || !self->m_modified || !qGuiApp)
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    // Unlike writeRamps(), this sends unchecked requests and waits for no answer. The flush below
    // is what hands them to the server.
    for (const Crtc& crtc : self->m_crtcs)
        xcb_randr_set_crtc_gamma(c, crtc.id, static_cast<uint16_t>(crtc.red.size()), crtc.red.data(),
                                 crtc.green.data(), crtc.blue.data());
    xcb_flush(c);
    self->m_modified = false;
}
