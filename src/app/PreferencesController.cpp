/*
 * Runs the preferences window: the constructor installs replaceable callbacks, registers the
 * actions under selector names, reads the menu items and builds the sidebar and page stack from
 * them. Sidebar clicks, setSelection and switchToAdaptationTab all end in setSelectedIndex, which
 * keeps the stack and the sidebar in step. Sound changes run from the sounds page through
 * chooseSound and a per-event action to changeSoundForKey, which stores the choice and plays it.
 * Window events come in through eventFilter, which suspends or restores the hot keys and checks
 * settings on closing. The sound code relies on one shared order of event keys, actions and
 * pop-ups.
 */
#include "app/PreferencesController.h"

#include "app/AdaptationPreferencesPage.h"
#include "app/AudioManager.h"
#include "app/BreaksPreferencesPage.h"
#include "app/GeneralPreferencesPage.h"
#include "app/ShortcutsPreferencesPage.h"
#include "app/SoundsPreferencesPage.h"
#include "engine/BreakState.h"
#include "engine/Engine.h"
#include "engine/WorkingState.h"
#include "platform/core/Bundle.h"
#include "platform/core/Defaults.h"
#include "platform/core/Localization.h"
#include "platform/core/Log.h"
#include "platform/core/Selector.h"
#include "platform/qt/AlertPresenter.h"
#include "platform/qt/ImageRenderer.h"
#include "platform/qt/UrlOpener.h"
#include "platform/qt/Window.h"
#include "shortcuts/DataModel.h"
#include "shortcuts/OstrelSpecificHotKeyManager.h"
#include "shortcuts/ShortcutsPreferencesViewController.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStackedWidget>

#include <iterator>

namespace {

// Position of the adaptation page in the stack, so it has to change if buildWindow adds the pages
// in another order.
constexpr int kAdaptationPage = 1;
constexpr int kSidebarIconSize = 32;

// The sound actions, in the order of the event keys.
using SoundAction = void (PreferencesController::*)(Object*);
// chooseSound indexes this table with a position in soundEventKeys(), so a new event needs an
// entry at the same place in both, plus its own pop-up. Position 3, for instance, is
// "InbetweenTips" and changeSoundInbetweenTips.
const SoundAction kSoundActions[] = {&PreferencesController::changeSoundWhenTheBreakStarts,
                                     &PreferencesController::changeSoundWhenTheBreakEnds,
                                     &PreferencesController::changeSoundInbetweenStretches,
                                     &PreferencesController::changeSoundInbetweenTips,
                                     &PreferencesController::changeSoundWhenMessageAppears,
                                     &PreferencesController::changeSoundWhenActivityReachesWarningLevel,
                                     &PreferencesController::changeSoundWhenActivityDropsToWarningLevel,
                                     &PreferencesController::changeSoundWhenActivityReachesDangerLevel,
                                     &PreferencesController::changeSoundWhenActivityReachesDropsToSafeLevel};

} // namespace

// Delegates with the standard sound list, taken from the given bundle or from the main bundle when
// it is null. The shortcut settings stay null here and so become the shared ones.
PreferencesController::PreferencesController(Engine& engine, Defaults* defaults, const Bundle* bundle)
    : PreferencesController(engine, defaults, bundle,
                            SoundChoiceList::standard(bundle ? *bundle : Bundle::main())) {}

