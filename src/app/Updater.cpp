#include "app/Updater.h"

#include "app/UpdaterDelegate.h"
#include "platform/core/Localization.h"
#include "platform/core/Log.h"
#include "platform/qt/AlertPresenter.h"
#include "platform/qt/UrlOpener.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <cmath>

namespace {

// A feed is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaximumFeedSize = 1024 * 1024;
constexpr int kTransferTimeoutMilliseconds = 30000;

double now() {
    return double(QDateTime::currentSecsSinceEpoch());
}

// Only web pages are opened from the feed.
bool isWebPage(const std::string& link) {
    const QUrl url(QString::fromStdString(link), QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty();
}

} // namespace

Updater::Updater()
    : m_network(std::make_unique<QNetworkAccessManager>())
    , m_timer(std::make_unique<QTimer>())
    , m_lastCheck(now()) {
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { automaticCheckIfDue(); });
    presentWithoutBlocking = [](const Alert& alert, std::function<void(int)> answered) {
        auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Ostrel 5"),
                                    QString::fromStdString(alert.messageText));
        box->setInformativeText(QString::fromStdString(alert.informativeText));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        std::vector<QAbstractButton*> buttons;
        for (const auto& title : alert.buttons)
            buttons.push_back(box->addButton(QString::fromStdString(title), QMessageBox::AcceptRole));
        if (!buttons.empty())
            box->setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
        if (alert.effectiveEscapeButton() >= 0)
            box->setEscapeButton(buttons[size_t(alert.effectiveEscapeButton())]);
        QObject::connect(box, &QMessageBox::buttonClicked, box,
                         [buttons, answered](QAbstractButton* clicked) {
                             for (size_t i = 0; i < buttons.size(); ++i)
                                 if (buttons[i] == clicked)
                                     answered(int(i));
                         });
        box->show();
    };
}

Updater::~Updater() {
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    }
}

void Updater::checkForUpdates(Object*) {
    check(true);
}

void Updater::checkForUpdatesInBackground() {
    check(false);
}

void Updater::setUpdateCheckInterval(double seconds) {
    if (!std::isfinite(seconds) || seconds < minimumCheckInterval)
        seconds = minimumCheckInterval;
    m_interval = seconds;
    // Looks once a minute whether the interval has passed, so that a computer
    // that slept through a check catches up when it wakes.
    m_timer->start(60 * 1000);
}

void Updater::automaticCheckIfDue() {
    if (m_interval > 0 && now() - m_lastCheck >= m_interval)
        checkForUpdatesInBackground();
}

void Updater::check(bool userInitiated) {
    if (m_reply)
        return;
    m_lastCheck = now();
    QNetworkRequest request{QUrl(QString::fromStdString(feedUrl))};
    request.setTransferTimeout(kTransferTimeoutMilliseconds);
    m_reply = m_network->get(request);
    QObject::connect(m_reply, &QNetworkReply::finished, m_network.get(),
                     [this, userInitiated] { finished(userInitiated); });
}

void Updater::finished(bool userInitiated) {
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    if (!reply)
        return;
    reply->deleteLater();

    std::string failure;
    std::optional<std::vector<UpdateFeedItem>> feed;
    if (reply->error() != QNetworkReply::NoError) {
        failure = reply->errorString().toStdString();
    } else if (reply->bytesAvailable() > kMaximumFeedSize) {
        failure = "the update feed is too large";
    } else {
        feed = UpdateFeedItem::parseFeed(reply->readAll().toStdString(), &failure);
    }

    if (!feed) {
        logMessage("Update check failed: " + failure);
        if (userInitiated)
            tellFailure(failure);
        if (onCheckFinished)
            onCheckFinished(Outcome::Failed, std::nullopt);
        return;
    }

    std::optional<UpdateFeedItem> best = delegate ? delegate->bestValidUpdate(*feed) : std::nullopt;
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
    alert.escapeButtonIndex = int(alert.buttons.size()) - 1;
    const std::string link = hasPage ? item.link : std::string();
    auto answered = [link](int buttonIndex) {
        if (buttonIndex == 0 && !link.empty())
            UrlOpener::shared().openUrl(link);
    };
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
