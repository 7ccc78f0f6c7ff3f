/*
 * Pins down what an observer list does when its observers change it in the middle of a
 * notification, how ids relate to the list that gave them out, and that an empty observer is
 * harmless. The lambdas record their calls in captured locals, and each test compares that record
 * with the calls it expects.
 */
#include "platform/core/ObserverList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A notification calls the observers present when it begins and still
// present when their turn comes, whatever the observers change meanwhile.
TEST(ObserverList, ANotificationReachesThoseStillPresentFromWhenItBegan) {
    ObserverList<int> list;
    std::vector<std::string> calls;
    ObserverId second = 0;
    ObserverId added = 0;
    // The lambda captures the id by reference, so it reads the value stored after add has
    // returned, not the one at capture time.
    ObserverId first = list.add([&](int n) {
        calls.push_back("first " + std::to_string(n));
        // Removes itself and the next one, and adds one at the end.
        list.remove(first);
        list.remove(second);
        if (!added)
            added = list.add([&](int m) { calls.push_back("added " + std::to_string(m)); });
    });
    second = list.add([&](int n) { calls.push_back("second " + std::to_string(n)); });
    list.add([&](int n) { calls.push_back("third " + std::to_string(n)); });

    list.notify(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third 1"}));
    calls.clear();
    list.notify(2);
    // The observer added during round 1 waited for round 2, and the two removed ones stay silent.
    EXPECT_EQ(calls, (std::vector<std::string>{"third 2", "added 2"}));
    EXPECT_EQ(list.size(), 2u);
}

TEST(ObserverList, IdsAreUniqueAcrossListsAndRemoveOnlyTheirOwn) {
    ObserverList<> one;
    ObserverList<> other;
    int calls = 0;
    const ObserverId a = one.add([&] { ++calls; });
    const ObserverId b = other.add([&] { ++calls; });
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    // Because ids differ between lists, a foreign id finds nothing instead of hitting an unrelated
    // observer.
    EXPECT_FALSE(one.remove(b)) << "an id of another list removed nothing here";
    EXPECT_FALSE(one.remove(0));
    one.notify();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(one.remove(a));
    EXPECT_FALSE(one.remove(a));
    EXPECT_TRUE(one.empty());
    one.notify();
    EXPECT_EQ(calls, 1);
}

TEST(ObserverList, AnEmptyObserverIsSkipped) {
    ObserverList<const std::string&> list;
    std::string heard;
    list.add(nullptr);
    list.add([&](const std::string& text) { heard = text; });
    list.notify("after the empty one");
    EXPECT_EQ(heard, "after the empty one");
}

} // namespace
