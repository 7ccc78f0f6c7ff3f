/*
 * Bridges Carbon-style hot-key calls to the X11 key grabber. A registration's id is packed into
 * one integer token that travels to the grabber with the grab; when a key event returns with that
 * token, it is unpacked into the id for the installed handler. Grabber results are translated to
 * status codes on the way out.
 */
#include "shortcuts/X11HotKeyService.h"

#include "platform/x11/X11HotKeyGrabber.h"

namespace {

// The signature is widened before the shift, so its bits land in the upper half: signature 1 and
// id 2 give 0x100000002, which idFor splits back into 1 and 2.
HotKeyService::Reference referenceFor(HotKeyService::HotKeyID id) {
    return (HotKeyService::Reference(id.signature) << 32) | id.id;
}

HotKeyService::HotKeyID idFor(HotKeyService::Reference reference) {
    return {uint32_t(reference >> 32), uint32_t(reference & 0xffffffffu)};
}

} // namespace

X11HotKeyService& X11HotKeyService::shared() {
    static X11HotKeyService* service = new X11HotKeyService();
    return *service;
}

namespace {

// NoServer leaves the switch and shares the final return with values outside the enumeration.
int32_t statusOf(X11HotKeyGrabber::Result result) {
    switch (result) {
    case X11HotKeyGrabber::Result::Grabbed:
        return HotKeyService::kNoErr;
    case X11HotKeyGrabber::Result::Refused:
        return HotKeyService::kEventHotKeyExistsErr;
    case X11HotKeyGrabber::Result::NoSuchKey:
        return HotKeyService::kEventHotKeyInvalidErr;
    case X11HotKeyGrabber::Result::NoServer:
        break;
    }
    return HotKeyService::kEventInternalErr;
}

} // namespace

int32_t X11HotKeyService::registerEventHotKey(uint32_t carbonKeyCode, uint32_t carbonModifiers, HotKeyID id,
                                              std::optional<Reference>& reference) {
    const Reference token = referenceFor(id);
    const int32_t status = statusOf(X11HotKeyGrabber::shared().grab(carbonKeyCode, carbonModifiers, token));
    // On failure the caller's reference keeps whatever it held before.
    if (status == kNoErr)
        reference = token;
    return status;
}

int32_t X11HotKeyService::probeEventHotKey(uint32_t carbonKeyCode, uint32_t carbonModifiers) {
    return statusOf(X11HotKeyGrabber::shared().probe(carbonKeyCode, carbonModifiers));
}

int32_t X11HotKeyService::unregisterEventHotKey(std::optional<Reference> reference) {
    if (!reference)
        return kEventParameterNotFoundErr;
    X11HotKeyGrabber::shared().ungrab(*reference);
    return kNoErr;
}

// Availability is checked first, so a failed install leaves the earlier handler in place.
int32_t X11HotKeyService::installEventHandler(Handler handler) {
    X11HotKeyGrabber& grabber = X11HotKeyGrabber::shared();
    if (!grabber.isAvailable())
        return kEventInternalErr;
    m_handler = std::move(handler);
    grabber.onKeyEvent = [this](uint64_t token, bool pressed) {
        // An empty handler may be installed; events are then dropped here.
        if (!m_handler)
            return;
        const Event event{idFor(token), pressed ? kEventHotKeyPressed : kEventHotKeyReleased};
        m_handler(event);
    };
    return kNoErr;
}
