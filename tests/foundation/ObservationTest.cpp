/*
 * Checks how observation of settings starts and ends, with two small checks of debug flags and
 * clocks at the end. A bag runs its closures when it is destroyed, and a responder keeps its
 * observation in such a bag, so losing the bag, by replacement or with the responder, stops the
 * reactions. The fixture gives each test its own settings store and a shared log of reactions, so
 * the tests compare the log before and after a change. Standard output is captured around each
 * disposal whose printed line is compared.
 */
#include "foundation/DateProvider.h"
#include "foundation/DebuggingOptions.h"
#include "foundation/EndOfLifeBag.h"
#include "foundation/KVOResponder.h"
#include "foundation/TestDateProvider.h"

#include "platform/core/Defaults.h"
#include "support/TemporaryXdgDirs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The inner scope is what triggers the release: nothing has run at its closing brace, and A, B, C
// have run just after it.
TEST(EndOfLifeBag, ReleasePrintsItsLineThenRunsTheClosuresInOrder) {
    std::vector<std::string> ran;
    testing::internal::CaptureStdout();
    {
        EndOfLifeBag bag;
        EXPECT_FALSE(bag.closures().has_value());
        bag.add([&] { ran.push_back("A"); });
        bag.add([&] { ran.push_back("B"); });
        bag.add([&] { ran.push_back("C"); });
        EXPECT_TRUE(ran.empty());
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\"disposing of end of life bag\"\n");
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B", "C"}));

    // A bag that never received a closure still prints its line.
    testing::internal::CaptureStdout();
    { EndOfLifeBag empty; }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\"disposing of end of life bag\"\n");
}

class KVOResponderTest : public testing::Test {
protected:
    // Must be declared before the store, whose initializer asks it for the path; destruction then
    // runs in reverse, store first.
    TemporaryXdgDirs xdg;
    Defaults defaults{xdg.defaultsPath()};
    std::vector<std::string> reactions;
    KVOResponder::ReactingFunc record() {
        // Captures the fixture and compares addresses, so a reaction also proves which store was
        // handed over.
        return [this](Defaults* object, const std::string& keyPath) {
            reactions.push_back(keyPath + (object == &defaults ? "@defaults" : "@other"));
        };
    }
};

TEST_F(KVOResponderTest, HotReactsOnceDuringConstructionColdOnlyOnChanges) {
    KVOResponder hot("soundOn", defaults, true, record());
    EXPECT_EQ(reactions, std::vector<std::string>{"soundOn@defaults"});
    reactions.clear();
    KVOResponder cold("soundOn", defaults, record());
    EXPECT_TRUE(reactions.empty());

    // One change gives two entries, one from each responder; the write to another key adds none.
    defaults.setBool("soundOn", true);
    defaults.setBool("other", true);
    EXPECT_EQ(reactions, (std::vector<std::string>{"soundOn@defaults", "soundOn@defaults"}));
}

TEST_F(KVOResponderTest, ReplacingTheBagEndsTheObservationAndPrintsTheLine) {
    KVOResponder responder("dockless", defaults, record());
    defaults.setBool("dockless", true);
    EXPECT_EQ(reactions.size(), 1u);

    testing::internal::CaptureStdout();
    // The old bag is destroyed inside this call, so the line is printed here and the later write
    // leaves the count at 1.
    responder.setEndOfLifeBag(std::make_unique<EndOfLifeBag>());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\"disposing of end of life bag\"\n");
    EXPECT_FALSE(responder.isObserving());
    defaults.setBool("dockless", false);
    EXPECT_EQ(reactions.size(), 1u);
}

TEST_F(KVOResponderTest, DestroyingTheResponderEndsTheObservation) {
    {
        testing::internal::CaptureStdout();
        KVOResponder responder("key", defaults, record());
        // The closure joins the bag that holds the observation, so it runs when the responder goes
        // out of scope, before the write below.
        responder.endOfLifeBag().add([&] { reactions.push_back("ending step ran"); });
    }
    testing::internal::GetCapturedStdout();
    defaults.setBool("key", true);
    EXPECT_EQ(reactions, std::vector<std::string>{"ending step ran"});
}

TEST(DebuggingOptions, EveryFlagReadsAsOff) {
    const auto& shared = DebuggingOptions::sharedInstance();
    EXPECT_FALSE(shared.debuggingIsOn);
    EXPECT_TRUE(shared.optionsDictionary.empty());
    for (const char* flag : {"", "doNotGoToStatusItemMode", "anything"})
        EXPECT_FALSE(shared.isDebugFlagSet(flag)) << flag;
    // Even with debugging on and the flag stored as true, the query answers false.
    DebuggingOptions on{true, {{"flag", true}}};
    EXPECT_FALSE(on.isDebugFlagSet("flag"));
}

TEST(DateProviders, SystemTimeAdvancesAndTestTimeIsWhatWasSet) {
    DateProvider system;
    const double first = system.currentTimeIntervalFromReferenceDate();
    const double second = system.currentTimeIntervalFromReferenceDate();
    // Equality is allowed because two quick readings can fall on the same tick.
    EXPECT_LE(first, second);
    EXPECT_GT(first, 7e8); // after 2023

    TestDateProvider test;
    EXPECT_EQ(test.currentTimeIntervalFromReferenceDate(), 0);
    test.setTestCurrentTimeIntervalFromReferenceDate(86400);
    EXPECT_EQ(test.currentTimeIntervalFromReferenceDate(), 86400);
}

} // namespace