// The engine is kept by reference and must outlive the controller; so must any defaults passed in.
// A null pointer for defaults, bundle or shortcuts selects the shared object instead.
PreferencesController::PreferencesController(Engine& engine, Defaults* defaults, const Bundle* bundle,
                                             SoundChoiceList sounds, DataModel* shortcuts)
    : m_engine(engine)
    , m_defaults(defaults ? *defaults : Defaults::standard())
    , m_sounds(std::move(sounds)) {
    // The four callbacks are public members looked up at each call, so replacing one after
    // construction takes effect from the next use.
    disableAllHotKeys = [] { OstrelSpecificHotKeyManager::shared().disableAllHotKeys(); };
    registerHotKeys = [] { OstrelSpecificHotKeyManager::shared().registerHotKeys(); };
    playSoundWhetherOnOrOff = [](const std::string& eventKey) {
        AudioManager::sharedAudioManager().playSoundWithKeyWhetherOnOrOff(eventKey);
    };
    openUrl = [](const std::string& url) { UrlOpener::shared().openUrl(url); };
    // The names end in a colon because each action takes one argument, the sender. They are looked
    // up as text, so renaming a method here does not rename its command.
    const std::pair<const char*, void (PreferencesController::*)(Object*)> commands[] = {
        {"showWindow:", &PreferencesController::showWindow},
        {"changeSoundWhenTheBreakStarts:", &PreferencesController::changeSoundWhenTheBreakStarts},
        {"changeSoundWhenTheBreakEnds:", &PreferencesController::changeSoundWhenTheBreakEnds},
        {"changeSoundInbetweenStretches:", &PreferencesController::changeSoundInbetweenStretches},
        {"changeSoundInbetweenTips:", &PreferencesController::changeSoundInbetweenTips},
        {"changeSoundWhenMessageAppears:", &PreferencesController::changeSoundWhenMessageAppears},
        {"changeSoundWhenActivityReachesWarningLevel:",
         &PreferencesController::changeSoundWhenActivityReachesWarningLevel},
        {"changeSoundWhenActivityDropsToWarningLevel:",
         &PreferencesController::changeSoundWhenActivityDropsToWarningLevel},
        {"changeSoundWhenActivityReachesDangerLevel:",
         &PreferencesController::changeSoundWhenActivityReachesDangerLevel},
        {"changeSoundWhenActivityReachesDropsToSafeLevel:",
         &PreferencesController::changeSoundWhenActivityReachesDropsToSafeLevel},
        {"showAdaptationPeriodHelp:", &PreferencesController::showAdaptationPeriodHelp},
        {"showSoundWebSite:", &PreferencesController::showSoundWebSite},
        {"switchToAdaptationTab:", &PreferencesController::switchToAdaptationTab},
    };
    // The lambda copies the member pointer, because the table is local and gone once the
    // constructor returns.
    for (const auto& [name, action] : commands)
        addCommand(Selector(name), [this, action](Object* sender) { (this->*action)(sender); });
    // The order matters: buildWindow fills the sidebar from m_menuItems, and setSelectedIndex uses
    // the sidebar and the page stack that buildWindow makes.
    readMenuItems(bundle ? *bundle : Bundle::main());
    buildWindow(shortcuts ? *shortcuts : DataModel::shared());
    setSelectedIndex(0);
}

// Defined here, where Window and ShortcutsPreferencesViewController are complete types; the header
// only declares them, and unique_ptr cannot delete an incomplete type.
PreferencesController::~PreferencesController() = default;

// Each key is also the ending of a user-defaults key, so changing its spelling would lose the
// stored choice. The list is built on the first call, and the returned reference stays valid
// afterwards.
const std::vector<std::string>& PreferencesController::soundEventKeys() {
    static const std::vector<std::string> keys = {"WhenTheBreakStarts",
                                                  "WhenTheBreakEnds",
                                                  "InbetweenStretches",
                                                  "InbetweenTips",
                                                  "WhenMessageAppears",
                                                  "WhenActivityReachesWarningLevel",
                                                  "WhenActivityDropsToWarningLevel",
                                                  "WhenActivityReachesDangerLevel",
                                                  "WhenActivityReachesDropsToSafeLevel"};
    return keys;
}

// The property list has to exist and be an array, one dictionary per sidebar row with "image" and
// "title". The assertion guards the dereference below it.
void PreferencesController::readMenuItems(const Bundle& bundle) {
    std::optional<PropertyList> items = bundle.propertyList("PreferencesMenuItems");
    OSTREL_ASSERT(items && items->kind() == PropertyList::Kind::Array,
                  "could not read in the preferences menu items");
    m_menuItems = items->arrayValue();
}

