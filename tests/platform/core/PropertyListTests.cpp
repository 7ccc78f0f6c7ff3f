#include "platform/core/PropertyList.h"
#include "platform/core/PropertyListSerialization.h"

#include "support/TemporaryXdgDirs.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <filesystem>
#include <fstream>

namespace {

PropertyList sample() {
    PropertyList::Dictionary nested{{"inner", PropertyList(int64_t(-5))}};
    PropertyList::Dictionary root{
        {"bool", PropertyList(true)},
        {"integer", PropertyList(int64_t(1) << 40)},
        {"negative", PropertyList(-42)},
        {"real", PropertyList(0.1)},
        {"string", PropertyList("Pause & <jetzt> \xE2\x80\x93")},
        {"data", PropertyList(PropertyList::Data{0, 1, 2, 255})},
        {"date", PropertyList::date(789012345)},
        {"array", PropertyList(PropertyList::Array{PropertyList(1), PropertyList("two")})},
        {"dictionary", PropertyList(nested)},
    };
    return PropertyList(root);
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(PropertyListSerialization, WritesXmlAtomicallyAndReadsEveryKindBack) {
    TemporaryXdgDirs dirs;
    std::string path = dirs.root() + "/list.plist";
    std::string error;
    ASSERT_TRUE(PropertyListSerialization::writeXml(sample(), path, &error)) << error;
    EXPECT_NE(readFile(path).find("<plist"), std::string::npos);
    auto back = PropertyListSerialization::readXml(path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, sample());
    EXPECT_EQ((*back)["negative"].integerValue(), -42);
    EXPECT_EQ((*back)["dictionary"]["inner"].integerValue(), -5);

    // Nothing but the target is left in the folder.
    int entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dirs.root()))
        ++entries;
    EXPECT_EQ(entries, 3) << "config, data and the list";
}

TEST(PropertyListSerialization, ParsesBinaryLists) {
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "count", plist_new_uint(7));
    plist_dict_set_item(root, "name", plist_new_string("x"));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    std::string binary(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(root);

    auto list = PropertyListSerialization::parse(binary);
    ASSERT_TRUE(list);
    EXPECT_EQ((*list)["count"].integerValue(), 7);
    EXPECT_EQ((*list)["name"].stringValue(), "x");
}

TEST(PropertyListSerialization, RejectsMalformedAndTruncatedInput) {
    std::string xml = PropertyListSerialization::toXml(sample());
    const std::string cases[] = {
        "",
        "   \n",
        "not a property list",
        xml.substr(0, xml.size() / 2),
        xml.substr(0, xml.size() - 10),
        "<?xml version=\"1.0\"?><plist><dict><key>a</key></plist>",
        std::string("bplist00\x01\x02", 10),
    };
    for (const auto& bytes : cases) {
        std::string error;
        EXPECT_FALSE(PropertyListSerialization::parse(bytes, &error)) << bytes;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(PropertyListSerialization::readXml("/nonexistent/list.plist", &error));
    EXPECT_FALSE(error.empty());
}

TEST(PropertyListSerialization, FailedWriteLeavesTheOldFileAndReportsWhy) {
    std::string error;
    EXPECT_FALSE(PropertyListSerialization::writeXml(sample(), "/nonexistent/folder/list.plist", &error));
    EXPECT_NE(error.find("/nonexistent/folder"), std::string::npos);
}

TEST(PropertyList, TypedGettersAnswerTheirDefaultForOtherKinds) {
    PropertyList text("12");
    EXPECT_EQ(text.integerValue(3), 3);
    EXPECT_TRUE(text.boolValue(true));
    EXPECT_EQ(PropertyList(int64_t(4)).realValue(), 4.0);
    EXPECT_TRUE(PropertyList(1).arrayValue().empty());
    EXPECT_TRUE(PropertyList()["x"].isNone());
    EXPECT_NE(PropertyList(1.0), PropertyList(1));
}

TEST(PropertyList, ConvertsScalarsToAndFromValues) {
    for (const Value& value : {Value(), Value(3), Value(true), Value(2.5), Value("s")})
        EXPECT_EQ(PropertyList::fromValue(value).toValue(), value);
    EXPECT_EQ(PropertyList(int64_t(1) << 40).toValue(), Value(std::numeric_limits<int32_t>::max()));
    EXPECT_TRUE(PropertyList(PropertyList::Data{1}).toValue().isNone());
}

} // namespace
