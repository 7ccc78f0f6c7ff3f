#pragma once

#include <QFont>

// Helpers for the tray texts.
class SandboxHelper {
public:
    // The system font at the size (in points, one point a logical pixel), with
    // digits of equal width where the font offers them.
    static QFont monospacedDigitSystemFontOfSize(double size);

    SandboxHelper() = delete;
};
