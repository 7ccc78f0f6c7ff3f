/*
 * Exercises two settings storages against one interface: one writes through to a Defaults object,
 * the other keeps its entries in its own dictionary. The run-time tests write through a storage
 * and read back through it or from what lies behind it, so the stored kind is checked along with
 * the value. The two answer differently for an absent key: 0 and no array from the first, -1 and
 * an empty array from the second. Compile-time checks settle which value types both storing and
 * registering accept.
 */
#include "foundation/StandardUserDefaultsStorage.h"
#include "foundation/TestDefaultsStorage.h"

#include "platform/core/Defaults.h"
#include "support/TemporaryXdgDirs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(StandardUserDefaultsStorage, RegistersStoresAndReadsTheSettings) {
    // Declared first so that it is destroyed last, after the objects that use its path.
    TemporaryXdgDirs xdg;
    Defaults defaults(xdg.defaultsPath());
    StandardUserDefaultsStorage storage(defaults);

    storage.registerDefault(true, "shown");
    EXPECT_TRUE(storage.getBoolean("shown"));
    EXPECT_TRUE(storage.defined("shown"));
    // A registered default is readable and counts as defined, yet it is not a persistent value.
    EXPECT_FALSE(defaults.hasPersistentValue("shown"));
    storage.store(false, "shown");
    EXPECT_FALSE(storage.getBoolean("shown"));

    EXPECT_FALSE(storage.defined("absent"));
    EXPECT_EQ(storage.getInteger("absent"), 0);
    EXPECT_EQ(storage.getTimeInterval("absent"), 0.0);
    storage.store(int64_t(12), "count");
    storage.store(2.5, "time");
    EXPECT_EQ(defaults.integer("count"), 12);
    EXPECT_EQ(storage.getTimeInterval("time"), 2.5);

    // A value of the wrong kind reads as no array, just as an absent key does.
    defaults.setString("text", "not a list");
    EXPECT_EQ(storage.getArray("text"), std::nullopt);
    EXPECT_EQ(storage.getArray("absent"), std::nullopt);
    storage.store(DefaultsStorageAPI::Array{PropertyList("a"), PropertyList(int64_t(1))}, "list");
    EXPECT_EQ(storage.getArray("list"),
              (DefaultsStorageAPI::Array{PropertyList("a"), PropertyList(int64_t(1))}));
}

// Whether store(value, key) and registerDefault(value, key) compile for a V.
template<class Storage, class V>
concept CanStore = requires(Storage& storage, V value, const std::string& key) {
    storage.store(value, key);
};
template<class Storage, class V>
concept CanRegister = requires(Storage& storage, V value, const std::string& key) {
    storage.registerDefault(value, key);
};
template<class Storage, class V>
constexpr bool takes = CanStore<Storage, V>&& CanRegister<Storage, V>;
// A type that one operation takes and the other rejects satisfies neither takes nor refuses, so it
// breaks the build in whichever list it stands.
template<class Storage, class V>
constexpr bool refuses = !CanStore<Storage, V> && !CanRegister<Storage, V>;

// The true it returns exists for the static_asserts below, which make the compiler instantiate the
// checks for each storage.
template<class Storage>
constexpr bool takesTheRightKindsOnly() {
    // Numbers of every width that fit and the property-list kinds...
    static_assert(takes<Storage, int>);
    static_assert(takes<Storage, unsigned>);
    static_assert(takes<Storage, int16_t>);
    static_assert(takes<Storage, int64_t>);
    static_assert(takes<Storage, long long>);
    static_assert(takes<Storage, float>);
    static_assert(takes<Storage, double>);
    static_assert(takes<Storage, bool>);
    static_assert(takes<Storage, const DefaultsStorageAPI::Array&>);
    // ...and no text, pointer, character or number that does not fit.
    static_assert(refuses<Storage, const char*>);
    static_assert(refuses<Storage, std::string>);
    static_assert(refuses<Storage, const void*>);
    static_assert(refuses<Storage, char>);
    static_assert(refuses<Storage, uint64_t>);
    static_assert(refuses<Storage, long double>);
    return true;
}
// An overload declared in a derived class hides the base's overloads of the same name, so passing
// for the interface does not prove an implementation passes.
static_assert(takesTheRightKindsOnly<DefaultsStorageAPI>());
static_assert(takesTheRightKindsOnly<TestDefaultsStorage>());
static_assert(takesTheRightKindsOnly<StandardUserDefaultsStorage>());

TEST(DefaultsStorageAPI, WholeNumbersOfAnyWidthAreStoredAsIntegers) {
    TestDefaultsStorage storage;
    storage.store(5, "five");
    storage.registerDefault(7u, "seven");
    storage.store(2.5f, "real");
    EXPECT_EQ(storage.defaultsDictionary.at("five"), PropertyList(int64_t(5)));
    EXPECT_EQ(storage.getInteger("seven"), 7);
    EXPECT_EQ(storage.getTimeInterval("real"), 2.5);

    TemporaryXdgDirs xdg;
    Defaults defaults(xdg.defaultsPath());
    StandardUserDefaultsStorage standard(defaults);
    // Calling with a plain int through the base reference shows that the widening to int64_t still
    // reaches the implementation.
    DefaultsStorageAPI& api = standard;
    api.store(-3, "minus three");
    EXPECT_EQ(defaults.object("minus three"), PropertyList(int64_t(-3)));
}

TEST(TestDefaultsStorage, RegistrationKeepsEntriesAndMismatchedReadsAnswerTheirFallbacks) {
    TestDefaultsStorage storage;
    storage.store(int64_t(3), "k");
    // The number stored first wins: 3 stays and 5 is dropped.
    storage.registerDefault(int64_t(5), "k");
    EXPECT_EQ(storage.getInteger("k"), 3);
    EXPECT_EQ(storage.getInteger("absent"), -1);
    storage.store(true, "flag");
    EXPECT_EQ(storage.getInteger("flag"), -1);
    // Kinds are not converted on reading: the integer 3 asked for as a time gives -1.0, not 3.0.
    EXPECT_EQ(storage.getTimeInterval("k"), -1.0);
    EXPECT_FALSE(storage.getBoolean("k"));
    EXPECT_EQ(storage.getArray("absent"), DefaultsStorageAPI::Array());
    storage.registerDefault(DefaultsStorageAPI::Array{PropertyList(1.0)}, "list");
    // Unlike the number above, an array registered again replaces the entry, so 2.0 is read back
    // and not 1.0.
    storage.registerDefault(DefaultsStorageAPI::Array{PropertyList(2.0)}, "list");
    EXPECT_EQ(storage.getArray("list"), DefaultsStorageAPI::Array{PropertyList(2.0)});
    EXPECT_TRUE(storage.defined("list"));
    EXPECT_FALSE(storage.defined("absent"));
}

} // namespace