void PreferencesController::buildWindow(DataModel& shortcuts) {
    m_window = std::make_unique<Window>(Rect{0, 0, 640, 460}, Window::Style::Titled);
    m_window->setWindowTitle(
        QString::fromStdString(localizedString("misc", "preferences title", "Preferences")));
    // Without this filter the window's activation, deactivation and close events would not reach
    // the controller.
    m_window->installEventFilter(this);

    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    m_sidebar = new QListWidget;
    m_sidebar->setFixedWidth(160);
    m_sidebar->setIconSize(QSize(kSidebarIconSize, kSidebarIconSize));
    // Row i of the sidebar shows page i of the stack, so the items in the property list have to
    // follow the order in which the pages are added below.
    for (const PropertyList& item : m_menuItems)
        m_sidebar->addItem(
            new QListWidgetItem(ImageRenderer::shared().icon(Image::named(item["image"].stringValue())),
                                QString::fromStdString(item["title"].stringValue())));
    m_pages = new QStackedWidget;
    m_pages->addWidget(new GeneralPreferencesPage(m_defaults, m_engine.workingState()));
    m_pages->addWidget(new AdaptationPreferencesPage(m_defaults, [this] { showAdaptationPeriodHelp(this); }));
    m_pages->addWidget(new BreaksPreferencesPage(m_defaults, m_engine.workingState(), m_engine.breakState()));
    auto* sounds = new SoundsPreferencesPage(
        m_defaults, soundEventKeys(), [this](size_t event) { chooseSound(event); },
        [this] { showSoundWebSite(this); });
    // These pointers are borrowed from the sounds page, which stays in the window's page stack.
    // They have to come in the order of soundEventKeys(), since the rest of the class finds a
    // pop-up by position.
    m_soundPopups = sounds->popups();
    m_pages->addWidget(sounds);
    m_shortcutsPreferencesViewController = std::make_unique<ShortcutsPreferencesViewController>(shortcuts);
    m_shortcutsContainer = new ShortcutsPreferencesPage(m_shortcutsPreferencesViewController->view());
    m_pages->addWidget(m_shortcutsContainer);
    layout->addWidget(m_sidebar);
    layout->addWidget(m_pages, 1);
    m_window->setContentView(content);
    // Large enough for the largest page.
    const QSize fitting = content->sizeHint().expandedTo(QSize(640, 460));
    // expandedTo takes the larger value of each dimension separately: a size hint of 700 × 400
    // gives a window of 700 × 460.
    m_window->resize(fitting);

    // Changes made by setSelectedIndex are blocked there and do not arrive here, so this handles
    // rows changed in the list itself. A row of -1, meaning no current row, becomes an empty
    // selection.
    QObject::connect(m_sidebar, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row != m_selectedIndex)
            setSelection(row < 0 ? std::set<int>{} : std::set<int>{row});
    });
}

// The flag is set once and stays set, so closing and reopening the window does not centre it
// again.
void PreferencesController::showWindow(Object*) {
    if (!m_hasBeenShown) {
        m_hasBeenShown = true;
        m_window->center();
    }
    m_window->makeKeyAndOrderFront(this);
}

void PreferencesController::update() {
    updateSoundListPopups();
}

// The pop-ups are reloaded on every call, even a repeated one, so that they pick up sound settings
// changed elsewhere while the window was inactive.
void PreferencesController::windowDidBecomeKey(Object*) {
    // Key changes come in pairs; a repeated one changes nothing.
    if (!m_hotKeysSuspended) {
        m_hotKeysSuspended = true;
        disableAllHotKeys();
    }
    updateSoundListPopups();
}

// Registers only after a matching suspension; a resign that arrives first, or twice, leaves the
// hot keys alone.
void PreferencesController::windowDidResignKey(Object*) {
    if (!m_hotKeysSuspended)
        return;
    m_hotKeysSuspended = false;
    registerHotKeys();
}

// Mode 0 together with a hidden menu bar is the one combination corrected here: the user is told,
// then statusMenuMode is stored as 1. With any other mode, or with showMenuBar on, nothing is
// written.
bool PreferencesController::windowShouldClose(Object*) {
    if (m_defaults.integer("statusMenuMode") == 0 && !m_defaults.boolean("showMenuBar")) {
        Alert alert;
        alert.style = Alert::Style::Informational;
        alert.messageText = localizedString("dialogs", "menubar and ui mode conflict title",
                                            "The menu bar item was switched back on.");
        alert.informativeText =
            localizedString("dialogs", "menubar and ui mode conflict message",
                            "In your current user interface mode with both the dock item and "
                            "menu bar hidden, you cannot switch off the menu bar item as well.");
        alert.buttons = {localizedString("buttons", "ok button", "OK")};
        AlertPresenter::shared().runModal(alert);
        m_defaults.setInteger("statusMenuMode", 1);
        m_defaults.synchronize();
    }
    // The window closes in either case; eventFilter calls this for its effect and ignores the
    // result.
    return true;
}

// A position past the table, such as 9 with nine actions, is ignored.
void PreferencesController::chooseSound(size_t event) {
    if (event >= std::size(kSoundActions))
        return;
    const SoundAction action = kSoundActions[event];
    (this->*action)(this);
}

