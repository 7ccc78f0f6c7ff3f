/*
 * Tests the update check from comparing version strings and parsing a feed up to whole checks with
 * their alerts and their timetable. The feed fixture points an updater at a local file, starts a
 * check and waits in an event loop for its outcome, while the support fixture records alerts and
 * opened pages. The button that answers an alert is named before the check that shows it. The
 * schedule fixture adds a clock and timers moved by hand, so that hours pass in steps of a minute
 * without waiting.
 */
#include "app/SoftwareUpdater.h"
#include "ManualTimerScheduler.h"
#include "SupportTestFixture.h"
#include "app/Updater.h"
#include "platform/core/Clock.h"
#include "platform/core/ManualClock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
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
    // The strings are compared part by part, numbers by value: "10.10" is above "10.9", and
    // "00012" equals "12". If one string runs out first, what is left over decides: a further ".1"
    // makes "10.4.1" the newer, while a leftover "b1" marks "1.0b1" as older than "1.0". The row
    // of long nines exceeds a signed 64-bit integer, so numbers must not be squeezed into one.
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
    // Digits and letters are gathered into runs, but separators stand alone: "1..rc" keeps two
    // single dots instead of one "..".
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
    // Unlike the standard comparison, this one treats missing components as zero, so "5.1.0"
    // equals "5.1" and "5" equals "5.0". Pre-releases still rank below their release, and an alpha
    // below a beta whatever its number: "5.1a9" is older than "5.1b1".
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
    // The minimum is inclusive, so 13.6.0 supports an item that asks for 13.6.0. An item that
    // names no minimum suits any system.
    EXPECT_FALSE(updater.hostSupportsItem({"", "5.2", "14.0", ""}));
    EXPECT_TRUE(updater.hostSupportsItem({"", "5.2", "13.5", ""}));
    EXPECT_TRUE(updater.hostSupportsItem({"", "5.2", "13.6.0", ""}));
    EXPECT_TRUE(updater.hostSupportsItem({"", "5.2", "", ""}));

    // With system 13.6.0, "b" drops out because it needs 14.0, although it has the highest
    // version. Of the rest, "c" at 5.3b1 loses to the finished 5.3 of "d", whose minimum of 13.6
    // is met. The best item stands neither first nor last, so taking it by position would fail.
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
    // The second item has no version and is dropped without failing the feed, which leaves two of
    // three. The blanks around " 5.1 " are trimmed, and a missing minimum becomes an empty string.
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

    // Two ways to fail: XML that breaks off, and well-formed XML whose root is not a feed. Both
    // give no list at all, unlike a feed that merely has no usable items.
    EXPECT_FALSE(UpdateFeedItem::parseFeed("<rss><channel><item>", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(UpdateFeedItem::parseFeed("<html><body/></html>", &error));
}

// Holds an updater on the test's own settings, plus the helpers that write a feed and wait for a
// check to end.
class UpdaterFeedTest : public SupportTestFixture {
protected:
    void SetUp() override {
        SupportTestFixture::SetUp();
        // The interval is in seconds: 604800 is 7 days of 86400.
        defaults->registerDefaults({{SoftwareUpdater::checkIntervalKey, PropertyList(604800.0)}});
        softwareUpdater = std::make_unique<SoftwareUpdater>(defaults.get());
        softwareUpdater->awakeFromNib();
        // A fixed version, so that the feeds below are newer or older by their own numbers and not
        // by what the build happens to be.
        softwareUpdater->updater()->currentVersion = "5.0.0";
    }
    void TearDown() override {
        // It observes the settings: it goes before them.
        softwareUpdater.reset();
        SupportTestFixture::TearDown();
    }

    // Writes the items as a feed file and points this fixture's updater at it. The address is set
    // on that updater alone, so a test that makes another one has to pass it on.
    void writeFeed(const std::string& items) {
        const auto path = folder / "feed.xml";
        std::ofstream(path) << "<rss version=\"2.0\"><channel>" << items << "</channel></rss>";
        softwareUpdater->updater()->feedUrl =
            QUrl::fromLocalFile(QString::fromStdString(path.string())).toString().toStdString();
    }

    Updater::Outcome checkAndWait(bool inBackground = false) {
        // A background check is asked of the updater directly, while a user's request goes through
        // the selector, which also tests that the command is answered.
        return waitForCheck([&] {
            if (inBackground)
                softwareUpdater->updater()->checkForUpdatesInBackground();
            else
                EXPECT_TRUE(softwareUpdater->tryToPerform(Selector("checkForUpdates:"), nullptr));
        });
    }

    // Runs `start` and waits (10 s at most) for the check it starts to end.
    Updater::Outcome waitForCheck(const std::function<void()>& start, SoftwareUpdater* which = nullptr) {
        Updater& updater = *(which ? which : softwareUpdater.get())->updater();
        std::optional<Updater::Outcome> outcome;
        QEventLoop loop;
        // Set before start(), since a check may end while it is being started. In that case quit()
        // has no loop to stop, and the isChecking() test below keeps exec() from waiting for the
        // 10 seconds to pass.
        updater.onCheckFinished = [&](Updater::Outcome result, const auto&) {
            outcome = result;
            loop.quit();
        };
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        start();
        if (updater.isChecking())
            loop.exec();
        // The callback refers to locals of this method. It is taken off before they go, because
        // after a timeout the check may still end later.
        updater.onCheckFinished = nullptr;
        EXPECT_TRUE(outcome) << "the check did not finish";
        return outcome.value_or(Updater::Outcome::Failed);
    }

    std::unique_ptr<SoftwareUpdater> softwareUpdater;
};

TEST_F(UpdaterFeedTest, AnnouncesTheNewerReleaseAndOpensItsPage) {
    // The highest version, 5.3, needs a system this one is not, so 5.2 has to win over it and over
    // 5.1, which comes first in the feed.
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

    // A failed check is told apart from "up to date" by its outcome and its message, and neither
    // of them opens a page.
    softwareUpdater->updater()->feedUrl = "file://" + (folder / "missing.xml").string();
    answer("OK");
    EXPECT_EQ(checkAndWait(), Updater::Outcome::Failed);
    EXPECT_EQ(alerts.back().messageText, "Could not check for updates.");
    EXPECT_TRUE(openedUrls.empty());
}

TEST_F(UpdaterFeedTest, PagesThatAreNotWebPagesAreNeverOpened) {
    // The release is still announced as found, but its link is a file address. The alert therefore
    // offers just "OK", with no button to open it.
    writeFeed("<item><version>6.0</version><link>file:///usr/bin/xterm</link></item>");
    answer("OK");
    EXPECT_EQ(checkAndWait(), Updater::Outcome::UpdateFound);
    EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"OK"}));
    EXPECT_TRUE(openedUrls.empty());
}

