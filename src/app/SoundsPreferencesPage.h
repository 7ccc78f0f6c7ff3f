#pragma once

#include "app/PreferencesPage.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QComboBox;

// The preferences' sounds page: for each of the nine sound events a switch
// ("playSound" + event key) and a pop-up of the sounds to choose from, which
// the controller fills; and a link to the sounds' web site.
class SoundsPreferencesPage : public PreferencesPage {
    Q_OBJECT
public:
    // `chosen` is told the position (in `eventKeys`) of a pop-up the user picked from.
    SoundsPreferencesPage(Defaults& defaults, const std::vector<std::string>& eventKeys,
                          std::function<void(size_t event)> chosen, std::function<void()> showSoundWebSite);

    // The pop-ups, in the order of the event keys.
    const std::vector<QComboBox*>& popups() const { return m_popups; }

private:
    std::vector<QComboBox*> m_popups;
};
