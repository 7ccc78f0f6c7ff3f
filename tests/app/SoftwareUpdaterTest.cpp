#include "app/SoftwareUpdater.h"
#include "SupportTestFixture.h"
#include "app/Updater.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

#include <fstream>

namespace {

TEST(SoftwareUpdaterVersions, StandardComparisonOfSystemVersions) {
    struct Row {
        const char* a;
        const char* b;
        int expected;
    };
    const Row rows[] = {
        {"10.4", "10.4.1", -1},
        {"1.0b1", "1.0", -1},
        {"1.0", "1.0b1", 1},
        {"10.10", "10.9", 1},
        {"13.6.0", "14.0", -1},
        {"13.5", "13.6.0", -1},
        {"13.6.0", "13.6.0", 0},
        {"1.0a", "1.0b", -1},
        {"1.0.", "1.0b", 1},
        {"1.0b", "1.0.", -1},
        {"2", "10", -1},
        {"00012", "12", 0},
        {"99999999999999999999.1", "99999999999999999998.1", 1},
        {"", "", 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SoftwareUpdater::standardCompareVersion(row.a, row.b), row.expected)
            << row.a << " vs " << row.b;
    EXPECT_EQ(SoftwareUpdater::splitVersionString("10.4.11b2"),
              (std::vector<std::string>{"10", ".", "4", ".", "11", "b", "2"}));
    EXPECT_EQ(SoftwareUpdater::splitVersionString("1..rc"), (std::vector<std::string>{"1", ".", ".", "rc"}));
    EXPECT_TRUE(SoftwareUpdater::splitVersionString("").empty());
}

TEST(SoftwareUpdaterVersions, UpdateComparison) {
    SoftwareUpdater updater;
    struct Row {
        const char* a;
        const char* b;
        int expected;
    };
    const Row rows[] = {
        {"5.1", "5.2", -1},
        {"6.0", "5.9", 1},
        {"5.1", "5.1b3", 1},
        {"5.1b3", "5.1", -1},
        {"5.10", "5.9", 1},
        {"5.1b3", "5.1b4", -1},
        {"5.1a9", "5.1b1", -1},
        // Two releases are told apart by their further components, and one is no newer than itself.
        {"5.1", "5.1", 0},
        {"5.1.2", "5.1.1", 1},
        {"5.1", "5.1.1", -1},
        {"5.1.0", "5.1", 0},
        {"5", "5.0", 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(updater.compareVersion(row.a, row.b), row.expected) << row.a << " vs " << row.b;
}

TEST(SoftwareUpdaterVersions, BestUpdateIsTheNewestTheSystemSupports) {
    SoftwareUpdater updater;
    updater.systemVersion = "13.6.0";
    EXPECT_FALSE(updater.hostSupportsItem({"", "5.2", "14.0", ""}));
    EXPECT_TRUE(updater.hostSupportsItem({"", "5.2", "13.5", ""}));
    EXPECT_TRUE(updater.hostSupportsItem({"", "5.2", "13.6.0", ""}));
    EXPECT_TRUE(updater.hostSupportsItem({"", "5.2", "", ""}));

    const std::vector<UpdateFeedItem> feed = {
        {"a", "5.1", "", ""},     {"b", "5.4", "14.0", ""}, {"c", "5.3b1", "13.0", ""},
        {"d", "5.3", "13.6", ""}, {"e", "5.2", "", ""},
    };
    const auto best = updater.bestValidUpdate(feed);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->title, "d");
    EXPECT_FALSE(updater.bestValidUpdate({{"b", "5.4", "14.0", ""}}));
    EXPECT_FALSE(updater.bestValidUpdate({}));
}

TEST(SoftwareUpdaterVersions, FeedParsing) {
    std::string error;
    const auto items = UpdateFeedItem::parseFeed(R"(<?xml version="1.0"?>
<rss version="2.0" xmlns:ostrel="https://ostrel.app/xml/update">
  <channel><title>Ostrel</title><link>https://ostrel.app/</link>
    <item><title>Ostrel 5.2</title><link>https://ostrel.app/5.2</link>
      <ostrel:version>5.2</ostrel:version><ostrel:minimumSystemVersion>11.0</ostrel:minimumSystemVersion></item>
    <item><title>No version</title><link>https://ostrel.app/x</link></item>
    <item><title>Ostrel 5.1</title><ostrel:version> 5.1 </ostrel:version></item>
  </channel></rss>)",
                                                 &error);
    ASSERT_TRUE(items) << error;
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0].version, "5.2");
    EXPECT_EQ((*items)[0].minimumSystemVersion, "11.0");
    EXPECT_EQ((*items)[0].link, "https://ostrel.app/5.2");
    EXPECT_EQ((*items)[1].version, "5.1");
    EXPECT_EQ((*items)[1].minimumSystemVersion, "");

