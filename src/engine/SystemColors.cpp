#include "engine/SystemColors.h"

#include "engine/MacOSXVersion.h"

Color SystemColors::textColor() {
    return MacOSXVersion::isDarkMode() ? Color::whiteColor() : Color::blackColor();
}
