/*
 * Checks the typed variables that sit on top of a settings store and tell listeners about changes.
 * The plain variable keeps property-list values, the codable ones keep JSON text, the
 * raw-representable one keeps a raw value, and the colour variable holds its own copy. For all but
 * the colour variable the store is the shared state: reads go back to it, and a write by anyone to
 * the key reaches the listeners. Hot listeners are also called once when added, cold ones only on
 * later changes. Text that cannot be decoded falls back to a nil value given at creation.
 */
#include "foundation/CodableUserDefaultsVariable.h"
#include "foundation/ColorReadWriteDefaultVariable.h"
#include "foundation/NillableCodableUserDefaultsVariable.h"
#include "foundation/RawRepresentableUserDefaultsVariable.h"
#include "foundation/UserDefaultsVariable.h"
#include "support/TwoStateMode.h"

#include "platform/core/Defaults.h"
#include "support/TemporaryXdgDirs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

namespace {

// A key combination of the stored shape: the key code, then the modifiers.
struct StoredCombo {
    uint32_t carbonKeyCode = 0;
    uint32_t carbonModifiers = 0;
    bool operator==(const StoredCombo&) const = default;
};

// The ordered type keeps members in the order they are listed, so the key code comes first in the
// stored text that the tests compare literally.
void to_json(nlohmann::ordered_json& json, const StoredCombo& combo) {
    json = nlohmann::ordered_json{{"carbonKeyCode", combo.carbonKeyCode},
                                  {"carbonModifiers", combo.carbonModifiers}};
}

// Reports a bad value by throwing: at() throws when the member is missing or the JSON is no
// object, and the check below throws for a wrong number. The key code is assigned before the
// modifiers are read, so after a failure the target may be half filled and must not be used.
void from_json(const nlohmann::json& json, StoredCombo& combo) {
    auto member = [&](const char* name) {
        const auto& value = json.at(name);
        // A value such as -1 parses as a signed number and fails the first test. The 64-bit
        // reading catches numbers above 4294967295, which a direct 32-bit reading would silently
        // cut down.
        if (!value.is_number_unsigned() || value.get<uint64_t>() > UINT32_MAX)
            throw nlohmann::json::type_error::create(
                302, std::string(name) + " is not a 32-bit unsigned integer", &json);
        return value.get<uint32_t>();
    };
    combo.carbonKeyCode = member("carbonKeyCode");
    combo.carbonModifiers = member("carbonModifiers");
}

using OptionalCombo = std::optional<StoredCombo>;

// Text in a value that cannot be encoded: a number that is not finite.
struct Measurement {
    double amount = 0;
};
// Passes the number on without checking it, so refusing NaN or infinity is left to the encoder.
void to_json(nlohmann::ordered_json& json, const Measurement& m) {
    json = nlohmann::ordered_json{{"amount", m.amount}};
}
void from_json(const nlohmann::json& json, Measurement& m) {
    m.amount = json.at("amount").get<double>();
}

class UserDefaultsVariables : public testing::Test {
protected:
    TemporaryXdgDirs xdg;
    Defaults defaults{xdg.defaultsPath()};