    EXPECT_FALSE(UpdateFeedItem::parseFeed("<rss><channel><item>", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(UpdateFeedItem::parseFeed("<html><body/></html>", &error));
}

class UpdaterFeedTest : public SupportTestFixture {
protected:
    void SetUp() override {
        SupportTestFixture::SetUp();
        defaults->registerDefaults({{SoftwareUpdater::checkIntervalKey, PropertyList(604800.0)}});
        softwareUpdater = std::make_unique<SoftwareUpdater>(defaults.get());
        softwareUpdater->awakeFromNib();
        softwareUpdater->updater()->currentVersion = "5.0.0";
    }

    void writeFeed(const std::string& items) {
        const auto path = folder / "feed.xml";
        std::ofstream(path) << "<rss version=\"2.0\"><channel>" << items << "</channel></rss>";
        softwareUpdater->updater()->feedUrl =
            QUrl::fromLocalFile(QString::fromStdString(path.string())).toString().toStdString();
    }

    Updater::Outcome checkAndWait(bool inBackground = false) {
        std::optional<Updater::Outcome> outcome;
        QEventLoop loop;
        softwareUpdater->updater()->onCheckFinished = [&](Updater::Outcome result, const auto&) {
            outcome = result;
            loop.quit();
        };
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        if (inBackground)
            softwareUpdater->updater()->checkForUpdatesInBackground();
        else
            EXPECT_TRUE(softwareUpdater->tryToPerform(Selector("checkForUpdates:"), nullptr));
        loop.exec();
        EXPECT_TRUE(outcome) << "the check did not finish";
        return outcome.value_or(Updater::Outcome::Failed);
    }

    std::unique_ptr<SoftwareUpdater> softwareUpdater;
};

TEST_F(UpdaterFeedTest, AnnouncesTheNewerReleaseAndOpensItsPage) {
    writeFeed("<item><version>5.1</version><link>https://ostrel.app/5.1</link></item>"
              "<item><version>5.3</version><minimumSystemVersion>99.0</minimumSystemVersion>"
              "<link>https://ostrel.app/5.3</link></item>"
              "<item><version>5.2</version><link>https://ostrel.app/5.2</link></item>");
    answer("Open Page");
    EXPECT_EQ(checkAndWait(), Updater::Outcome::UpdateFound);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].informativeText.find("5.2"), std::string::npos);
    EXPECT_EQ(openedUrls, (std::vector<std::string>{"https://ostrel.app/5.2"}));
}

TEST_F(UpdaterFeedTest, UpToDateAndFailuresAreToldOnRequest) {
    writeFeed("<item><version>5.0.0</version><link>https://ostrel.app/5.0</link></item>");
    answer("OK");
    EXPECT_EQ(checkAndWait(), Updater::Outcome::UpToDate);
    EXPECT_EQ(alerts.back().messageText, "Ostrel 5 is up to date.");

    softwareUpdater->updater()->feedUrl = "file://" + (folder / "missing.xml").string();
    answer("OK");
    EXPECT_EQ(checkAndWait(), Updater::Outcome::Failed);
    EXPECT_EQ(alerts.back().messageText, "Could not check for updates.");
    EXPECT_TRUE(openedUrls.empty());
}

TEST_F(UpdaterFeedTest, PagesThatAreNotWebPagesAreNeverOpened) {
    writeFeed("<item><version>6.0</version><link>file:///usr/bin/xterm</link></item>");
    answer("OK");
    EXPECT_EQ(checkAndWait(), Updater::Outcome::UpdateFound);
    EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"OK"}));
    EXPECT_TRUE(openedUrls.empty());
}

TEST_F(UpdaterFeedTest, ChecksOfItsOwnAnnounceWithoutBlockingAndAreQuietOtherwise) {
    std::vector<Alert> shown;
    softwareUpdater->updater()->presentWithoutBlocking = [&](const Alert& alert,
                                                             std::function<void(int)> answered) {
        shown.push_back(alert);
        answered(0);
    };
    writeFeed("<item><version>5.0.1</version><link>https://ostrel.app/5.0.1</link></item>");
    EXPECT_EQ(checkAndWait(true), Updater::Outcome::UpdateFound);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"Open Page", "Not Now"}));
    EXPECT_EQ(openedUrls, (std::vector<std::string>{"https://ostrel.app/5.0.1"}));

    writeFeed("<item><version>4.9</version><link>https://ostrel.app/4.9</link></item>");
    EXPECT_EQ(checkAndWait(true), Updater::Outcome::UpToDate);
    softwareUpdater->updater()->feedUrl = "file://" + (folder / "missing.xml").string();
    EXPECT_EQ(checkAndWait(true), Updater::Outcome::Failed);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(UpdaterFeedTest, TheDialogThatDoesNotBlockAnswersWithTheButtonClicked) {
    Alert alert;
    alert.messageText = "A new version of Ostrel 5 is available.";
    alert.buttons = {"Open Page", "Not Now"};
    std::vector<int> answers;
    softwareUpdater->updater()->presentWithoutBlocking(alert, [&](int index) { answers.push_back(index); });
    QMessageBox* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate && candidate->isVisible())
            box = candidate;
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isModal());
    ASSERT_EQ(box->buttons().size(), 2);
    for (QAbstractButton* button : box->buttons())
        if (button->text() == "Not Now")
            button->click();
    EXPECT_EQ(answers, (std::vector<int>{1}));
}

TEST_F(UpdaterFeedTest, CheckIntervalFollowsTheSetting) {
    EXPECT_EQ(softwareUpdater->updater()->updateCheckInterval(), 604800.0);
    defaults->setReal(SoftwareUpdater::checkIntervalKey, 86400.0);
    EXPECT_EQ(softwareUpdater->updater()->updateCheckInterval(), 86400.0);
    defaults->setReal(SoftwareUpdater::checkIntervalKey, 172800.0);
    EXPECT_EQ(softwareUpdater->updater()->updateCheckInterval(), 172800.0);
    // Never more often than hourly.
    defaults->setReal(SoftwareUpdater::checkIntervalKey, 0.5);
    EXPECT_EQ(softwareUpdater->updater()->updateCheckInterval(), Updater::minimumCheckInterval);
}

} // namespace
