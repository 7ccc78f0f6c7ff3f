#pragma once

#include "app/UpdateFeedItem.h"
#include "platform/qt/Alert.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class Object;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;
class UpdaterDelegate;

// Reads the update feed, asks its delegate for the best release, and when that
// is newer than the running version announces it and offers to open its page
// in the browser. It never downloads or runs anything. Checks run on the
// user's request and automatically once the check interval has passed since
// the last one.
class Updater {
public:
    enum class Outcome { UpdateFound, UpToDate, Failed };

    Updater();
    ~Updater();

    UpdaterDelegate* delegate = nullptr;
    std::string feedUrl = "https://ostrel.app/updates/feed.xml";
    std::string currentVersion = "5.0.0";

    // A check the user asked for: tells the outcome also when there is no update.
    void checkForUpdates(Object* sender);
    // A check of its own: quiet unless there is an update.
    void checkForUpdatesInBackground();
    bool isChecking() const { return m_reply != nullptr; }

    double updateCheckInterval() const { return m_interval; }
    // Seconds between automatic checks, at least an hour; starts them.
    void setUpdateCheckInterval(double seconds);

    // Shows the announcement of a check of its own without a modal run, so the
    // break timers go on while it waits; calls back with the button chosen.
    // The default is a dialog that stays until answered.
    std::function<void(const Alert&, std::function<void(int buttonIndex)>)> presentWithoutBlocking;

    // Told when a check ends (after any alert), with the release found.
    std::function<void(Outcome, const std::optional<UpdateFeedItem>&)> onCheckFinished;

    static constexpr double minimumCheckInterval = 3600;

private:
    void check(bool userInitiated);
    void finished(bool userInitiated);
    void announce(const UpdateFeedItem& item, bool userInitiated);
    void tellFailure(const std::string& reason);
    void tellUpToDate();
    void automaticCheckIfDue();

    std::unique_ptr<QNetworkAccessManager> m_network;
    QNetworkReply* m_reply = nullptr;
    std::unique_ptr<QTimer> m_timer;
    double m_interval = 0;
    double m_lastCheck = 0;
};