TEST_F(UpdaterFeedTest, ChecksOfItsOwnAnnounceWithoutBlockingAndAreQuietOtherwise) {
    std::vector<Alert> shown;
    // Replaces the dialog with a recorder that answers 0 at once, the index of "Open Page" in the
    // alert's buttons.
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
    // Still the one announcement from the first check: the two that followed, up to date and
    // failed, showed nothing. The empty alerts list proves that the blocking kind was not used
    // either.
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
    // The dialog is not handed back to the caller, so it is looked for among the visible top-level
    // windows.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate && candidate->isVisible())
            box = candidate;
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isModal());
    ASSERT_EQ(box->buttons().size(), 2);
    // The button is found by its text because a message box may arrange its buttons in its own
    // order. The answer must be the place in alert.buttons, where "Not Now" is 1.
    for (QAbstractButton* button : box->buttons())
        if (button->text() == "Not Now")
            button->click();
    EXPECT_EQ(answers, (std::vector<int>{1}));
}

TEST_F(UpdaterFeedTest, CheckIntervalFollowsTheSetting) {
    EXPECT_EQ(softwareUpdater->updater()->updateCheckInterval(), 604800.0);
    // The updater picks up a changed setting while it lives, without being built anew.
    defaults->setReal(SoftwareUpdater::checkIntervalKey, 86400.0);
    EXPECT_EQ(softwareUpdater->updater()->updateCheckInterval(), 86400.0);
    defaults->setReal(SoftwareUpdater::checkIntervalKey, 172800.0);
    EXPECT_EQ(softwareUpdater->updater()->updateCheckInterval(), 172800.0);
    // Never more often than hourly.
    defaults->setReal(SoftwareUpdater::checkIntervalKey, 0.5);
    EXPECT_EQ(softwareUpdater->updater()->updateCheckInterval(), Updater::minimumCheckInterval);
}

