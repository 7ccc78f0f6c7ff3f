/*
 * Checks how the collections of stretches and tips choose their next entry. A choice is drawn from
 * the active entries, drawn again if it was used too recently, and added to a history that can be
 * stepped through in both directions. Exclusions are stored in the settings by entry name, so the
 * collections share them. The tests replace the random source either with a seeded generator or
 * with a script that names the entry each draw should hit.
 */
#include "app/StretchCollectionManager.h"
#include "app/TipCollectionManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/Defaults.h"
#include "platform/core/PropertyListSerialization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace fs = std::filesystem;

namespace {

// A resources folder with both index files and two tip pages, and a settings
// file of its own.
class CollectionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // With both the process id and the test name in the path, no test meets files of another,
        // even when they run side by side.
        root = fs::temp_directory_path() / ("ostrel-collections-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "resources" / "tips");
        bundle = std::make_unique<Bundle>((root / "resources").string());
        defaults = std::make_unique<Defaults>((root / "defaults.plist").string());
        // A registered value is a fallback and is not stored, so each test starts with an empty
        // set of exclusions.
        defaults->registerDefaults({{"StretchWebPageCollectionDisabledKeysDictionaryKey",
                                     PropertyList(PropertyList::Dictionary{})}});
        writeIndex("TipCollectionManager", {"posture", "breathing"});
        std::ofstream(root / "resources" / "tips" / "posture.html") << "<p>Sit up.</p>";
        std::ofstream(root / "resources" / "tips" / "breathing.html") << "<p>Breathe.</p>";
    }

    void TearDown() override { fs::remove_all(root); }

    void writeIndex(const std::string& name, const std::vector<std::string>& entries) {
        PropertyList::Array array;
        for (const auto& entry : entries)
            array.push_back(PropertyList(entry));
        std::string error;
        // A failed assertion returns from this helper only; the calling test goes on and fails
        // again where the index is read.
        ASSERT_TRUE(PropertyListSerialization::writeXml(
            PropertyList(array), (root / "resources" / (name + ".plist")).string(), &error))
            << error;
    }

    // Writes the index first, since the constructor reads it, and replaces one written earlier in
    // the same test. Entries are numbered from 0, so an index and its name agree.
    std::unique_ptr<StretchCollectionManager> stretches(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back("Stretch" + std::to_string(i));
        writeIndex("StretchCollectionManager", names);
        return std::make_unique<StretchCollectionManager>(defaults.get(), bundle.get());
    }

    // Makes the draws land on the given entries (of a collection of `count`).
    static std::function<int()> drawing(std::vector<int> entries, int count) {
        // std::function may copy the lambda. The shared pointers make all copies advance the same
        // position in the script.
        auto queue = std::make_shared<std::vector<int>>(std::move(entries));
        auto next = std::make_shared<size_t>(0);
        return [queue, next, count] {
            if (*next >= queue->size())
                ADD_FAILURE() << "more draws than scripted";
            // Past the end the last entry is repeated instead of reading outside the vector; the
            // failure has been recorded by then.
            int entry = (*queue)[std::min(*next, queue->size() - 1)];
            ++*next;
            // The middle of the entry's share of the generator's range.
            return int((entry + 0.5) / count * 2147483648.0);
        };
    }

    fs::path root;
    std::unique_ptr<Bundle> bundle;
    std::unique_ptr<Defaults> defaults;
};

TEST_F(CollectionFixture, FortyActiveStretchesNeverRepeatAnyOfTheLastSeven) {
    auto collection = stretches(40);
    std::mt19937 generator(20240611);
    // The mask keeps 31 bits, so the number is never negative and stays below 2147483648, the
    // range the scripted draws use too. The fixed seed repeats the same choices on each run.
    collection->random = [&] { return int(generator() & 0x7fffffff); };
    std::vector<int32_t> chosen;
    for (int i = 0; i < 20; ++i)
        chosen.push_back(*collection->nextIndex());
    for (size_t i = 0; i < chosen.size(); ++i) {
        // The second condition keeps the first choices from looking back past the start.
        for (size_t back = 1; back <= 7 && back <= i; ++back)
            EXPECT_NE(chosen[i], chosen[i - back]) << "choice " << i;
    }
}

TEST_F(CollectionFixture, FiveActiveStretchesCompareWithTheOldestFourOfTheLastSeven) {
    auto collection = stretches(5);
    // Repeats among the draws are refused; the scripted values after each
    // refusal are what the window lets through.
    collection->random = drawing({0, 0, 1, 1, 2, 3, 0, 4, // first five: 0 1 2 3 4
                                  4, 4, 4,                // 6th-8th: window still 0..3
                                  4, 1, 0},               // 9th: window 1..4 refuses 4, 1; takes 0
                                 5);
    std::vector<int32_t> chosen;
    for (int i = 0; i < 9; ++i)
        chosen.push_back(*collection->nextIndex());
    // Fourteen draws give nine choices. Before the ninth, the last seven are 1 2 3 4 4 4 4 and the
    // oldest four of them 1 2 3 4, which leaves 0 alone. Comparing with four entries at most
    // leaves at least one of five free, so the drawing can end.
    EXPECT_EQ(chosen, (std::vector<int32_t>{0, 1, 2, 3, 4, 4, 4, 4, 0}));
}

