#include "app/PreferencesController.h"

#include "app/AudioManager.h"
#include "app/DefaultsBinding.h"
#include "app/StateParameterBinding.h"
#include "engine/BreakState.h"
#include "engine/Engine.h"
#include "engine/WorkingState.h"
#include "platform/core/Bundle.h"
#include "platform/core/Defaults.h"
#include "platform/core/Localization.h"
#include "platform/core/Log.h"
#include "platform/core/Selector.h"
#include "platform/layout/LayoutView.h"
#include "platform/qt/AlertPresenter.h"
#include "platform/qt/ImageRenderer.h"
#include "platform/qt/UrlOpener.h"
#include "platform/qt/Window.h"
#include "shortcuts/DataModel.h"
#include "shortcuts/OstrelSpecificHotKeyManager.h"
#include "shortcuts/ShortcutsPreferencesViewController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kAdaptationPage = 1;

QCheckBox* checkBox(const char* title) {
    return new QCheckBox(QString::fromUtf8(title));
}

QSpinBox* spinBox(int minimum, int maximum, const char* suffix = "") {
    auto* box = new QSpinBox;
    box->setRange(minimum, maximum);
    box->setSuffix(QString::fromUtf8(suffix));
    return box;
}

} // namespace

PreferencesController::PreferencesController(Engine& engine, Defaults* defaults, const Bundle* bundle)
    : PreferencesController(engine, defaults, bundle,
                            SoundChoiceList::standard(bundle ? *bundle : Bundle::main())) {}

PreferencesController::PreferencesController(Engine& engine, Defaults* defaults, const Bundle* bundle,
                                             SoundChoiceList sounds, DataModel* shortcuts)
    : m_engine(engine)
    , m_defaults(defaults ? *defaults : Defaults::standard())
    , m_sounds(std::move(sounds)) {
    disableAllHotKeys = [] { OstrelSpecificHotKeyManager::shared().disableAllHotKeys(); };
    registerHotKeys = [] { OstrelSpecificHotKeyManager::shared().registerHotKeys(); };
    playSoundWhetherOnOrOff = [](const std::string& eventKey) {
        AudioManager::sharedAudioManager().playSoundWithKeyWhetherOnOrOff(eventKey);
    };
    openUrl = [](const std::string& url) { UrlOpener::shared().openUrl(url); };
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
    for (const auto& [name, action] : commands)
        addCommand(Selector(name), [this, action](Object* sender) { (this->*action)(sender); });
    readMenuItems(bundle ? *bundle : Bundle::main());
    buildWindow(shortcuts ? *shortcuts : DataModel::shared());
    setSelectedIndex(0);
}

PreferencesController::~PreferencesController() {
    // The bindings reach into widgets the window owns: drop them first.
    m_parameterBindings.clear();
    m_defaultsBindings.clear();
}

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
    m_window->installEventFilter(this);

    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    m_sidebar = new QListWidget;
    m_sidebar->setFixedWidth(150);
    for (const PropertyList& item : m_menuItems)
        m_sidebar->addItem(
            new QListWidgetItem(ImageRenderer::shared().icon(Image::named(item["image"].stringValue())),
                                QString::fromStdString(item["title"].stringValue())));
    m_pages = new QStackedWidget;
    m_pages->addWidget(buildGeneralPage());
    m_pages->addWidget(buildAdaptationPage());
    m_pages->addWidget(buildBreaksPage());
    m_pages->addWidget(buildSoundsPage());
    m_pages->addWidget(buildShortcutsPage(shortcuts));
    layout->addWidget(m_sidebar);
    layout->addWidget(m_pages, 1);
    m_window->setContentView(content);

    QObject::connect(m_sidebar, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row != m_selectedIndex)
            setSelection(row < 0 ? std::set<int>{} : std::set<int>{row});
    });
}

