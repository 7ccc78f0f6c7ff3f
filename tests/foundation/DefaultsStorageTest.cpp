#include "foundation/StandardUserDefaultsStorage.h"
#include "foundation/TestDefaultsStorage.h"

#include "platform/core/Defaults.h"
#include "support/TemporaryXdgDirs.h"

#include <gtest/gtest.h>

namespace {

TEST(StandardUserDefaultsStorage, RegistersStoresAndReadsTheSettings) {
    TemporaryXdgDirs xdg;
    Defaults defaults(xdg.defaultsPath());
    StandardUserDefaultsStorage storage(defaults);

    storage.registerDefault(true, "shown");
    EXPECT_TRUE(storage.getBoolean("shown"));
    EXPECT_TRUE(storage.defined("shown"));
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

    defaults.setString("text", "not a list");
    EXPECT_EQ(storage.getArray("text"), std::nullopt);
    EXPECT_EQ(storage.getArray("absent"), std::nullopt);
    storage.store(DefaultsStorageAPI::Array{PropertyList("a"), PropertyList(int64_t(1))}, "list");
    EXPECT_EQ(storage.getArray("list"),
              (DefaultsStorageAPI::Array{PropertyList("a"), PropertyList(int64_t(1))}));
}

TEST(TestDefaultsStorage, RegistrationKeepsEntriesAndMismatchedReadsAnswerTheirFallbacks) {
    TestDefaultsStorage storage;
    storage.store(int64_t(3), "k");
    storage.registerDefault(int64_t(5), "k");
    EXPECT_EQ(storage.getInteger("k"), 3);
    EXPECT_EQ(storage.getInteger("absent"), -1);
    storage.store(true, "flag");
    EXPECT_EQ(storage.getInteger("flag"), -1);
    EXPECT_EQ(storage.getTimeInterval("k"), -1.0);
    EXPECT_FALSE(storage.getBoolean("k"));
    EXPECT_EQ(storage.getArray("absent"), DefaultsStorageAPI::Array());
    storage.registerDefault(DefaultsStorageAPI::Array{PropertyList(1.0)}, "list");
    storage.registerDefault(DefaultsStorageAPI::Array{PropertyList(2.0)}, "list");
    EXPECT_EQ(storage.getArray("list"), DefaultsStorageAPI::Array{PropertyList(2.0)});
    EXPECT_TRUE(storage.defined("list"));
    EXPECT_FALSE(storage.defined("absent"));
}

} // namespace
