#pragma once

#include "platform/core/DictionaryKey.h"

// The settings read on every tick (the status text, image and Dock icon, the
// adaptation ramp), as keys resolved once: Defaults finds them without
// comparing key strings.
namespace SettingKeys {

inline const DictionaryKey statusMenuMode("statusMenuMode");
inline const DictionaryKey bigSurCompatibilityMode("bigSurCompatibilityMode");
inline const DictionaryKey menuBarItemShowActivityLevel("menuBarItemShowActivityLevel");
inline const DictionaryKey menuBarItemShowTimeToNextBreak("menuBarItemShowTimeToNextBreak");
inline const DictionaryKey statusMenuColorRestrictedToIcon("statusMenuColorRestrictedToIcon");
inline const DictionaryKey menuBarItemShowApplicationName("menuBarItemShowApplicationName");
inline const DictionaryKey menuBarItemDisplaySeconds("menuBarItemDisplaySeconds");
inline const DictionaryKey safeColor("safeColor");
inline const DictionaryKey warningColor("warningColor");
inline const DictionaryKey dangerColor("dangerColor");
inline const DictionaryKey breakColor("breakColor");
inline const DictionaryKey activateAdaptationMode("activateAdaptationMode");
inline const DictionaryKey dayOfAdaptationPeriod("dayOfAdaptationPeriod");
inline const DictionaryKey durationOfAdaptationPeriodInDays("durationOfAdaptationPeriodInDays");

} // namespace SettingKeys