QWidget* PreferencesController::buildGeneralPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    auto* mode = new QComboBox;
    mode->addItems({"No status item", "Time and icon", "Letter only", "Icon only"});
    form->addRow("Status item:", mode);
    m_defaultsBindings.push_back(std::make_unique<DefaultsBinding>(m_defaults, "statusMenuMode", mode));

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
    for (const auto& [key, title] : switches) {
        QCheckBox* box = checkBox(title);
        form->addRow(box);
        m_defaultsBindings.push_back(std::make_unique<DefaultsBinding>(m_defaults, key, box));
    }
    QCheckBox* monitor = checkBox("Show the activity monitor");
    form->addRow(monitor);
    m_parameterBindings.push_back(
        std::make_unique<StateParameterBinding>(m_engine.workingState(), "showActivityMonitor", monitor));
    return page;
}

QWidget* PreferencesController::buildAdaptationPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    QCheckBox* active = checkBox("Ease into the break schedule over an adaptation period");
    form->addRow(active);
    m_defaultsBindings.push_back(
        std::make_unique<DefaultsBinding>(m_defaults, "activateAdaptationMode", active));
    QSpinBox* duration = spinBox(1, 365, " days");
    form->addRow("Length of the period:", duration);
    m_defaultsBindings.push_back(
        std::make_unique<DefaultsBinding>(m_defaults, "durationOfAdaptationPeriodInDays", duration));
    QSpinBox* day = spinBox(1, 365);
    form->addRow("Current day:", day);
    m_defaultsBindings.push_back(std::make_unique<DefaultsBinding>(m_defaults, "dayOfAdaptationPeriod", day));
    auto* help = new QPushButton("About the adaptation period…");
    QObject::connect(help, &QPushButton::clicked, this, [this] { showAdaptationPeriodHelp(this); });
    form->addRow(help);
    return page;
}

QWidget* PreferencesController::buildBreaksPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    BreakState& breakState = m_engine.breakState();
    using Unit = StateParameterBinding::Unit;
    auto timeRow = [&](const char* title, BaseState& state, const char* key,
                       StateParameterBinding::Validator v) {
        QSpinBox* box = spinBox(0, 24 * 3600, " s");
        box->setObjectName(key);
        auto* label = new QLabel;
        label->setObjectName(QString::fromUtf8(key) + "Time");
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        row->addWidget(label, 1);
        form->addRow(title, row);
        m_parameterBindings.push_back(
            std::make_unique<StateParameterBinding>(state, key, box, Unit::Ticks, std::move(v), label));
    };
    auto countRow = [&](const char* title, const char* key, StateParameterBinding::Validator v) {
        QSpinBox* box = spinBox(0, 100);
        box->setObjectName(key);
        form->addRow(title, box);
        m_parameterBindings.push_back(
            std::make_unique<StateParameterBinding>(breakState, key, box, Unit::Count, std::move(v)));
    };
    auto validator = [&breakState](bool (BreakState::*check)(Value&, ValidationError*)) {
        return [&breakState, check](Value& proposed, ValidationError* error) {
            return (breakState.*check)(proposed, error);
        };
    };
    timeRow("Work between breaks:", m_engine.workingState(), "intervalBetweenBreaks", {});
    timeRow("Break duration:", breakState, "breakDuration", validator(&BreakState::validateBreakDuration));
    countRow("Stretches per break:", "numberOfStretches", validator(&BreakState::validateNumberOfStretches));
    timeRow("Time per stretch:", breakState, "ticksPerStretch",
            validator(&BreakState::validateTicksPerStretch));
    countRow("Tips per break:", "numberOfTips", validator(&BreakState::validateNumberOfTips));
    timeRow("Time per tip:", breakState, "ticksPerTip", validator(&BreakState::validateTicksPerTip));
    return page;
}

