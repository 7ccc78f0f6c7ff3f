/*
 * Builds one row per event key, a switch beside a pop-up, and ends with a button that calls back
 * to the owner. The pop-ups start empty and are kept in key order, so position i in popups() and
 * the number handed to chosen both mean eventKeys[i].
 */
#include "app/SoundsPreferencesPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>

#include <map>

namespace {

// What each event is called on the page.
const std::map<std::string, const char*>& eventTitles() {
    // The map is built on the first call and lives until the program ends, so the returned
    // reference stays valid.
    static const std::map<std::string, const char*> titles = {
        {"WhenTheBreakStarts", "When the break starts"},
        {"WhenTheBreakEnds", "When the break ends"},
        {"InbetweenStretches", "Between stretches"},
        {"InbetweenTips", "Between tips"},
        {"WhenMessageAppears", "When a message appears"},
        {"WhenActivityReachesWarningLevel", "Activity reaches the warning level"},
        {"WhenActivityDropsToWarningLevel", "Activity drops to the warning level"},
        {"WhenActivityReachesDangerLevel", "Activity reaches the danger level"},
        {"WhenActivityReachesDropsToSafeLevel", "Activity drops to the safe level"},
    };
    return titles;
}

} // namespace

SoundsPreferencesPage::SoundsPreferencesPage(Defaults& defaults, const std::vector<std::string>& eventKeys,
                                             std::function<void(size_t event)> chosen,
                                             std::function<void()> showSoundWebSite)
    : PreferencesPage(defaults) {
    for (size_t i = 0; i < eventKeys.size(); ++i) {
        const std::string& key = eventKeys[i];
        auto found = eventTitles().find(key);
        auto* popup = new QComboBox;
        popup->setObjectName(QString::fromStdString("sound" + key + "PopupButton"));
        // A key without an entry in the map is labelled with the key itself.
        addSwitch("playSound" + key, found != eventTitles().end() ? found->second : key.c_str(), popup);
        m_popups.push_back(popup);
        // activated comes only from the user's choice, so filling a pop-up from code does not call
        // chosen. Each connection keeps its own copy of chosen, as it outlives this constructor.
        QObject::connect(popup, &QComboBox::activated, this, [chosen, i] { chosen(i); });
    }
    auto* site = new QPushButton(QStringLiteral("About the sounds…"));
    QObject::connect(site, &QPushButton::clicked, this,
                     [showSoundWebSite = std::move(showSoundWebSite)] { showSoundWebSite(); });
    form()->addRow(site);
}
