/*
 * Pins down how a Value converts between kinds and compares, and how a ValueDictionary stores,
 * orders and announces its entries. The dictionary tests each start from a fresh dictionary and
 * reach its entries by plain string or by a DictionaryKey built beforehand. Writing and announcing
 * are separate steps: set changes an entry, and observers run on a call to notify. The callbacks
 * capture locals of their test by reference, so those locals must still be alive at the last
 * notify.
 */
#include "platform/core/Value.h"
#include "platform/core/ValueDictionary.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// One value and what its four accessors should give. The rows fill the fields by position, so a
// new or moved field means changing every row.
struct Conversion {
    Value value;
    int32_t intValue;
    bool boolValue;
    double doubleValue;
    std::string stringValue;
};

TEST(Value, ConvertsBetweenKindsLikeNumbersAndStrings) {
    // Integers are cut toward zero, so -2.9 gives -2, and clamped, so 1e12 gives the int32_t
    // maximum. Truth does not go through the integer: 0.25 is 0 as an int yet true. Strings are
    // read up to the first character that is no number, so "  -7 apples" gives -7, while "YES" is
    // true although its number is 0.
    const Conversion cases[] = {
        {Value(), 0, false, 0, ""},
        {Value(12), 12, true, 12, "12"},
        {Value(-3), -3, true, -3, "-3"},
        {Value(true), 1, true, 1, "1"},
        {Value(false), 0, false, 0, "0"},
        {Value(2.9), 2, true, 2.9, "2.9"},
        {Value(-2.9), -2, true, -2.9, "-2.9"},
        {Value(0.25), 0, true, 0.25, "0.25"},
        {Value(1e12), std::numeric_limits<int32_t>::max(), true, 1e12, "1000000000000"},
        {Value(std::numeric_limits<double>::quiet_NaN()), 0, true, std::numeric_limits<double>::quiet_NaN(),
         "nan"},
        {Value("12"), 12, true, 12, "12"},
        {Value("  -7 apples"), -7, true, -7, "  -7 apples"},
        {Value("3.75"), 3, true, 3.75, "3.75"},
        {Value("YES"), 0, true, 0, "YES"},
        {Value("true"), 0, true, 0, "true"},
        {Value("no"), 0, false, 0, "no"},
        {Value("000"), 0, false, 0, "000"},
        {Value("99999999999"), std::numeric_limits<int32_t>::max(), true, 99999999999.0, "99999999999"},
        {Value(""), 0, false, 0, ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.stringValue);
        EXPECT_EQ(row.value.intValue(), row.intValue);
        EXPECT_EQ(row.value.boolValue(), row.boolValue);
        // NaN is unequal to itself, so this skips the double check for the NaN row, which would
        // fail even on a right answer.
        if (row.doubleValue == row.doubleValue) {
            EXPECT_DOUBLE_EQ(row.value.doubleValue(), row.doubleValue);
        }
        EXPECT_EQ(row.value.stringValue(), row.stringValue);
    }
}

TEST(Value, NumbersCompareByValueAndNeverEqualStrings) {
    EXPECT_EQ(Value(1), Value(true));
    EXPECT_EQ(Value(2), Value(2.0));
    EXPECT_NE(Value(2), Value(2.5));
    EXPECT_NE(Value(12), Value("12"));
    EXPECT_EQ(Value("a"), Value(std::string("a")));
    // An empty value converts to 0 but is not equal to it; only another empty value matches.
    EXPECT_NE(Value(), Value(0));
    EXPECT_EQ(Value(), Value());
    EXPECT_EQ(Value(7).kind(), Value::Kind::Int);
    EXPECT_EQ(Value("x").kind(), Value::Kind::String);
}

TEST(ValueDictionary, GetsSetsAndRemovesByKeyInKeyOrder) {
    ValueDictionary dictionary;
    EXPECT_TRUE(dictionary.get("missing").isNone());
    dictionary.set("b", 2);
    dictionary.set("a", "one");
    // Replaces both value and kind: the int 2 becomes the double 3.5, and "b" still counts as one
    // entry.
    dictionary.set("b", 3.5);
    EXPECT_EQ(dictionary.keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dictionary.get("b"), Value(3.5));
    dictionary.remove("a");
    EXPECT_FALSE(dictionary.contains("a"));
    EXPECT_EQ(dictionary.size(), 1u);
}

