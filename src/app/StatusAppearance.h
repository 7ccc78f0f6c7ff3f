#pragma once

#include "platform/core/AttributedString.h"
#include "platform/core/Image.h"

#include <optional>

// What the current state offers the tray and the Dock tile: its text (none
// for no text), its icon, its application icon and whether it is disabled.
struct StatusAppearance {
    std::optional<AttributedString> menuItemText;
    Image menuItemImage;
    Image applicationIcon;
    bool isDisabled = false;
};
