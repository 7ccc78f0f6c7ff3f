/*
 * Builds the model and its settings, each through one helper that hands the settings key, the
 * default and the constructor's store to the setting's factory. The key strings repeat the member
 * names by hand, so changing one cuts that setting off from what was stored under the old key.
 */
#include "shortcuts/DataModel.h"

namespace {

std::shared_ptr<DataModel::Setting> makeSetting(const char* key, std::optional<KeyCombo> initialValue,
                                                Defaults& store) {
    return DataModel::Setting::create(key, initialValue, std::nullopt, store);
}

} // namespace

DataModel& DataModel::shared() {
    // Never deleted, so no destructor at exit takes the settings away from code that still uses
    // them.
    static DataModel* instance = new DataModel();
    return *instance;
}

DataModel::DataModel(Defaults& store)
    : bringToFrontKeyCombo(makeSetting(
          "bringToFrontKeyCombo",
          KeyCombo(Key::b, EventModifierFlags(EventModifierFlags::kOption | EventModifierFlags::kCommand)),
          store))
    , takeABreakNowKeyCombo(makeSetting("takeABreakNowKeyCombo", std::nullopt, store))
    , skipThisBreakKeyCombo(makeSetting("skipThisBreakKeyCombo", std::nullopt, store))
    , endBreakKeyCombo(makeSetting("endBreakKeyCombo", std::nullopt, store))
    , delayBreakFor1MinuteKeyCombo(makeSetting("delayBreakFor1MinuteKeyCombo", std::nullopt, store))
    , delayBreakFor5MinutesKeyCombo(makeSetting("delayBreakFor5MinutesKeyCombo", std::nullopt, store))
    , disableOstrelFor2HoursKeyCombo(makeSetting("disableOstrelFor2HoursKeyCombo", std::nullopt, store)) {}
