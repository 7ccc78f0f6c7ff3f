/*
 * Changes a defaults file from outside and through Defaults itself, and checks which observers are
 * called and how often. An outside save has to pass from the file to the watcher, into the
 * defaults and on to an observer, which appends the value it reads to seen. The tests turn the
 * event loop while they wait, since the changes are delivered from there. The watcher is declared
 * after the defaults it refers to, so it is destroyed first.
 */
#include "platform/qt/DefaultsFileWatcher.h"
#include "platform/core/Defaults.h"
#include "platform/core/PropertyListSerialization.h"
#include "support/EventLoopWait.h"
#include "support/MainLoopPoll.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Goes around Defaults, so the change looks like one made by another process.
void writeOutside(const std::string& path, PropertyList::Dictionary values) {
    std::string error;
    ASSERT_TRUE(PropertyListSerialization::writeXml(PropertyList(std::move(values)), path, &error)) << error;
}

TEST(DefaultsFileWatcher, OutsideChangesAreReloadedAndNotifiedEveryTime) {
    QTemporaryDir folder;
    // The test itself creates only the temporary folder, neither the ostrel folder nor the file in
    // it.
    std::string path = folder.path().toStdString() + "/ostrel/defaults.plist";
    Defaults defaults(path);
    // The registered 20 must not turn up in seen: observing a key does not report its present
    // value.
    defaults.registerDefaults({{"breakLength", PropertyList(20)}});
    DefaultsFileWatcher watcher(defaults);
    std::vector<int64_t> seen;
    defaults.observe("breakLength", [&] { seen.push_back(defaults.integer("breakLength")); });
    int untouchedNotifications = 0;
    defaults.observe("untouched", [&] { ++untouchedNotifications; });

    // Each outside save replaces the file by a rename; the watcher must follow.
    for (int64_t length : {30, 40, 50}) {
        // The first save takes untouched from absent to 1, which is a change; the next two write 1
        // again, so its count stays at 1.
        writeOutside(path, {{"breakLength", PropertyList(length)}, {"untouched", PropertyList(1)}});
        // Waits for each value before the next save; saves in quick succession could be read as
        // one and leave a value out of seen.
        ASSERT_TRUE(runEventLoopUntil([&] { return !seen.empty() && seen.back() == length; })) << length;
    }
    EXPECT_EQ(seen, (std::vector<int64_t>{30, 40, 50}));
    EXPECT_EQ(untouchedNotifications, 1) << "only keys whose value changed are notified";
}

TEST(DefaultsFileWatcher, ChangesAreWaitedForOffTheMainLoop) {
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/ostrel/defaults.plist";
    Defaults defaults(path);
    // Taken before the watcher exists, so any descriptor it added to the main loop would show as a
    // difference.
    const std::vector<int> before = descriptorsTheEventLoopPolls();
    ASSERT_FALSE(before.empty());
    DefaultsFileWatcher watcher(defaults);
    EXPECT_EQ(descriptorsTheEventLoopPolls(), before) << "the main loop's wake-ups do not look for changes";

    // Watched all the same: a file put in by a rename, then one written in place.
    std::vector<int64_t> seen;
    defaults.observe("breakLength", [&] { seen.push_back(defaults.integer("breakLength")); });
    writeOutside(path, {{"breakLength", PropertyList(int64_t(7))}});
    ASSERT_TRUE(runEventLoopUntil([&] { return seen == std::vector<int64_t>{7}; }));
    {
        // The block closes the file at its end, which flushes the new content before the wait
        // begins.
        QFile inPlace(QString::fromStdString(path));
        ASSERT_TRUE(inPlace.open(QIODevice::ReadWrite | QIODevice::Truncate));
        std::string text;
        PropertyList::Dictionary values{{"breakLength", PropertyList(int64_t(8))}};
        // The serializer replaces its target by a rename, so it writes to a side file, whose bytes
        // are then copied into the existing file to get a change in place.
        ASSERT_TRUE(PropertyListSerialization::writeXml(PropertyList(values), path + ".other", &text));
        QFile other(QString::fromStdString(path + ".other"));
        ASSERT_TRUE(other.open(QIODevice::ReadOnly));
        inPlace.write(other.readAll());
    }
    // The whole list is compared: a value read while the file was still empty would add an entry,
    // and the wait would fail.
    ASSERT_TRUE(runEventLoopUntil([&] { return seen == std::vector<int64_t>{7, 8}; }));
}

TEST(DefaultsFileWatcher, OwnWritesAreSavedOnceFromTheMainQueue) {
    QTemporaryDir folder;
    std::string path = folder.path().toStdString() + "/ostrel/defaults.plist";
    Defaults defaults(path);
    DefaultsFileWatcher watcher(defaults);
    int notifications = 0;
    defaults.observe("a", [&] { ++notifications; });
    // Each write notifies at once, which makes two notifications, but both wait for a single save
    // that holds the last value, 2.
    defaults.setInteger("a", 1);
    defaults.setInteger("a", 2);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path))) << "the save waits for the event loop";
    ASSERT_TRUE(runEventLoopUntil([&] { return QFile::exists(QString::fromStdString(path)); }));
    // Gives the watcher time to see the save that has just been made; a notification from reading
    // it back would raise the count above 2.
    runEventLoopFor(std::chrono::milliseconds(200));
    EXPECT_EQ(notifications, 2) << "reading back our own save notifies nobody";
    EXPECT_EQ((*PropertyListSerialization::readXml(path))["a"].integerValue(), 2);
}

} // namespace
