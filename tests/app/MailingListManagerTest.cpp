/*
 * Checks when the mailing list invitation appears over a run of launches. Each launch builds a new
 * manager on the same defaults, so the launch count and the suppression choice can carry over only
 * through those defaults. A test gives its answer before the launch that raises the alert, then
 * looks at the recorded alerts and opened pages.
 */
#include "app/MailingListManager.h"
#include "SupportTestFixture.h"

#include <limits>

namespace {

class MailingListManagerTest : public SupportTestFixture {
protected:
    // A launch with a fresh manager, as each run of the program makes one.
    void launch() { MailingListManager(defaults.get()).doIt(); }
};

TEST_F(MailingListManagerTest, InvitesFromTheSixthLaunchOn) {
    for (int i = 1; i <= 5; ++i)
        launch();
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(defaults->integer(MailingListManager::launchCounterKey), 5);

    answer("Not Now");
    launch();
    ASSERT_EQ(alerts.size(), 1u);
    // A second Defaults on the same path shows that the new count has been saved to the file.
    EXPECT_EQ(Defaults(defaults->path()).integer(MailingListManager::launchCounterKey), 6);
    const Alert& invitation = alerts[0];
    EXPECT_EQ(invitation.messageText, "Would you like to join our mailing list?");
    EXPECT_EQ(invitation.buttons, (std::vector<std::string>{"Join", "Not Now"}));
    EXPECT_TRUE(invitation.showsSuppressionButton);
    // Escape stands for the button at index 1, \"Not Now\".
    EXPECT_EQ(invitation.effectiveEscapeButton(), 1);
    EXPECT_TRUE(openedUrls.empty());

    // Not suppressed: invited again.
    answer("Escape");
    launch();
    EXPECT_EQ(alerts.size(), 2u);
}

TEST_F(MailingListManagerTest, JoinOpensThePageButOnlyTheCheckBoxSuppresses) {
    defaults->setInteger(MailingListManager::launchCounterKey, 1000);
    answer("Join");
    launch();
    EXPECT_EQ(openedUrls, (std::vector<std::string>{MailingListManager(defaults.get()).subscriptionUrl}));

    // Joining suppressed nothing, so the alert comes again; this time the check box is ticked as
    // well.
    answer("Not Now", true);
    launch();
    EXPECT_TRUE(defaults->boolean(MailingListManager::haveShownDialogKey));
    launch();
    EXPECT_EQ(alerts.size(), 2u);
    // The launch after suppression raised no alert but was still counted: 1000 plus three
    // launches.
    EXPECT_EQ(defaults->integer(MailingListManager::launchCounterKey), 1003);

    // Forced for testing: shown whatever the choice.
    MailingListManager forced(defaults.get());
    forced.forceActivationForTesting = true;
    answer("Not Now");
    forced.doIt();
    EXPECT_EQ(alerts.size(), 3u);
}

TEST_F(MailingListManagerTest, ACountAtTheLargestIntegerStaysThereAndStillInvites) {
    // Adding one to this value would overflow, so the count has to stop here instead of turning
    // negative and falling below the threshold.
    constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
    defaults->setInteger(MailingListManager::launchCounterKey, kLargest);
    answer("Not Now");
    launch();
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(defaults->integer(MailingListManager::launchCounterKey), kLargest);
    answer("Not Now");
    launch();
    EXPECT_EQ(alerts.size(), 2u);
}

} // namespace