TEST_F(CollectionFixture, SteppingBackAndForwardReplaysTheHistory) {
    auto collection = stretches(10);
    EXPECT_EQ(collection->previousIndex(), std::nullopt) << "nothing chosen yet";
    // Only three draws are scripted, so a fourth one during the replay below would fail the test.
    collection->random = drawing({3, 7, 5}, 10);
    EXPECT_EQ(collection->nextIndex(), 3);
    EXPECT_EQ(collection->nextIndex(), 7);
    EXPECT_EQ(collection->nextIndex(), 5);
    EXPECT_EQ(collection->previousIndex(), 7);
    EXPECT_EQ(collection->previousIndex(), 3);
    // At the first entry a further step back stays there instead of answering nothing.
    EXPECT_EQ(collection->previousIndex(), 3);
    EXPECT_EQ(collection->nextIndex(), 7) << "replayed without a draw";
    EXPECT_EQ(collection->nextIndex(), 5);
    EXPECT_EQ(collection->history().size(), 3u);
}

TEST_F(CollectionFixture, ExcludingEveryStretchReactivatesTheFirstTenBeforeDrawing) {
    auto collection = stretches(12);
    for (int32_t i = 0; i < 12; ++i)
        collection->setIndexActive(i, false);
    // The first call answers the count it found, 0, and reactivates entries as it does so; the
    // second call sees the result. The order of these two checks matters.
    EXPECT_EQ(collection->activeCount(), 0);
    EXPECT_EQ(collection->activeCount(), 10);
    EXPECT_FALSE(collection->isIndexActive(10));
    EXPECT_FALSE(collection->isIndexActive(11));

    // Excluded once more, so that this time nextIndex is the call that finds nothing active.
    for (int32_t i = 0; i < 12; ++i)
        collection->setIndexActive(i, false);
    std::mt19937 generator(7);
    collection->random = [&] { return int(generator() & 0x7fffffff); };
    auto chosen = collection->nextIndex();
    ASSERT_TRUE(chosen.has_value()) << "the draw must end";
    EXPECT_LT(*chosen, 10);
}

// Unlike a collection whose entries are all excluded, an empty one has nothing to reactivate, so
// the count stays 0.
TEST_F(CollectionFixture, AnEmptyIndexAnswersNoItem) {
    auto collection = stretches(0);
    EXPECT_EQ(collection->nextIndex(), std::nullopt);
    EXPECT_EQ(collection->nextItem(), std::nullopt);
    EXPECT_EQ(collection->previousItem(), std::nullopt);
    EXPECT_EQ(collection->activeCount(), 0);
}

TEST_F(CollectionFixture, ItemsNameTheStretchImageAndTheTipPage) {
    writeIndex("StretchCollectionManager", {"Neck"});
    StretchCollectionManager stretch(defaults.get(), bundle.get());
    EXPECT_EQ(stretch.nextItem(), "homeNeck");

    TipCollectionManager tips(defaults.get(), bundle.get());
    // Draw 0 of two entries hits "posture", the first in the index that SetUp wrote.
    tips.random = drawing({0}, 2);
    EXPECT_EQ(tips.nextItem(), "file://" + (root / "resources" / "tips" / "posture.html").string());
}

TEST_F(CollectionFixture, ExclusionsAreSharedByNameAndPersisted) {
    writeIndex("StretchCollectionManager", {"posture", "Neck"});
    StretchCollectionManager browser(defaults.get(), bundle.get());
    TipCollectionManager tips(defaults.get(), bundle.get());
    browser.setIndexActive(0, false);
    EXPECT_FALSE(tips.isIndexActive(0)) << "the tip 'posture' shares the stretch's name";
    EXPECT_TRUE(tips.isIndexActive(1));

    // A second object reading the same file finds the exclusion, so it was on disk without a
    // separate save.
    Defaults reread((root / "defaults.plist").string());
    auto stored = reread.object("StretchWebPageCollectionDisabledKeysDictionaryKey");
    EXPECT_TRUE(stored["posture"].boolValue());
    browser.setIndexActive(0, true);
    // Both managers were built before the changes, so the answer follows the stored settings and
    // not a copy made at construction.
    EXPECT_TRUE(tips.isIndexActive(0));
}

TEST_F(CollectionFixture, BaseClassUsesItsOwnKeyAndHasNoItems) {
    WebPageCollectionManager base(defaults.get());
    EXPECT_EQ(base.getDefaultsKey(), "webPageCollectionDisabledKeysDictionaryKey");
    // The statement runs in a child process, which is the one that ends; the text is matched
    // against its error output.
    EXPECT_DEATH(base.nextItem(), "unimplemented nextItem method in current web page collection manager");
    EXPECT_DEATH(base.previousItem(), "unimplemented previousItem method");
}

TEST_F(CollectionFixture, AMissingIndexStopsTheProgram) {
    // SetUp writes only the tip index, so the stretch index is already missing; the tip index has
    // to be removed below.
    EXPECT_DEATH(StretchCollectionManager(defaults.get(), bundle.get()),
                 "could not read in the stretch collection manager index");
    fs::remove(root / "resources" / "TipCollectionManager.plist");
    EXPECT_DEATH(TipCollectionManager(defaults.get(), bundle.get()),
                 "could not read in the tip collection manager index");
}

} // namespace
