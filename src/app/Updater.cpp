/*
 * Fetches the feed asynchronously and turns the result into an alert and an outcome callback. A
 * minute timer or a user request leads to check(), whose network reply comes back through
 * received() and finished(). A non-null m_reply marks the running check and keeps a second one
 * from starting. Success stores the check time in the settings, while failure only sets
 * m_lastFailure in memory, so the retry delay does not survive a restart.
 */
#include "app/Updater.h"

#include "app/AppTimers.h"
#include "app/UpdaterDelegate.h"
#include "platform/core/Clock.h"
#include "platform/core/Defaults.h"
#include "platform/core/Localization.h"
#include "platform/core/Log.h"
#include "platform/core/TimerScheduler.h"
#include "platform/qt/AlertPresenter.h"
#include "platform/qt/UrlOpener.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <cmath>

namespace {

constexpr int kTransferTimeoutMilliseconds = 30000;
constexpr double kDueCheckPeriod = 60;

// Only web pages are opened from the feed.
bool isWebPage(const std::string& link) {
    const QUrl url(QString::fromStdString(link), QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty();
}

} // namespace

Updater::Updater(Defaults* defaults, const Clock* clock, TimerScheduler* timers)
    : m_defaults(defaults ? *defaults : Defaults::standard())
    , m_clock(clock ? *clock : Clock::system())
    , m_timers(timers ? *timers : AppTimers::scheduler())
    , m_network(std::make_unique<QNetworkAccessManager>()) {
    // Without a stored date, the interval counts from this start. A value of another kind is
    // replaced too.
    if (m_defaults.object(lastCheckTimeKey).kind() != PropertyList::Kind::Date)
        m_defaults.setObject(lastCheckTimeKey, PropertyList::date(m_clock.now()));
    presentWithoutBlocking = [](const Alert& alert, std::function<void(int)> answered) {
        Alert announcement = alert;
        announcement.windowTitle = "Ostrel 5";
        AlertPresenter::shared().presentWithoutBlocking(
            announcement, [answered](AlertResponse response) { answered(response.buttonIndex); });
    };
}

Updater::~Updater() {
    // The signals are disconnected before abort(), since abort() emits finished and would
    // otherwise call back into an object being destroyed.
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    }
}

void Updater::checkForUpdates(Object*) {
    // No second request is made. Raising the flag makes finished() treat the running background
    // check as the user's, with modal alerts for each outcome.
    if (m_reply) {
        m_userWaiting = true;
        return;
    }
    check(true);
}

void Updater::checkForUpdatesInBackground() {
    check(false);
}

void Updater::setUpdateCheckInterval(double seconds) {
    // NaN and infinity also become the minimum; a plain comparison would let NaN through. For
    // example, 600 becomes 3600.
    if (!std::isfinite(seconds) || seconds < minimumCheckInterval)
        seconds = minimumCheckInterval;
    m_interval = seconds;
    // The timer is made once. Later calls change only m_interval, which checkIfDue() reads afresh
    // on each run.
    if (!m_timer)
        m_timer = m_timers.scheduleRepeating(kDueCheckPeriod, kDueCheckPeriod / 10, RunLoopMode::Default,
                                             [this] { checkIfDue(); });
}

double Updater::lastCheckTime() const {
    return m_defaults.object(lastCheckTimeKey).dateValue(m_clock.now());
}

void Updater::checkIfDue() {
    // The interval is 0 until setUpdateCheckInterval() is called, so a direct call before that
    // does nothing.
    if (m_interval <= 0 || m_reply)
        return;
    const double now = m_clock.now();
    // A negative m_lastFailure means no failure is pending. After a failure at 10000, automatic
    // checks hold off until 13600; the user's own checks do not pass through here.
    if (m_lastFailure >= 0 && now - m_lastFailure < minimumCheckInterval)
        return;
    // A clock set back below the last check does not hold the checks off.
    const double since = now - lastCheckTime();
    if (since >= m_interval || since < 0)
        checkForUpdatesInBackground();
}

void Updater::check(bool userInitiated) {
    if (m_reply)
        return;
    // Both flags belong to a single check and must be reset before the request, or an earlier
    // oversized feed would fail this one.
    m_userWaiting = userInitiated;
    m_feedTooLarge = false;
    QNetworkRequest request{QUrl(QString::fromStdString(feedUrl))};
    request.setTransferTimeout(kTransferTimeoutMilliseconds);
    m_reply = m_network->get(request);
    // The network manager is the context object of both connections, so they end when it is
    // destroyed.
    QObject::connect(
        m_reply, &QNetworkReply::downloadProgress, m_network.get(),
        [this](qint64 bytesReceived, qint64 bytesTotal) { received(bytesReceived, bytesTotal); });
    QObject::connect(m_reply, &QNetworkReply::finished, m_network.get(), [this] { finished(); });
}

