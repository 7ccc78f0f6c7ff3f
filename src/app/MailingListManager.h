#pragma once

#include <string>

class Defaults;

// Counts the application's launches and, from the sixth on, invites the user
// at each launch to join the mailing list, until the user ticks "do not show
// again". Joining opens the subscription page in the browser.
//
// The launch sequence calls MailingListManager::sharedInstance().doIt() once
// per launch; the "Join the Mailing List…" command calls openMailingListLink().
class MailingListManager {
public:
    static constexpr const char* launchCounterKey = "mailing_list_launchCounter";
    static constexpr const char* haveShownDialogKey = "mailing_list_haveShownJoinMailingListDialog";

    // Over the standard defaults.
    static MailingListManager& sharedInstance();
    // Registers its two defaults in `defaults` (the standard ones when null).
    explicit MailingListManager(Defaults* defaults = nullptr);

    // Counts this launch and shows the invitation when it is due.
    void doIt();
    // Shows the invitation and acts on the answer.
    void showJoinMailingListDialog();
    void openMailingListLink();

    std::string messageText = "Would you like to join our mailing list?";
    std::string informativeText =
        "Be the first to hear about exciting new products, updates & discounted upgrades. It is easy to join "
        "our mailing list and just as easy to unsubscribe later.";
    std::string subscriptionUrl = "https://ostrel.app/mailing-list/";
    // Shows the invitation at every launch, whatever the count and the choice.
    bool forceActivationForTesting = false;

private:
    Defaults& defaults() const;

    Defaults* m_defaults = nullptr;
};