TEST(ValueDictionary, NotifiesOnlyTheKeysObserversInOrderAdded) {
    ValueDictionary dictionary;
    std::vector<std::string> calls;
    dictionary.observe("x", [&](const std::string& key) { calls.push_back("first " + key); });
    dictionary.observe("y", [&](const std::string& key) { calls.push_back("other " + key); });
    dictionary.observe("x", [&](const std::string& key) { calls.push_back("second " + key); });
    dictionary.set("x", 1);
    EXPECT_TRUE(calls.empty()) << "a plain write notifies nobody";
    dictionary.notify("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"first x", "second x"}));
}

TEST(ValueDictionary, ObserverRemovedDuringNotificationIsNotCalled) {
    ValueDictionary dictionary;
    int laterCalls = 0;
    // Declared before the first observer because that callback captures it by reference; it holds
    // the real id by the time notify runs.
    ObserverId later = 0;
    ObserverId first = dictionary.observe("k", [&](const std::string&) { dictionary.removeObserver(later); });
    later = dictionary.observe("k", [&](const std::string&) { ++laterCalls; });
    // The first observer runs first and removes the second before its turn, so the counter stays
    // at 0.
    dictionary.notify("k");
    EXPECT_EQ(laterCalls, 0);
    dictionary.removeObserver(first);
    dictionary.notify("k");
    EXPECT_EQ(laterCalls, 0);
}

TEST(ValueDictionary, CopiesCarryValuesNotObservers) {
    ValueDictionary original{{"a", 1}};
    int calls = 0;
    original.observe("a", [&](const std::string&) { ++calls; });
    ValueDictionary copy = original;
    // Equality looks at the entries alone: the original has an observer here and the copy has
    // none.
    EXPECT_EQ(copy, original);
    copy.notify("a");
    EXPECT_EQ(calls, 0);
    copy.set("a", 2);
    EXPECT_NE(copy, original);
}

TEST(ValueDictionary, KeysResolvedOnceReachTheSameEntriesAsNamesWhateverChangesBetween) {
    const DictionaryKey a("a");
    const DictionaryKey b("b");
    EXPECT_EQ(DictionaryKey("a"), a) << "one number per name";
    EXPECT_EQ(a.name(), "a");
    ValueDictionary dictionary;
    // The key exists before its entry does, and find answers null until something is stored.
    EXPECT_EQ(dictionary.find(a), nullptr);
    dictionary.set("a", 1);
    ASSERT_NE(dictionary.find(a), nullptr) << "an entry added by name after the key was looked up";
    EXPECT_EQ(dictionary.get(a), Value(1));
    dictionary.set(b, "two");
    EXPECT_EQ(dictionary.get("b"), Value("two"));
    EXPECT_EQ(dictionary.keys(), (std::vector<std::string>{"a", "b"}));
    dictionary.remove("a");
    EXPECT_FALSE(dictionary.contains(a)) << "an entry removed by name";
    EXPECT_EQ(dictionary.get(b), Value("two"));
    // Assignment replaces the whole contents, so "b" is gone, and the old key must find the new
    // entry for "a".
    dictionary = ValueDictionary{{"a", 3}};
    EXPECT_EQ(dictionary.get(a), Value(3)) << "after an assignment";
    EXPECT_FALSE(dictionary.contains(b));
    ValueDictionary copy = dictionary;
    copy.set(a, 4);
    EXPECT_EQ(dictionary.get(a), Value(3)) << "a copy has entries of its own";
}

TEST(ValueDictionary, NotesByKeyReachTheObserversOfTheName) {
    const DictionaryKey x("x");
    ValueDictionary dictionary;
    EXPECT_FALSE(dictionary.isObserved(x));
    dictionary.notify(x);
    std::vector<std::string> calls;
    ObserverId first =
        dictionary.observe("x", [&](const std::string& key) { calls.push_back("first " + key); });
    EXPECT_TRUE(dictionary.isObserved(x)) << "an observer added after the key found none";
    // Zero stands for "not added yet", so the callback registers the extra observer only on its
    // first run.
    ObserverId added = 0;
    dictionary.observe("x", [&](const std::string& key) {
        calls.push_back("second " + key);
        if (!added)
            added = dictionary.observe("x", [&](const std::string& k) { calls.push_back("added " + k); });
    });
    dictionary.notify(x);
    EXPECT_EQ(calls, (std::vector<std::string>{"first x", "second x"}))
        << "one added during a note waits for the next";
    calls.clear();
    dictionary.removeObserver(first);
    dictionary.notify(x);
    // The second observer finds the id set and adds nothing more, so the late one runs exactly
    // once, after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"second x", "added x"}));
    dictionary.removeObserver(added);
    calls.clear();
    dictionary.notify("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"second x"}));
}

} // namespace