void Updater::received(long long bytesReceived, long long bytesTotal) {
    // Qt reports a total of -1 when the size is unknown, which passes this test; the received
    // count then enforces the limit. A declared total above the limit stops the download without
    // waiting for the bytes.
    if (!m_reply || m_feedTooLarge || (bytesReceived <= maximumFeedSize && bytesTotal <= maximumFeedSize))
        return;
    // Stopped at once: what came so far is dropped, and finished() follows.
    m_feedTooLarge = true;
    // The flag has to be set before this call, because abort() can run finished() before it
    // returns. finished() then reports the size rather than a cancelled request, and m_reply is
    // already null here.
    m_reply->abort();
}

void Updater::finished() {
    QNetworkReply* reply = m_reply;
    // Cleared before any alert or callback, so that isChecking() is false there and a new check
    // can start. The user flag is copied and reset for the same reason: a later check may set it
    // again.
    m_reply = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    const bool userInitiated = m_userWaiting;
    m_userWaiting = false;

    std::string failure;
    std::optional<std::vector<UpdateFeedItem>> feed;
    // The second test covers a body above the limit that no progress signal reported. It runs
    // before readAll(), so such a body is never parsed.
    if (m_feedTooLarge || reply->bytesAvailable() > maximumFeedSize) {
        failure = "the update feed is too large";
    } else if (reply->error() != QNetworkReply::NoError) {
        failure = reply->errorString().toStdString();
    } else {
        feed = UpdateFeedItem::parseFeed(reply->readAll().toStdString(), &failure);
    }

    if (!feed) {
        // The stored check time stays as it was, so the check remains due and is tried again once
        // the hour has passed.
        m_lastFailure = m_clock.now();
        logMessage("Update check failed: " + failure);
        if (userInitiated)
            tellFailure(failure);
        if (onCheckFinished)
            onCheckFinished(Outcome::Failed, std::nullopt);
        return;
    }

    // From here the check counts as completed, whether or not an update is found, and the full
    // interval starts again.
    m_lastFailure = -1;
    m_defaults.setObject(lastCheckTimeKey, PropertyList::date(m_clock.now()));
    m_defaults.synchronize();
    // Without a delegate there is no best release, and the check ends as up to date.
    std::optional<UpdateFeedItem> best = delegate ? delegate->bestValidUpdate(*feed) : std::nullopt;
    // Only a result of exactly 1 announces. An equal or older best release falls through to
    // UpToDate, yet is still passed to the callback.
    if (best && delegate && delegate->compareVersion(best->version, currentVersion) == 1) {
        announce(*best, userInitiated);
        if (onCheckFinished)
            onCheckFinished(Outcome::UpdateFound, best);
        return;
    }
    if (userInitiated)
        tellUpToDate();
    if (onCheckFinished)
        onCheckFinished(Outcome::UpToDate, best);
}

void Updater::announce(const UpdateFeedItem& item, bool userInitiated) {
    Alert alert;
    alert.style = Alert::Style::Informational;
    alert.messageText =
        localizedString("dialogs", "update available", "A new version of Ostrel 5 is available.");
    alert.informativeText = formatPositional(
        localizedString("dialogs", "update available details",
                        "Version %1$@ is out; you are running version %2$@. Open its page to read about it?"),
        {item.version, currentVersion});
    const bool hasPage = isWebPage(item.link);
    if (hasPage)
        alert.buttons = {"Open Page", "Not Now"};
    else
        alert.buttons = {"OK"};
    // The last button is the one for Escape: index 1, "Not Now", with a page, and index 0, "OK",
    // without one.
    alert.escapeButtonIndex = int(alert.buttons.size()) - 1;
    // The link is copied into the closure, since a dialog that does not block can be answered
    // after the item is gone. An empty link keeps "OK", also button 0, from opening anything.
    const std::string link = hasPage ? item.link : std::string();
    auto answered = [link](int buttonIndex) {
        if (buttonIndex == 0 && !link.empty())
            UrlOpener::shared().openUrl(link);
    };
    // A user's check runs modally. A background check does so only when presentWithoutBlocking has
    // been emptied.
    if (userInitiated || !presentWithoutBlocking)
        answered(AlertPresenter::shared().runModal(alert).buttonIndex);
    else
        presentWithoutBlocking(alert, answered);
}

void Updater::tellFailure(const std::string& reason) {
    Alert alert;
    alert.style = Alert::Style::Warning;
    alert.messageText = localizedString("dialogs", "update check failed", "Could not check for updates.");
    alert.informativeText = reason;
    alert.buttons = {"OK"};
    AlertPresenter::shared().runModal(alert);
}

void Updater::tellUpToDate() {
    Alert alert;
    alert.style = Alert::Style::Informational;
    alert.messageText = localizedString("dialogs", "up to date", "Ostrel 5 is up to date.");
    alert.informativeText = formatPositional(
        localizedString("dialogs", "up to date details", "Version %@ is the newest version available."),
        {currentVersion});
    alert.buttons = {"OK"};
    AlertPresenter::shared().runModal(alert);
}
