/*
 * Fills the page in its constructor, row by row in the order shown. The status item and window
 * rows are named by a key alone, while the activity rows are also given the WorkingState whose
 * parameters they edit. A key must therefore match the name under which its value is stored.
 */
#include "app/GeneralPreferencesPage.h"

#include "engine/WorkingState.h"

namespace {

// The micro-break modes by value: off, the two activity levels that end a
// micro-break, then 5 to 30 seconds without input.
QStringList microBreakModes() {
    // The position in this list is the mode's value, so entries must not be reordered or inserted
    // in between.
    QStringList modes = {QStringLiteral("Off"),
                         QStringLiteral("Until the activity is down to the warning level"),
                         QStringLiteral("Until the activity is back to the safe level")};
    // Mode 3 gives 5 * (3 - 2) = 5 seconds and mode 8 gives 5 * (8 - 2) = 30.
    for (int mode = 3; mode <= 8; ++mode)
        modes.push_back(QStringLiteral("Until %1 seconds without input").arg(5 * (mode - 2)));
    return modes;
}

} // namespace

GeneralPreferencesPage::GeneralPreferencesPage(Defaults& defaults, WorkingState& workingState)
    : PreferencesPage(defaults) {
    addSection("Status item");
    addChoice("statusMenuMode",
              "Status item:", {"No status item", "Time and icon", "Letter only", "Icon only"});
    const std::pair<const char*, const char*> switches[] = {
        {"menuBarItemDisplaySeconds", "Show seconds in the status item"},
        {"menuBarItemShowTimeToNextBreak", "Show the time to the next break"},
        {"menuBarItemShowApplicationName", "Show the application name"},
        {"menuBarItemShowActivityLevel", "Colour the status item by the activity level"},
        {"showMenuBar", "Show the menu bar"},
        {"switchApps", "Bring the application forward for a break"},
        {"muteInformalBreakMessage", "Show the informal-break message without a sound"},
        {"dockless", "Run without a dock item (after a restart)"},
    };
    // Rows appear in the table's order; each key is paired with its own title.
    for (const auto& [key, title] : switches)
        addSwitch(key, title);

    addSection("Activity");
    addParameterSwitch(workingState, "showActivityMonitor", "Show the activity monitor");
    addParameterTime(workingState, "maxActivityLevel", "Activity that fills the gauge:", 3600);
    addParameterChoice(workingState, "microBreakMode",
                       "Micro-break when the gauge is full:", microBreakModes());
}
