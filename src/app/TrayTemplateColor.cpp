/*
 * Switches the image renderer's template colour whenever the desktop's appearance changes, then
 * notifies the owner.
 */
#include "app/TrayTemplateColor.h"

#include "foundation/MacOSVersion.h"
#include "platform/qt/ImageRenderer.h"

TrayTemplateColor::TrayTemplateColor(MacOSVersion& appearance, std::function<void()> changed)
    : m_changed(std::make_shared<std::function<void()>>(std::move(changed))) {
    // The listener holds only a weak reference, so once this object is destroyed it does nothing:
    // no colour is set and no callback runs.
    std::weak_ptr<std::function<void()>> weak = m_changed;
    appearance.addDarkModeListenerHot([weak](bool dark) {
        const auto changed = weak.lock();
        if (!changed)
            return;
        // Set before the callback, so that an icon redrawn there already gets the new colour.
        ImageRenderer::shared().setTemplateColor(colorFor(dark));
        if (*changed)
            (*changed)();
    });
}

TrayTemplateColor::~TrayTemplateColor() = default;

QColor TrayTemplateColor::colorFor(bool darkAppearance) {
    return darkAppearance ? QColor(Qt::white) : QColor(Qt::black);
}