QWidget* PreferencesController::buildSoundsPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    using Action = void (PreferencesController::*)(Object*);
    static const Action actions[] = {&PreferencesController::changeSoundWhenTheBreakStarts,
                                     &PreferencesController::changeSoundWhenTheBreakEnds,
                                     &PreferencesController::changeSoundInbetweenStretches,
                                     &PreferencesController::changeSoundInbetweenTips,
                                     &PreferencesController::changeSoundWhenMessageAppears,
                                     &PreferencesController::changeSoundWhenActivityReachesWarningLevel,
                                     &PreferencesController::changeSoundWhenActivityDropsToWarningLevel,
                                     &PreferencesController::changeSoundWhenActivityReachesDangerLevel,
                                     &PreferencesController::changeSoundWhenActivityReachesDropsToSafeLevel};
    static const char* titles[] = {"When the break starts",
                                   "When the break ends",
                                   "Between stretches",
                                   "Between tips",
                                   "When a message appears",
                                   "Activity reaches the warning level",
                                   "Activity drops to the warning level",
                                   "Activity reaches the danger level",
                                   "Activity drops to the safe level"};
    const auto& keys = soundEventKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        QCheckBox* on = checkBox(titles[i]);
        auto* popup = new QComboBox;
        popup->setObjectName(QString::fromStdString("sound" + keys[i] + "PopupButton"));
        form->addRow(on, popup);
        m_soundPopups.push_back(popup);
        m_defaultsBindings.push_back(
            std::make_unique<DefaultsBinding>(m_defaults, "playSound" + keys[i], on));
        Action action = actions[i];
        QObject::connect(popup, &QComboBox::activated, this, [this, action] { (this->*action)(this); });
    }
    auto* site = new QPushButton("About the sounds…");
    QObject::connect(site, &QPushButton::clicked, this, [this] { showSoundWebSite(this); });
    form->addRow(site);
    return page;
}

QWidget* PreferencesController::buildShortcutsPage(DataModel& shortcuts) {
    m_shortcutsContainer = new QWidget;
    auto* layout = new QVBoxLayout(m_shortcutsContainer);
    m_shortcutsPreferencesViewController = std::make_unique<ShortcutsPreferencesViewController>(shortcuts);
    // The page sizes itself by its own constraints but leaves its place
    // open: it goes into a holder of its size and is kept at the holder's origin.
    QWidget* view = m_shortcutsPreferencesViewController->view();
    LayoutView* layoutView = LayoutView::of(view);
    layoutView->layoutSubtreeIfNeeded();
    QSize size = layoutView->frame().size().toSize();
    auto* holder = new QWidget;
    view->setParent(holder);
    layoutView->setTranslatesAutoresizingMaskIntoConstraints(true);
    view->setGeometry(QRect(QPoint(0, 0), size));
    holder->setFixedSize(size);
    layout->addWidget(holder);
    layout->addStretch(1);
    return m_shortcutsContainer;
}

void PreferencesController::showWindow(Object*) {
    m_window->makeKeyAndOrderFront(this);
}

void PreferencesController::update() {
    updateSoundListPopups();
}

void PreferencesController::windowDidBecomeKey(Object*) {
    // Key changes come in pairs; a repeated one changes nothing.
    if (!m_hotKeysSuspended) {
        m_hotKeysSuspended = true;
        disableAllHotKeys();
    }
    updateSoundListPopups();
}

void PreferencesController::windowDidResignKey(Object*) {
    if (!m_hotKeysSuspended)
        return;
    m_hotKeysSuspended = false;
    registerHotKeys();
}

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
    return true;
}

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

void PreferencesController::switchToAdaptationTab(Object*) {
    setSelectedIndex(kAdaptationPage);
    setSelection({kAdaptationPage});
}

void PreferencesController::setSelection(const std::set<int>& selection) {
    m_selection = selection;
    setSelectedIndex(selection.empty() ? -1 : *selection.begin());
}

void PreferencesController::setSelectedIndex(int32_t index) {
    m_selectedIndex = index;
    if (index >= 0 && index < m_pages->count())
        m_pages->setCurrentIndex(index);
    QSignalBlocker block(m_sidebar);
    m_sidebar->setCurrentRow(index);
}

QComboBox* PreferencesController::soundPopupButton(const std::string& eventKey) const {
    const auto& keys = soundEventKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == eventKey)
            return m_soundPopups[i];
    return nullptr;
}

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

void PreferencesController::updateSoundListPopup(QComboBox* popup, const std::string& key) {
    QSignalBlocker block(popup);
    popup->clear();
    for (const std::string& title : m_sounds.titles())
        popup->addItem(QString::fromStdString(title));
    popup->setCurrentIndex(m_sounds.indexOfReference(m_defaults.string(key)));
}

void PreferencesController::changeSoundForKey(const std::string& eventKey, QComboBox* popup) {
    int index = popup->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_sounds.references().size()))
        return;
    m_defaults.setString("soundFilePath" + eventKey, m_sounds.references()[index]);
    playSoundWhetherOnOrOff(eventKey);
}