TEST_F(UpdaterFeedTest, AUserRequestDuringACheckOfItsOwnIsAnsweredWhenThatCheckEnds) {
    writeFeed("<item><version>5.0.0</version><link>https://ostrel.app/5.0</link></item>");
    answer("OK");
    // The request arrives while the quiet check is under way. It starts no second check but makes
    // the running one report its result, hence one alert and one outcome.
    EXPECT_EQ(waitForCheck([&] {
                  softwareUpdater->updater()->checkForUpdatesInBackground();
                  ASSERT_TRUE(softwareUpdater->updater()->isChecking());
                  EXPECT_TRUE(softwareUpdater->tryToPerform(Selector("checkForUpdates:"), nullptr));
              }),
              Updater::Outcome::UpToDate);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].messageText, "Ostrel 5 is up to date.");

    // The next check of its own is quiet again.
    EXPECT_EQ(checkAndWait(true), Updater::Outcome::UpToDate);
    EXPECT_EQ(alerts.size(), 1u);
}

// Serves an endless feed over HTTP, in 64 KB pieces every 20 ms, optionally
// announcing a length; counts what it sent until the reader hung up.
class EndlessFeedServer {
public:
    explicit EndlessFeedServer(long long announcedLength) {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this, announcedLength] {
            QPointer<QTcpSocket> socket = m_server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, announcedLength] {
                // A request can arrive in several pieces, so they are gathered until the blank
                // line that ends its headers. `m_answered` then keeps later data from setting off
                // a second answer and a second pump.
                m_request += socket->readAll();
                if (m_answered || !m_request.contains("\r\n\r\n"))
                    return;
                m_answered = true;
                QByteArray header = "HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\n";
                // Without a length the reader can find out the size only by counting what arrives;
                // with one it can refuse from the header. The test uses 0 for the first way and 50
                // MB for the second.
                if (announcedLength > 0)
                    header += "Content-Length: " + QByteArray::number(announcedLength) + "\r\n";
                socket->write(header + "Connection: close\r\n\r\n<rss version=\"2.0\"><channel>");
                // The timer is a child of the socket, so it stops and goes away with it.
                auto* pump = new QTimer(socket);
                QObject::connect(pump, &QTimer::timeout, socket, [this, socket] {
                    // Blanks inside an open channel are valid XML, so it is the size that has to
                    // end the download and not a parse error.
                    const QByteArray piece(64 * 1024, ' ');
                    // write() tells how many bytes the socket took into its buffer, so the count
                    // can run ahead of what the reader has received.
                    m_sent += socket->write(piece);
                });
                pump->start(20);
            });
        });
    }

    std::string url() const {
        return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + "/feed.xml";
    }
    long long sent() const { return m_sent; }

private:
    QTcpServer m_server;
    QByteArray m_request;
    bool m_answered = false;
    long long m_sent = 0;
};

TEST_F(UpdaterFeedTest, AnOversizedFeedIsStoppedWhileItDownloads) {
    for (long long announced : {0LL, 50LL * 1024 * 1024}) {
        SCOPED_TRACE(announced);
        EndlessFeedServer server(announced);
        softwareUpdater->updater()->feedUrl = server.url();
        answer("OK");
        // The server does not end the feed by itself, so without a cap this would run into the
        // time limit of waitForCheck.
        EXPECT_EQ(checkAndWait(), Updater::Outcome::Failed);
        ASSERT_FALSE(alerts.empty());
        EXPECT_EQ(alerts.back().messageText, "Could not check for updates.");
        EXPECT_EQ(alerts.back().informativeText, "the update feed is too large");
        // Stopped near the cap, not after reading on.
        EXPECT_LT(server.sent(), 4 * Updater::maximumFeedSize);
    }
}

// The automatic checks, on a clock and timers that move only when told.
class UpdaterScheduleTest : public UpdaterFeedTest {
protected:
    // Stands for a start of the program: a new updater on the same settings, but with the clock
    // and timers of the test. The feed address is copied over because writeFeed sets it on the
    // fixture's own updater.
    std::unique_ptr<SoftwareUpdater> start() {
        auto updater = std::make_unique<SoftwareUpdater>(defaults.get(), &clock, &timers);
        updater->awakeFromNib();
        updater->updater()->feedUrl = softwareUpdater->updater()->feedUrl;
        return updater;
    }
    // A minute passes on the clock and the timers; answers whether a check began.
    bool aMinutePasses(SoftwareUpdater& updater) {
        // The clock moves before the timers, so that a check set off by a timer already sees the
        // new time. The other way round, the times it stores would be a minute early.
        clock.advance(60);
        timers.advance(60);
        return updater.updater()->isChecking();
    }
    double storedLastCheck() const {
        // Opens the settings file anew, so the result is what was saved and not what an updater
        // holds in memory; -1 means that no time is stored.
        return Defaults((folder / "defaults.plist").string()).object(Updater::lastCheckTimeKey).dateValue(-1);
    }