// This and the eight actions below pair an event key with its position in m_soundPopups. The index
// is not checked, so buildWindow must have filled all nine entries before an action runs.
void PreferencesController::changeSoundWhenTheBreakStarts(Object*) {
    changeSoundForKey("WhenTheBreakStarts", m_soundPopups[0]);
}
void PreferencesController::changeSoundWhenTheBreakEnds(Object*) {
    changeSoundForKey("WhenTheBreakEnds", m_soundPopups[1]);
}
void PreferencesController::changeSoundInbetweenStretches(Object*) {
    changeSoundForKey("InbetweenStretches", m_soundPopups[2]);
}
void PreferencesController::changeSoundInbetweenTips(Object*) {
    changeSoundForKey("InbetweenTips", m_soundPopups[3]);
}
void PreferencesController::changeSoundWhenMessageAppears(Object*) {
    changeSoundForKey("WhenMessageAppears", m_soundPopups[4]);
}
void PreferencesController::changeSoundWhenActivityReachesWarningLevel(Object*) {
    changeSoundForKey("WhenActivityReachesWarningLevel", m_soundPopups[5]);
}
void PreferencesController::changeSoundWhenActivityDropsToWarningLevel(Object*) {
    changeSoundForKey("WhenActivityDropsToWarningLevel", m_soundPopups[6]);
}
void PreferencesController::changeSoundWhenActivityReachesDangerLevel(Object*) {
    changeSoundForKey("WhenActivityReachesDangerLevel", m_soundPopups[7]);
}
void PreferencesController::changeSoundWhenActivityReachesDropsToSafeLevel(Object*) {
    changeSoundForKey("WhenActivityReachesDropsToSafeLevel", m_soundPopups[8]);
}

void PreferencesController::showAdaptationPeriodHelp(Object*) {
    openUrl(adaptationPeriodHelpAddress);
}

void PreferencesController::showSoundWebSite(Object*) {
    openUrl(soundWebSiteAddress);
}

// setSelection records {1} and comes back to setSelectedIndex(1), so selection() and
// selectedIndex() agree afterwards.
void PreferencesController::switchToAdaptationTab(Object*) {
    setSelectedIndex(kAdaptationPage);
    setSelection({kAdaptationPage});
}

// The whole set is kept, but one page is shown. A std::set is sorted, so that is the lowest index:
// {3, 1} shows page 1.
void PreferencesController::setSelection(const std::set<int>& selection) {
    m_selection = selection;
    setSelectedIndex(selection.empty() ? -1 : *selection.begin());
}

// An index outside the stack, such as -1, is still stored but leaves the current page showing.
// m_selection is not touched; callers that need it to follow go through setSelection.
void PreferencesController::setSelectedIndex(int32_t index) {
    m_selectedIndex = index;
    if (index >= 0 && index < m_pages->count())
        m_pages->setCurrentIndex(index);
    // Without the blocker, setCurrentRow would emit currentRowChanged and a programmatic change
    // would look like a click in the sidebar.
    QSignalBlocker block(m_sidebar);
    m_sidebar->setCurrentRow(index);
}

// An unknown key gives null, so callers have to check the result.
QComboBox* PreferencesController::soundPopupButton(const std::string& eventKey) const {
    const auto& keys = soundEventKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == eventKey)
            return m_soundPopups[i];
    return nullptr;
}

// The events are only observed: the base class returns false, so the window still handles each one
// itself.
bool PreferencesController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window.get()) {
        if (event->type() == QEvent::WindowActivate)
            windowDidBecomeKey(this);
        else if (event->type() == QEvent::WindowDeactivate)
            windowDidResignKey(this);
        else if (event->type() == QEvent::Close)
            windowShouldClose(this);
    }
    return QObject::eventFilter(watched, event);
}

void PreferencesController::updateSoundListPopups() {
    const auto& keys = soundEventKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        updateSoundListPopup(m_soundPopups[i], "soundFilePath" + keys[i]);
}

// Rebuilds the list from scratch. Signals are blocked because clearing, filling and selecting
// would each report index changes that no user made.
void PreferencesController::updateSoundListPopup(QComboBox* popup, const std::string& key) {
    QSignalBlocker block(popup);
    popup->clear();
    for (const std::string& title : m_sounds.titles())
        popup->addItem(QString::fromStdString(title));
    popup->setCurrentIndex(m_sounds.indexOfReference(m_defaults.string(key)));
}

// Titles and references run in parallel, so the pop-up's index also finds the reference to store.
// An index of -1, with nothing selected, changes nothing.
void PreferencesController::changeSoundForKey(const std::string& eventKey, QComboBox* popup) {
    int index = popup->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_sounds.references().size()))
        return;
    // Stored before playing, because the callback gets only the event key and not the chosen
    // sound. "InbetweenTips" is stored under "soundFilePathInbetweenTips".
    m_defaults.setString("soundFilePath" + eventKey, m_sounds.references()[index]);
    playSoundWhetherOnOrOff(eventKey);
}
