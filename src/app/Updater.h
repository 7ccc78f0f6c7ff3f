#pragma once

#include "app/UpdateFeedItem.h"
#include "platform/qt/Alert.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class Clock;
class Defaults;
class Object;
class QNetworkAccessManager;
class QNetworkReply;
class TimerHandle;
class TimerScheduler;
class UpdaterDelegate;

// Reads the update feed, asks its delegate for the best release, and when that
// is newer than the running version announces it and offers to open its page
// in the browser. It never downloads or runs anything. Checks run on the
// user's request and automatically once the check interval has passed since
// the last completed one, whose time is kept in the settings so that it
// counts across restarts. A feed larger than a megabyte is refused while it
// downloads.
class Updater {
public:
    enum class Outcome { UpdateFound, UpToDate, Failed };

    // Over the settings that keep the last check's time, the clock, and the
    // timers that look for a due check (the standard ones when null).
    explicit Updater(Defaults* defaults = nullptr, const Clock* clock = nullptr,
                     TimerScheduler* timers = nullptr);
    ~Updater();

    UpdaterDelegate* delegate = nullptr;
    std::string feedUrl = "https://ostrel.app/updates/feed.xml";
    std::string currentVersion = "5.0.0";

    // A check the user asked for: tells the outcome also when there is no
    // update. Asked while a check of its own runs, that check's end answers.
    void checkForUpdates(Object* sender);
    // A check of its own: quiet unless there is an update.
    void checkForUpdatesInBackground();
    bool isChecking() const { return m_reply != nullptr; }

    double updateCheckInterval() const { return m_interval; }
    // Seconds between automatic checks, at least an hour; starts them.
    void setUpdateCheckInterval(double seconds);

    // When the last check completed (seconds since 2001). A first start
    // records its own time, so the first automatic check comes one interval
    // after it.
    double lastCheckTime() const;
    // The settings key of that time.
    static constexpr const char* lastCheckTimeKey = "softwareUpdateLastCheckTime";
    // Starts a check of its own when the interval has passed since the last
    // completed check (or an hour since a failed one). Runs once a minute, so
    // that a computer that slept through a check catches up when it wakes.
    void checkIfDue();

    // Shows the announcement of a check of its own without a modal run, so the
    // break timers go on while it waits; calls back with the button chosen.
    // The default is a dialog that stays until answered.
    std::function<void(const Alert&, std::function<void(int buttonIndex)>)> presentWithoutBlocking;

    // Told when a check ends (after any alert), with the release found.
    std::function<void(Outcome, const std::optional<UpdateFeedItem>&)> onCheckFinished;

    static constexpr double minimumCheckInterval = 3600;
    // A feed is a few kilobytes; a download past this is stopped.
    static constexpr long long maximumFeedSize = 1024 * 1024;

private:
    void check(bool userInitiated);
    void received(long long bytesReceived, long long bytesTotal);
    void finished();
    void announce(const UpdateFeedItem& item, bool userInitiated);
    void tellFailure(const std::string& reason);
    void tellUpToDate();

    Defaults& m_defaults;
    const Clock& m_clock;
    TimerScheduler& m_timers;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QNetworkReply* m_reply = nullptr;
    // The running check was asked for by the user (or the user asked meanwhile).
    bool m_userWaiting = false;
    bool m_feedTooLarge = false;
    std::unique_ptr<TimerHandle> m_timer;
    double m_interval = 0;
    // When the last check failed; the next try waits an hour from then.
    double m_lastFailure = -1;
};
