/*
 * Counts launches in the defaults and decides from the count and a stored flag whether to run a
 * modal invitation. The count is written and synchronized before the dialog opens, so a quit while
 * it is open does not lose the launch.
 */
#include "app/MailingListManager.h"

#include "platform/core/Defaults.h"
#include "platform/qt/AlertPresenter.h"
#include "platform/qt/UrlOpener.h"

#include <limits>

MailingListManager& MailingListManager::sharedInstance() {
    static MailingListManager instance;
    return instance;
}

MailingListManager::MailingListManager(Defaults* defaults)
    : m_defaults(defaults) {
    this->defaults().registerDefaults(
        {{launchCounterKey, PropertyList(int64_t(0))}, {haveShownDialogKey, PropertyList(false)}});
}

Defaults& MailingListManager::defaults() const {
    return m_defaults ? *m_defaults : Defaults::standard();
}

void MailingListManager::doIt() {
    const int64_t launchesBefore = defaults().integer(launchCounterKey);
    // A count edited up to the largest integer stays there rather than wrap.
    const int64_t launches =
        launchesBefore < std::numeric_limits<int64_t>::max() ? launchesBefore + 1 : launchesBefore;
    defaults().setInteger(launchCounterKey, launches);
    defaults().synchronize();

    // The test uses the count before this launch: the sixth launch reads 5, stores 6 and is the
    // first to invite.
    if ((!defaults().boolean(haveShownDialogKey) && launchesBefore >= 5) || forceActivationForTesting)
        showJoinMailingListDialog();
}

void MailingListManager::showJoinMailingListDialog() {
    Alert alert;
    alert.style = Alert::Style::Informational;
    alert.buttons = {"Join", "Not Now"};
    alert.escapeButtonIndex = 1;
    alert.showsSuppressionButton = true;
    alert.messageText = messageText;
    alert.informativeText = informativeText;

    const AlertResponse response = AlertPresenter::shared().runModal(alert);
    if (response.modalResponse() == AlertResponse::firstButtonReturn)
        openMailingListLink();
    // The tick counts with either button. Joining without it leaves the flag unset, so the next
    // launch invites again.
    if (response.suppressionChecked)
        defaults().setBool(haveShownDialogKey, true);
}

void MailingListManager::openMailingListLink() {
    UrlOpener::shared().openUrl(subscriptionUrl);
}
