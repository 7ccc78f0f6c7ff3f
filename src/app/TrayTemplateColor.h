#pragma once

#include <QColor>
#include <functional>
#include <memory>

class MacOSVersion;

// Keeps the tray's template figures in a colour that contrasts with the panel
// they sit on: light while the desktop shows its dark appearance, dark while it
// shows its light one. It follows the desktop's changes and sets the colour on
// the image renderer, then tells its owner, who draws the tray icon again.
class TrayTemplateColor {
public:
    TrayTemplateColor(MacOSVersion& appearance, std::function<void()> changed);
    ~TrayTemplateColor();
    TrayTemplateColor(const TrayTemplateColor&) = delete;
    TrayTemplateColor& operator=(const TrayTemplateColor&) = delete;

    static QColor colorFor(bool darkAppearance);

private:
    // Listeners stay with the appearance for the run: they check this first.
    std::shared_ptr<std::function<void()>> m_changed;
};
