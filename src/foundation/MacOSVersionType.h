#pragma once

#include <cstdint>
#include <optional>

// The named releases of the desktop system, in the order in which they
// compare. The raw values are fixed.
enum class MacOSVersionType : uint32_t {
    mavericks = 9,
    yosemite = 10,
    elCapitan = 11,
    sierra = 12,
    highSierra = 13,
    mojave = 14,
    catalina = 15,
    bigSur = 16,
    monterey = 17,
    ventura = 18,
    sonoma = 19,
    sequoia = 20,
    tahoe = 21,
    asYetUnknownLaterVersion = 22,
};

// The case for a raw value from 9 to 22, none for any other.
std::optional<MacOSVersionType> macOSVersionTypeFromRawValue(uint32_t raw);

// The release of a running system version; the patch version is ignored.
MacOSVersionType macOSVersionTypeFor(int majorVersion, int minorVersion);
