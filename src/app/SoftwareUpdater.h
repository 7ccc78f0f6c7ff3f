#pragma once

#include "app/UpdaterDelegate.h"
#include "platform/core/ObserverId.h"
#include "platform/core/Responder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Clock;
class Defaults;
class TimerScheduler;
class Updater;

// Owns the updater and is its delegate: picks the newest feed release that
// this system can run, compares versions, and keeps the updater's automatic
// check interval in step with the user default "softwareUpdateScheduledCheckInterval".
//
// The main interface makes one and calls awakeFromNib(); the "Check for
// Updates…" item sends "checkForUpdates:" to it.
class SoftwareUpdater : public Responder, public UpdaterDelegate {
public:
    static constexpr const char* checkIntervalKey = "softwareUpdateScheduledCheckInterval";

    // The updater it makes keeps its schedule in `defaults`, by `clock`, on
    // `timers` (the standard ones when null).
    explicit SoftwareUpdater(Defaults* defaults = nullptr, const Clock* clock = nullptr,
                             TimerScheduler* timers = nullptr);
    ~SoftwareUpdater() override;

    // Makes the updater, becomes its delegate, hands it the check interval and
    // observes the setting.
    void awakeFromNib();
    Updater* updater() const { return m_updater.get(); }

    void checkForUpdates(Object* sender);
    void setUpdateCheckInterval(double seconds);

    std::optional<UpdateFeedItem> bestValidUpdate(const std::vector<UpdateFeedItem>& feed) override;
    // Release versions: the first two components by number, a release newer
    // than a prerelease ("a"/"b") of it, then the further components.
    int compareVersion(const std::string& a, const std::string& b) override;

    bool hostSupportsItem(const UpdateFeedItem& item) const;
    // The running system's version as "major.minor.patch"; tests set another.
    std::string systemVersion = systemVersionString();

    // System versions: numbers by value, a number newer than a letter part,
    // "1.0b1" older than "1.0".
    static int standardCompareVersion(const std::string& a, const std::string& b);
    static std::vector<std::string> splitVersionString(const std::string& version);
    // 0 a digit, 1 anything else, 2 exactly ".", by the first character.
    static int typeOfCharacter(const std::string& character);

    struct OperatingSystemVersion {
        long majorVersion = 0;
        long minorVersion = 0;
        long patchVersion = 0;
    };
    static OperatingSystemVersion operatingSystemVersion();
    static std::string systemVersionString();
    static bool isOperatingSystemAtLeastVersion(const OperatingSystemVersion& version);

private:
    Defaults& defaults() const;
    void observeCheckInterval();
    void checkIntervalChanged();

    Defaults* m_defaults = nullptr;
    const Clock* m_clock = nullptr;
    TimerScheduler* m_timers = nullptr;
    std::unique_ptr<Updater> m_updater;
    ObserverId m_intervalObserver{};
    bool m_observing = false;
};
