#pragma once

#include "shortcuts/KeyCombo.h"

#include "foundation/CodableUserDefaultsVariable.h"
#include "platform/core/Object.h"

#include <memory>
#include <optional>

// The seven shortcut settings, one optional key combination per global hot
// key, each kept as JSON text under the settings key of its own name. Creating
// the model registers the defaults: option-command-B for bring to front, no
// shortcut for the others. A stored text that does not decode reads as no
// shortcut; a stored "null" reads as no shortcut even where the default is one.
class DataModel : public Object {
public:
    using Setting = CodableUserDefaultsVariable<std::optional<KeyCombo>>;

    static DataModel& shared();

    explicit DataModel(Defaults& store = Defaults::standard());

    std::shared_ptr<Setting> bringToFrontKeyCombo;
    std::shared_ptr<Setting> takeABreakNowKeyCombo;
    std::shared_ptr<Setting> skipThisBreakKeyCombo;
    std::shared_ptr<Setting> endBreakKeyCombo;
    std::shared_ptr<Setting> delayBreakFor1MinuteKeyCombo;
    std::shared_ptr<Setting> delayBreakFor5MinutesKeyCombo;
    std::shared_ptr<Setting> disableOstrelFor2HoursKeyCombo;
};