    // Fixture members, so they outlive the updaters the tests hold as locals, which work with
    // pointers to them.
    ManualClock clock{800000000};
    ManualTimerScheduler timers;
};

TEST_F(UpdaterScheduleTest, ChecksComeOneIntervalAfterTheLastCompletedOneAcrossRestarts) {
    writeFeed("<item><version>5.0.0</version><link>https://ostrel.app/5.0</link></item>");
    defaults->setReal(SoftwareUpdater::checkIntervalKey, 7200.0);
    // With no last check stored, the first start takes its own time as the beginning of the
    // interval, so no check runs at once. The interval of 7200 seconds makes 120 steps of a
    // minute.
    defaults->removeObject(Updater::lastCheckTimeKey);
    const double firstStart = clock.now();
    auto updater = start();
    EXPECT_EQ(updater->updater()->lastCheckTime(), firstStart);

    // Restarted every half hour: the schedule still counts from the first start.
    for (int restart = 0; restart < 3; ++restart) {
        for (int minute = 0; minute < 30; ++minute)
            ASSERT_FALSE(aMinutePasses(*updater)) << restart << " " << minute;
        updater.reset();
        updater = start();
        EXPECT_EQ(updater->updater()->lastCheckTime(), firstStart);
    }
    // 90 minutes have passed; at 120 the check of its own runs, quietly.
    for (int minute = 0; minute < 29; ++minute)
        ASSERT_FALSE(aMinutePasses(*updater)) << minute;
    EXPECT_EQ(waitForCheck([&] { EXPECT_TRUE(aMinutePasses(*updater)); }, updater.get()),
              Updater::Outcome::UpToDate);
    EXPECT_TRUE(alerts.empty());
    // The stored time is that of the check that completed, exactly one interval after the first
    // start.
    EXPECT_EQ(updater->updater()->lastCheckTime(), firstStart + 7200);
    EXPECT_EQ(storedLastCheck(), firstStart + 7200) << "saved when the check completed";

    // The next one is an interval later, also after a restart.
    updater = start();
    for (int minute = 0; minute < 119; ++minute)
        ASSERT_FALSE(aMinutePasses(*updater)) << minute;
    EXPECT_EQ(waitForCheck([&] { EXPECT_TRUE(aMinutePasses(*updater)); }, updater.get()),
              Updater::Outcome::UpToDate);
}

TEST_F(UpdaterScheduleTest, AFailedCheckIsTriedAgainAfterAnHourAndLeavesTheLastCheckTime) {
    softwareUpdater->updater()->feedUrl = "file://" + (folder / "missing.xml").string();
    defaults->setReal(SoftwareUpdater::checkIntervalKey, 86400.0);
    // The last check is put exactly one interval back, so a check is due at the start and begins
    // within the first minute.
    defaults->setObject(Updater::lastCheckTimeKey, PropertyList::date(clock.now() - 86400));
    auto updater = start();
    EXPECT_EQ(waitForCheck([&] { EXPECT_TRUE(aMinutePasses(*updater)); }, updater.get()),
              Updater::Outcome::Failed);
    EXPECT_TRUE(alerts.empty());
    // The clock has gone on by 60 seconds since the time was stored as 86400 back, so the
    // unchanged value now lies 86460 back. A failure that had moved it would show here.
    EXPECT_EQ(storedLastCheck(), clock.now() - 86460);
    // After 59 quiet minutes the 60th tries again: the wait after a failure is an hour, not the
    // interval of a day.
    for (int minute = 0; minute < 59; ++minute)
        ASSERT_FALSE(aMinutePasses(*updater)) << minute;
    writeFeed("<item><version>5.0.0</version></item>");
    // writeFeed has changed just the fixture's own updater, so the address is passed on to the one
    // under test.
    updater->updater()->feedUrl = softwareUpdater->updater()->feedUrl;
    EXPECT_EQ(waitForCheck([&] { EXPECT_TRUE(aMinutePasses(*updater)); }, updater.get()),
              Updater::Outcome::UpToDate);
    // Now that a check has succeeded, the last check time moves to the present.
    EXPECT_EQ(storedLastCheck(), clock.now());
}

} // namespace