    // Reads the file from disk, not the store's memory, so it shows what has really been saved. A
    // file that does not exist yet gives empty text.
    std::string fileText() {
        std::ifstream in(xdg.defaultsPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(UserDefaultsVariables, InitialValueIsRegisteredNotStoredAndCreationCallsNoListener) {
    auto variable = UserDefaultsVariable<int64_t>::create(
        "breakCount", 4, UserDefaultsVariable<int64_t>::defaultConverter(), defaults);
    EXPECT_EQ(variable->value(), 4);
    // The initial value goes into the registered layer, which answers reads while nothing is
    // stored; the user's own settings stay empty.
    EXPECT_FALSE(defaults.hasPersistentValue("breakCount"));
    EXPECT_EQ(defaults.registeredDefaults().at("breakCount"), PropertyList(int64_t(4)));
}

TEST_F(UserDefaultsVariables, WriteIsSavedAtOnceAndSeenByASecondVariableOnTheKey) {
    auto first = UserDefaultsVariable<std::string>::create(
        "name", "a", UserDefaultsVariable<std::string>::defaultConverter(), defaults);
    auto second = UserDefaultsVariable<std::string>::create(
        "name", "a", UserDefaultsVariable<std::string>::defaultConverter(), defaults);
    std::vector<std::string> heard;
    first->addColdListener([&](const std::string& v) { heard.push_back("first:" + v); });
    // Being hot, this listener hears the current "a" immediately, which is why "second:a" comes
    // before anything from the write.
    second->addHotListener([&](const std::string& v) { heard.push_back("second:" + v); });

    first->setValue("b");
    // Heard during the write, by both variables of the key.
    EXPECT_EQ(heard, (std::vector<std::string>{"second:a", "first:b", "second:b"}));
    EXPECT_EQ(second->value(), "b");
    // Found without any explicit synchronize call, so the write itself saved the file.
    EXPECT_NE(fileText().find("<string>b</string>"), std::string::npos);
}

TEST_F(UserDefaultsVariables, OnlyThePlainVariableSavesAtOnce) {
    // Saves wait for the scheduler, as on the main queue.
    std::vector<std::function<void()>> pendingSaves;
    // The saves are collected and never run, so whatever reaches the file during this test got
    // there without waiting for the scheduler.
    defaults.saveScheduler = [&](std::function<void()> save) { pendingSaves.push_back(std::move(save)); };
    auto plain = UserDefaultsVariable<bool>::create("plain", false,
                                                    UserDefaultsVariable<bool>::defaultConverter(), defaults);
    auto codable =
        CodableUserDefaultsVariable<OptionalCombo>::create("codable", std::nullopt, std::nullopt, defaults);
    codable->setValue(StoredCombo{1, 2});
    // The new value is in memory, but its save is still queued.
    EXPECT_EQ(fileText().find("codable"), std::string::npos);
    plain->setValue(true);
    EXPECT_NE(fileText().find("plain"), std::string::npos);
    // The hook refers to the local vector, while the store belongs to the fixture and outlives
    // this function, so the hook must be removed before the vector is gone.
    defaults.saveScheduler = nullptr;
}

TEST_F(UserDefaultsVariables, ValueThatIsNoPropertyListValueStopsTheProgram) {
    // Already the registration of the initial value is refused.
    EXPECT_DEATH(UserDefaultsVariable<StoredCombo>::create("combo", StoredCombo{}, nullptr, defaults),
                 "Fatal error: UserDefaultsVariable -> the value for combo is not a property-list value");
}

TEST_F(UserDefaultsVariables, WriteByAnotherProgramReachesTheListenersAfterReload) {
    auto variable = CodableUserDefaultsVariable<OptionalCombo>::create("takeBreakShortcut", std::nullopt,
                                                                       std::nullopt, defaults);
    std::vector<OptionalCombo> heard;
    variable->addColdListener([&](const OptionalCombo& v) { heard.push_back(v); });

    {
        // Another program writes the settings file.
        Defaults other(xdg.defaultsPath());
        // White space, a line break and swapped members stand for a writer with its own
        // formatting; the result must still be key code 1 with modifiers 256.
        other.setString("takeBreakShortcut", "{ \"carbonModifiers\" : 256,\n \"carbonKeyCode\" : 1 }");
        // Puts the value on disk, where the first store can find it.
        other.synchronize();
    }
    // The first store learns of the change here, and its listener is called exactly once.
    defaults.reload();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], (StoredCombo{1, 256}));
    EXPECT_EQ(variable->value(), (StoredCombo{1, 256}));
}

TEST_F(UserDefaultsVariables, CodableStoresCompactJsonAndNullAndReadsBack) {
    auto variable = CodableUserDefaultsVariable<OptionalCombo>::create("skipShortcut", StoredCombo{5, 4096},
                                                                       std::nullopt, defaults);
    // The initial value is encoded before it is registered, so the registered layer holds JSON
    // text too.
    EXPECT_EQ(defaults.registeredDefaults().at("skipShortcut").stringValue(),
              R"({"carbonKeyCode":5,"carbonModifiers":4096})");
    EXPECT_EQ(variable->value(), (StoredCombo{5, 4096}));

    std::vector<OptionalCombo> heard;
    variable->addHotListener([&](const OptionalCombo& v) { heard.push_back(v); });
    variable->setValue(StoredCombo{11, 2304});
    EXPECT_EQ(defaults.object("skipShortcut").stringValue(),
              R"({"carbonKeyCode":11,"carbonModifiers":2304})");
    // No value is written as the text "null" and the key stays. Removing the key would let the
    // registered combination 5 and 4096 show through again.
    variable->setValue(std::nullopt);
    EXPECT_EQ(defaults.object("skipShortcut").stringValue(), "null");
    // The first entry comes from adding the hot listener, the other two from the writes.
    EXPECT_EQ(heard, (std::vector<OptionalCombo>{StoredCombo{5, 4096}, StoredCombo{11, 2304}, std::nullopt}));
    // Stored as text, not data.
    EXPECT_EQ(defaults.object("skipShortcut").kind(), PropertyList::Kind::String);
}

TEST_F(UserDefaultsVariables, UnreadableTextReadsAsNilValueWithoutACrash) {
    // Differs from the initial value 1, 1 and from a default-constructed combination, so a match
    // proves that this fallback was used.
    const StoredCombo nilCombo{99, 0};
    auto variable = CodableUserDefaultsVariable<StoredCombo>::create("delayShortcut", StoredCombo{1, 1},
                                                                     nilCombo, defaults);
    // The cases fail at different stages. Broken or empty text does not parse, the other shape
    // lacks a member, -1 is refused by from_json, null is valid JSON but no combination, and the
    // data entry is no string even though its bytes spell "{}".
    struct Case {
        const char* name;
        PropertyList stored;
    } cases[] = {
        {"not JSON", PropertyList("{carbonKeyCode: 11")},
        {"other shape", PropertyList(R"({"keyCode":11})")},
        {"negative code", PropertyList(R"({"carbonKeyCode":-1,"carbonModifiers":0})")},
        {"empty text", PropertyList("")},
        {"null for a plain value", PropertyList("null")},
        {"data, not text", PropertyList(PropertyList::Data{'{', '}'})},
    };
    for (const auto& c : cases) {
        defaults.setObject("delayShortcut", c.stored);
        EXPECT_EQ(variable->value(), nilCombo) << c.name;
    }
    // Members in the other order and with white space read fine.
    defaults.setString("delayShortcut", "{ \"carbonModifiers\": 2304, \"carbonKeyCode\": 11 }");
    EXPECT_EQ(variable->value(), (StoredCombo{11, 2304}));
}

TEST_F(UserDefaultsVariables, OptionalValueReadsNullAsNoValueWhateverTheNilValue) {
    // The initial value 2, 2 and the nil value 7, 7 differ, so each result shows its source. A
    // stored null is a proper value meaning none, while garbage cannot be decoded and gives 7, 7.
    auto variable = CodableUserDefaultsVariable<OptionalCombo>::create("endShortcut", StoredCombo{2, 2},
                                                                       StoredCombo{7, 7}, defaults);
    defaults.setString("endShortcut", "null");
    EXPECT_EQ(variable->value(), std::nullopt);
    defaults.setString("endShortcut", "garbage");
    EXPECT_EQ(variable->value(), (StoredCombo{7, 7}));
}

TEST_F(UserDefaultsVariables, ValueThatCannotBeEncodedIsNeitherRegisteredNorWritten) {
    // Encoding NaN fails, so creation succeeds but registers nothing, and with no text to read the
    // variable answers its nil value -1.
    auto variable = CodableUserDefaultsVariable<Measurement>::create("measure", Measurement{NAN},
                                                                     Measurement{-1}, defaults);
    EXPECT_FALSE(defaults.registeredDefaults().contains("measure"));
    EXPECT_EQ(variable->value().amount, -1);
    int calls = 0;
    variable->addColdListener([&](const Measurement&) { ++calls; });
    // A failed encoding drops the whole write: nothing is stored and the listener stays silent.
    // The later 0.5 shows that the variable still works afterwards.
    variable->setValue(Measurement{INFINITY});
    EXPECT_FALSE(defaults.hasPersistentValue("measure"));
    EXPECT_EQ(calls, 0);
    variable->setValue(Measurement{0.5});
    EXPECT_EQ(defaults.object("measure").stringValue(), R"({"amount":0.5})");
    EXPECT_EQ(calls, 1);
}

// The value a JSON variable of type T reads for each stored text; `nilValue`
// where the text is no exact value of T.
template<class T>
struct NumberRow {
    const char* text;
    // Equal to the nil value in rows whose text must be refused.
    T expected;
};

// Uses one variable for all rows and changes the stored text beneath it, which works because each
// value() call reflects the current text. The nil value should differ from every result a readable
// row expects, otherwise a refusal would look like a success.
template<class T>
void expectReads(Defaults& defaults, const char* key, T nilValue, std::initializer_list<NumberRow<T>> rows) {
    auto variable = CodableUserDefaultsVariable<T>::create(key, nilValue, nilValue, defaults);
    for (const auto& row : rows) {
        defaults.setString(key, row.text);
        EXPECT_EQ(variable->value(), row.expected) << key << " reading " << row.text;
    }
}

TEST_F(UserDefaultsVariables, NumbersAreReadExactlyOrNotAtAll) {
    constexpr int32_t nil32 = -77;
    // Whole numbers count however they are written: 1e2 is 100 and 2500e-2 is 25. Numbers just
    // outside the range, such as -2147483649, are refused and not wrapped. 1.00000000000000000001
    // would round to 1 as a double, so it can be refused only by looking at the text itself. The
    // smallest value is written as a subtraction because 2147483648 does not fit an int.
    expectReads<int32_t>(defaults, "int32", nil32,
                         {{"1.5", nil32},
                          {"3000000000", nil32},
                          {"-2147483649", nil32},
                          {"1e20", nil32},
                          {"-1e20", nil32},
                          {"1.00000000000000000001", nil32},
                          {"true", nil32},
                          {R"("5")", nil32},
                          {"2147483647", 2147483647},
                          {"-2147483648", -2147483647 - 1},
                          {"11.0", 11},
                          {"1e2", 100},
                          {"2500e-2", 25},
                          {"-0.0", 0}});
    constexpr uint32_t nilUnsigned = 77;
    // 4294967295 is the largest 32-bit value and is accepted; one more is refused.
    expectReads<uint32_t>(defaults, "uint32", nilUnsigned,
                          {{"-1", nilUnsigned}, {"4294967296", nilUnsigned}, {"4294967295", 4294967295u}});
    constexpr int64_t nil64 = 77;
    // A double cannot tell 9223372036854775807 from 9223372036854775808, yet the first must be
    // read and the second refused, so the limits need exact arithmetic. The last row has a
    // fraction part of zero and still gives the minimum.
    expectReads<int64_t>(defaults, "int64", nil64,
                         {{"9223372036854775808", nil64},
                          {"-9223372036854775809", nil64},
                          {"9.3e18", nil64},
                          {"1e20", nil64},
                          {"9223372036854775807", INT64_MAX},
                          {"-9223372036854775808", INT64_MIN},
                          {"-9223372036854775808.0", INT64_MIN}});
    constexpr uint64_t nilUnsigned64 = 77;
    // The limit is 18446744073709551615; the next number is refused and not wrapped to 0.
    expectReads<uint64_t>(defaults, "uint64", nilUnsigned64,
                          {{"-1", nilUnsigned64},
                           {"18446744073709551616", nilUnsigned64},
                           {"18446744073709551615", UINT64_MAX}});
    // 1e400 is beyond the largest double, about 1.8e308, and is refused where a plain conversion
    // might give infinity.
    expectReads<double>(defaults, "double", -1.0,
                        {{"1e400", -1.0}, {"1.5", 1.5}, {"3", 3.0}, {"1e20", 1e20}});
    // 1e39 would fit a double but exceeds the largest float, about 3.4e38.
    expectReads<float>(defaults, "float", -1.0f, {{"1e39", -1.0f}, {"0.5", 0.5f}});

    // Inside optionals, arrays and objects alike.
    using Numbers = std::vector<int32_t>;
    // One bad element spoils the whole array: [1,2.5] gives the nil value and not a shortened
    // list, while 2e0 is accepted as 2.
    expectReads<Numbers>(
        defaults, "array", Numbers{-1},
        {{"[1,2.5]", Numbers{-1}}, {"[1,3000000000]", Numbers{-1}}, {"[1,2e0]", Numbers{1, 2}}});
    using Optional = std::optional<uint32_t>;
    // null gives no value, not the nil value 9; that one is kept for text that cannot be read,
    // here -1 for an unsigned type.
    expectReads<Optional>(defaults, "optional", Optional(9),
                          {{"-1", Optional(9)}, {"null", std::nullopt}, {"4", 4u}});
    using Named = std::map<std::string, int32_t>;
    // The same holds for objects: a single member of 1.5 makes the whole map fall back, here to an
    // empty one.
    expectReads<Named>(defaults, "object", Named{},
                       {{R"({"a":1.5})", Named{}}, {R"({"a":1,"b":2})", Named{{"a", 1}, {"b", 2}}}});
}

TEST_F(UserDefaultsVariables, JsonTextEscapesSlashes) {
    // JSON allows a slash with or without a backslash; the encoder writes the backslash, and
    // decoding removes it again.
    EXPECT_EQ(JsonText::encode(std::string("a/b")), R"("a\/b")");
    EXPECT_EQ(JsonText::decode<std::string>(R"("a\/b")"), "a/b");
}

TEST_F(UserDefaultsVariables, NillableReadsEveryUnreadableTextAndNullAsNoValue) {
    auto variable = NillableCodableUserDefaultsVariable<StoredCombo>::create("bringToFront", std::nullopt,
                                                                             nullptr, defaults);
    // Having no initial value is still registered, as the text "null".
    EXPECT_EQ(defaults.registeredDefaults().at("bringToFront").stringValue(), "null");
    EXPECT_EQ(variable->value(), std::nullopt);
    variable->setValue(StoredCombo{3, 256});
    EXPECT_EQ(defaults.object("bringToFront").stringValue(), R"({"carbonKeyCode":3,"carbonModifiers":256})");
    EXPECT_EQ(variable->value(), (StoredCombo{3, 256}));
    // Here null and failure look the same to the caller: a proper null, an array in place of an
    // object, an unfinished object and empty text all read as no value.
    for (const char* text : {"null", "[1]", "{", ""}) {
        defaults.setString("bringToFront", text);
        EXPECT_EQ(variable->value(), std::nullopt) << text;
    }
}

TEST_F(UserDefaultsVariables, RawRepresentableStoresTheRawValue) {
    auto variable = RawRepresentableUserDefaultsVariable<TwoStateMode>::create("mode", TwoStateMode::on,
                                                                               nullptr, defaults);
    EXPECT_EQ(variable->value(), TwoStateMode::on);
    std::vector<TwoStateMode> heard;
    variable->addColdListener([&](const TwoStateMode& m) { heard.push_back(m); });
    variable->setValue(TwoStateMode::off);
    // The store holds the integer 0 for off, while the listener below receives the enum value.
    EXPECT_EQ(defaults.object("mode"), PropertyList(int64_t(0)));
    EXPECT_EQ(heard, std::vector<TwoStateMode>{TwoStateMode::off});
}

TEST_F(UserDefaultsVariables, ColourIsReadOnceNotifiesBeforeStoringAndIgnoresOutsideChanges) {
    // Stored before the variable exists, because the colour is read during construction; green
    // wins over the red given as the initial value.
    defaults.setColor("breakColor", Color::greenColor());
    ColorReadWriteDefaultVariable variable("breakColor", Color::redColor(), defaults);
    EXPECT_EQ(variable.value(), Color::greenColor());
    // Unlike the other variables, this one does not register its initial value.
    EXPECT_FALSE(defaults.registeredDefaults().contains("breakColor"));

    std::vector<std::optional<Color>> storedWhenHeard;
    // Records what the store holds at the moment of the call. It is still green, so listeners run
    // before black is written and must take the new colour from their argument, not from the
    // store.
    variable.addColdListener([&](const Color&) { storedWhenHeard.push_back(defaults.color("breakColor")); });
    variable.setValue(Color::blackColor());
    ASSERT_EQ(storedWhenHeard.size(), 1u);
    EXPECT_EQ(storedWhenHeard[0], Color::greenColor());
    EXPECT_EQ(defaults.color("breakColor"), Color::blackColor());

    // A direct write to the store neither calls the listener nor changes the variable, which keeps
    // its own black.
    defaults.setColor("breakColor", Color::whiteColor());
    EXPECT_EQ(storedWhenHeard.size(), 1u);
    EXPECT_EQ(variable.value(), Color::blackColor());

    // These bytes cannot be read as a colour, so the variable starts with the initial yellow.
    defaults.setData("otherColor", {1, 2, 3});
    ColorReadWriteDefaultVariable unreadable("otherColor", Color::yellowColor(), defaults);
    EXPECT_EQ(unreadable.value(), Color::yellowColor());
}

} // namespace
