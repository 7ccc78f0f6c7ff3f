/*
 * Checks which launch actions run over a series of program launches and days. Every launch builds
 * a new LaunchManager, so the launch counter, first launch time and last executed day carry over
 * only through the shared storage. The test date provider sets the time of each launch, and the
 * actions record their names in list order.
 */
#include "foundation/LaunchManager.h"
#include "foundation/TestDateProvider.h"
#include "foundation/TestDefaultsStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <string>
#include <vector>

namespace {

constexpr double kDay = 24 * 60 * 60;

class LaunchTriggers : public testing::Test {
protected:
    TestDefaultsStorage storage;
    TestDateProvider date;
    std::vector<std::string> ran;

    // One launch of the program: a fresh manager over the same store, at `time`.
    void launchAt(double time) {
        date.setTestCurrentTimeIntervalFromReferenceDate(time);
        LaunchManager manager("app.", list(), storage, date);
        manager.doIt();
    }

    std::vector<LaunchListItem> list() {
        // Each action holds its own copy of the name, since the parameter is gone once record
        // returns.
        auto record = [this](std::string name) { return [this, name] { ran.push_back(name); }; };
        return {
            {LaunchTrigger::firstLaunch(), record("first")},
            {LaunchTrigger::afterLaunches(0), record("launches0")},
            {LaunchTrigger::afterLaunches(2), record("launches2")},
            {LaunchTrigger::afterDays(0), record("day0")},
            {LaunchTrigger::afterDays(3), record("day3")},
            {LaunchTrigger::untilDefaultsKeyIsSet("welcomed"), record("welcome")},
            {LaunchTrigger::everyTime(), record("every")},
            {LaunchTrigger::everyTime(), record("every again")},
        };
    }
};

using Ran = std::vector<std::string>;

// Days are counted in full 24-hour spans from the first launch, so start + 3600 is still day 0 and
// start + kDay + 10 is day 1. afterLaunches(2) runs when two launches came before. After day 3 its
// action does not return, neither 45 seconds later nor on day 9.
TEST_F(LaunchTriggers, SequenceOverSeveralLaunchesAndDays) {
    const double start = 800000000;
    struct Launch {
        double time;
        Ran expected;
    } launches[] = {
        {start, {"first", "launches0", "day0", "welcome", "every", "every again"}},
        {start + 3600, {"every", "every again"}},                   // the same day: day0 is not run again
        {start + kDay + 10, {"launches2", "every", "every again"}}, // the third launch
        {start + 3 * kDay + 5, {"day3", "every", "every again"}},
        {start + 3 * kDay + 50, {"every", "every again"}},
        {start + 9 * kDay, {"every", "every again"}},
    };
    int n = 0;
    for (const auto& launch : launches) {
        ran.clear();
        launchAt(launch.time);
        EXPECT_EQ(ran, launch.expected) << "launch " << n++;
    }
    EXPECT_EQ(storage.getInteger("app.LaunchCounter"), 6);
    EXPECT_EQ(storage.getInteger("app.LastExecutedLaunchDay"), 9);
    EXPECT_EQ(storage.getTimeInterval("app.FirstLaunch"), start);
    EXPECT_TRUE(storage.getBoolean("welcomed"));
}

// The same manager changes its answer after doIt(). The first launch is then stored as 1000, so at
// 1500 the interval is 500.
TEST_F(LaunchTriggers, IsFirstLaunchUntilTheFirstDoIt) {
    date.setTestCurrentTimeIntervalFromReferenceDate(1000);
    LaunchManager manager("x", {}, storage, date);
    EXPECT_TRUE(manager.isFirstLaunch());
    EXPECT_EQ(manager.timeIntervalSinceFirstLaunch(), 0);
    manager.doIt();
    EXPECT_FALSE(manager.isFirstLaunch());
    date.setTestCurrentTimeIntervalFromReferenceDate(1500);
    EXPECT_EQ(manager.timeIntervalSinceFirstLaunch(), 500);
}

// What counts is whether the key has a value, not which: even a registered false keeps the welcome
// action from running.
TEST_F(LaunchTriggers, KeyWithARegisteredValueCountsAsDefined) {
    storage.registerDefault(false, "welcomed");
    launchAt(0);
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "welcome"), 0);
}

// Counting one launch more would overflow the integer, so the manager stops instead of wrapping
// around.
TEST_F(LaunchTriggers, DeathOnCountersAtTheLargestInteger) {
    storage.store(std::numeric_limits<int64_t>::max(), "app.LaunchCounter");
    EXPECT_DEATH(launchAt(0), "Fatal error: LaunchManager -> the launch counter is at the largest integer");

    TestDefaultsStorage other;
    LaunchManager manager("y", {{LaunchTrigger::afterDays(std::numeric_limits<int64_t>::max()), [] {}}},
                          other, date);
    EXPECT_DEATH(manager.doIt(), "Fatal error: LaunchManager -> afterDays at the largest integer");

    TestDefaultsStorage third;
    // A first launch at minus infinity makes the elapsed time infinite, which no integer day can
    // hold. The counter of 1 marks this as a later launch, so the stored time is used. The prefix
    // is joined to the key without a separator.
    third.store(-INFINITY, "zFirstLaunch");
    third.store(int64_t(1), "zLaunchCounter");
    LaunchManager broken("z", {}, third, date);
    EXPECT_DEATH(broken.doIt(),
                 "Fatal error: LaunchManager -> the day count since the first launch is out of range");
}

} // namespace
