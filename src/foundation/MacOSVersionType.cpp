/*
 * Maps version numbers and raw values to releases, relying on the enum having no gaps from 9 to
 * 22.
 */
#include "foundation/MacOSVersionType.h"

std::optional<MacOSVersionType> macOSVersionTypeFromRawValue(uint32_t raw) {
    if (raw < 9 || raw > 22)
        return std::nullopt;
    return MacOSVersionType(raw);
}

MacOSVersionType macOSVersionTypeFor(int majorVersion, int minorVersion) {
    if (majorVersion == 10) {
        if (minorVersion >= 9 && minorVersion <= 14)
            return MacOSVersionType(uint32_t(minorVersion));
        return MacOSVersionType::catalina;
    }
    // Major 13 gives 13 - 11 + 16 = 18, ventura; 16 gives 21, tahoe.
    if (majorVersion >= 11 && majorVersion <= 16)
        return MacOSVersionType(uint32_t(majorVersion - 11) + uint32_t(MacOSVersionType::bigSur));
    return MacOSVersionType::asYetUnknownLaterVersion;
}
