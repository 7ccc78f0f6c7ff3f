#pragma once

#include "app/SoundChoiceList.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Responder.h"

#include <QObject>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Bundle;
class DataModel;
class Defaults;
class Engine;
class QComboBox;
class QListWidget;
class QStackedWidget;
class QWidget;
class ShortcutsPreferencesViewController;
class Window;

// The preferences window: a sidebar of pages (the bundle's property list
// "PreferencesMenuItems"), their controls bound both ways to user-defaults
// keys and to the engine states' parameters (each page is a PreferencesPage
// of its own: general, adaptation, breaks, sounds, shortcuts), the nine
// sound pop-ups, and the shortcuts page. While the window is key the global
// hot keys are suspended so key combinations can be typed into the shortcut
// recorder; they are registered again, with any new combinations, when it
// stops being key. The window opens centred on the screen the first time and
// where the user left it after that.
//
// The application delegate makes one, over its engine, and shows it:
//     PreferencesController preferences(engine);            // once
//     preferences.showWindow(sender); preferences.update(); // showPreferencesDialog:
class PreferencesController : public QObject, public Responder {
    Q_OBJECT
public:
    explicit PreferencesController(Engine& engine, Defaults* defaults = nullptr,
                                   const Bundle* bundle = nullptr);
    // Over a given sound list and shortcut settings (the shared ones when null).
    PreferencesController(Engine& engine, Defaults* defaults, const Bundle* bundle, SoundChoiceList sounds,
                          DataModel* shortcuts = nullptr);
    ~PreferencesController() override;

    Window& window() const { return *m_window; }
    // Brings the window to the front as the key window; centred the first time.
    void showWindow(Object* sender);
    // Refreshes the nine sound pop-ups.
    void update();

    // The window's key changes and its close request (always answered yes).
    void windowDidBecomeKey(Object* sender);
    void windowDidResignKey(Object* sender);
    bool windowShouldClose(Object* sender);

    void changeSoundWhenTheBreakStarts(Object* sender);
    void changeSoundWhenTheBreakEnds(Object* sender);
    void changeSoundInbetweenStretches(Object* sender);
    void changeSoundInbetweenTips(Object* sender);
    void changeSoundWhenMessageAppears(Object* sender);
    void changeSoundWhenActivityReachesWarningLevel(Object* sender);
    void changeSoundWhenActivityDropsToWarningLevel(Object* sender);
    void changeSoundWhenActivityReachesDangerLevel(Object* sender);
    void changeSoundWhenActivityReachesDropsToSafeLevel(Object* sender);

    void showAdaptationPeriodHelp(Object* sender);
    void showSoundWebSite(Object* sender);
    // Shows the page with the adaptation-period settings (index 1).
    void switchToAdaptationTab(Object* sender);

    const std::vector<PropertyList>& menuItems() const { return m_menuItems; }
    const std::vector<std::string>& soundList() const { return m_sounds.titles(); }
    const std::vector<std::string>& soundPathList() const { return m_sounds.references(); }
    const std::set<int>& selection() const { return m_selection; }
    // Selects the first index of the set as the page on show; -1 for none.
    void setSelection(const std::set<int>& selection);
    int32_t selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int32_t index);

    // The pop-up of a sound event key ("WhenTheBreakStarts"), the container of
    // the shortcuts page, the page stack.
    QComboBox* soundPopupButton(const std::string& eventKey) const;
    QWidget* shortcutsPreferencesContainerView() const { return m_shortcutsContainer; }
    ShortcutsPreferencesViewController& shortcutsPreferencesViewController() const {
        return *m_shortcutsPreferencesViewController;
    }
    QStackedWidget* pages() const { return m_pages; }

    // The nine sound event keys, in the order of their pop-ups.
    static const std::vector<std::string>& soundEventKeys();

    // What the controller does outside itself; tests record instead.
    std::function<void()> disableAllHotKeys;
    std::function<void()> registerHotKeys;
    std::function<void(const std::string& eventKey)> playSoundWhetherOnOrOff;
    std::function<void(const std::string& url)> openUrl;

    std::string adaptationPeriodHelpAddress = "https://ostrel.app/manual/adaptation-period/";
    std::string soundWebSiteAddress = "https://ostrel.app/sounds/";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readMenuItems(const Bundle& bundle);
    void buildWindow(DataModel& shortcuts);
    // The action of the sound pop-up at `event` (a position in soundEventKeys()).
    void chooseSound(size_t event);
    void updateSoundListPopups();
    void updateSoundListPopup(QComboBox* popup, const std::string& key);
    void changeSoundForKey(const std::string& eventKey, QComboBox* popup);

    Engine& m_engine;
    Defaults& m_defaults;
    SoundChoiceList m_sounds;
    std::vector<PropertyList> m_menuItems;
    std::set<int> m_selection;
    int32_t m_selectedIndex = 0;
    bool m_hotKeysSuspended = false;
    bool m_hasBeenShown = false;

    std::unique_ptr<Window> m_window;
    QListWidget* m_sidebar = nullptr;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_shortcutsContainer = nullptr;
    std::vector<QComboBox*> m_soundPopups;
    // After the window: goes first, leaving its page to the window.
    std::unique_ptr<ShortcutsPreferencesViewController> m_shortcutsPreferencesViewController;
};
