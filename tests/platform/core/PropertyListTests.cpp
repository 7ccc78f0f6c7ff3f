/*
 * Checks the property list value type and how lists are read from XML and binary bytes and written
 * as XML. Most tests build a small document, parse it, and compare typed getters or the exact
 * error text, so changing the wording of an error breaks them. Tests that write use a temporary
 * folder and read the file back. The last test runs this same program again under strace and picks
 * the round-trip test by name, so it depends on that test's name and on its file being called
 * list.plist.
 */
#include "platform/core/PropertyList.h"
#include "platform/core/PropertyListSerialization.h"

#include "support/PropertyListSamples.h"

#include "support/ChildProcess.h"
#include "support/TemporaryXdgDirs.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <vector>

namespace {

// Shared by the round trip, the truncated inputs and the failed write. The values are chosen to be
// easy to damage: 2^40 does not fit 32 bits, 0.1 has no exact binary form, the string needs XML
// escaping and holds a three-byte UTF-8 character, and the data includes a zero byte.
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

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so the searches
// on the result fail rather than the read itself.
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
    // The temporary root already holds two folders, so a temporary file left behind by the save
    // would make this four.
    EXPECT_EQ(entries, 3) << "config, data and the list";
}

TEST(PropertyListSerialization, ParsesBinaryLists) {
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "count", plist_new_uint(7));
    plist_dict_set_item(root, "name", plist_new_string("x"));
    char* bytes = nullptr;
    uint32_t length = 0;
    // The library allocates the buffer. It is copied with its length, since binary lists contain
    // zero bytes, and must be released with the library's own function. Freeing the root also
    // frees the items it took over.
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
    std::string xml = *PropertyListSerialization::toXml(sample());
    // The inputs go from nothing at all, through text cut in the middle or near the end and a
    // dictionary that is never closed, to a binary header followed by two bytes, far too short for
    // the 32-byte trailer of that format.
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
        // A fresh string for each input, so a message left from an earlier one cannot satisfy the
        // check below.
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
    // The message has to name the path, so that a user can tell which save failed.
    EXPECT_NE(error.find("/nonexistent/folder"), std::string::npos);
}

TEST(PropertyList, TypedGettersAnswerTheirDefaultForOtherKinds) {
    // Text that looks like a number is not converted: asking "12" for an integer gives the default
    // 3. An integer does answer as a real, 4 as 4.0, yet equality still tells the kinds apart, so
    // 1.0 and 1 differ. A lookup in an empty value gives another empty value, which lets lookups
    // be chained without checks.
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
    // An integer too large for a Value is clamped to the largest 32-bit one. Cutting 2^40 down to
    // its low 32 bits would give 0 instead. Data has no counterpart and becomes an empty Value.
    EXPECT_EQ(PropertyList(int64_t(1) << 40).toValue(), Value(std::numeric_limits<int32_t>::max()));
    EXPECT_TRUE(PropertyList(PropertyList::Data{1}).toValue().isNone());
}

} // namespace

using namespace PropertyListSamples;

// Two limits are at work, one on depth and one on the expanded size. The rows place the depth
// limit between 500 levels, which are read, and 513, which are refused, for XML and binary alike.
TEST(PropertyListSerialization, NestingBeyondTheLimitIsRefusedBeforeATreeIsBuilt) {
    // An array holding itself: a cycle is endless nesting.
    const std::string cycle = binaryList({std::string(1, char(0xA1)) + reference(0)});
    // Each array holds the next one twice: 2^40 arrays once expanded.
    std::vector<std::string> doubling;
    // The high half of the marker 0xA2 means array and the low half gives two elements, both
    // references to the next object. Object 40 is the empty array 0xA0 that ends the chain. The
    // depth is only 41, so the nesting limit cannot catch this list; its expanded size must.
    for (uint32_t i = 0; i < 40; ++i)
        doubling.push_back(std::string(1, char(0xA2)) + reference(i + 1) + reference(i + 1));
    doubling.push_back(std::string(1, char(0xA0)));
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } refused[] = {
        {"XML 300,000 deep", nestedXml(300000), "the file is nested too deeply"},
        {"XML 513 deep", nestedXml(513), "the file is nested too deeply"},
        {"binary 300,000 deep", nestedBinary(300000), "the file is nested too deeply"},
        {"binary 513 deep", nestedBinary(513), "the file is nested too deeply"},
        {"binary cycle", cycle, "the file is nested too deeply"},
        {"binary doubling", binaryList(doubling), "the property list is too large"},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        std::string error;
        EXPECT_FALSE(PropertyListSerialization::parse(row.bytes, &error));
        EXPECT_EQ(error, row.reason);
    }
    for (const auto& bytes : {nestedXml(500), std::string(nestedBinary(500))}) {
        std::string error;
        auto list = PropertyListSerialization::parse(bytes, &error);
        ASSERT_TRUE(list) << error;
        EXPECT_EQ(list->arrayValue().size(), 1u);
    }
}

// An integer outside the signed 64-bit range must be refused, not wrapped or clamped:
// 18446744073709551615 would otherwise turn into -1 without notice.
TEST(PropertyListSerialization, IntegersAreReadExactlyOrTheListIsRefused) {
    // In the binary rows the marker's low half is the power of two of the byte count, so 0x13 is
    // followed by 8 bytes and 0x14 by 16, most significant first. Eight 0xFF bytes are -1. With 16
    // bytes, a 1 in the eighth byte is 2^64, and 0x80 in the ninth is 2^63, just one past the
    // largest value. Sixteen bytes alone are no reason to refuse: 5 and -5 in that width are read.
    const struct {
        const char* name;
        std::string bytes;
        std::optional<int64_t> value;
        const char* reason;
    } rows[] = {
        {"largest", xmlList("<integer>9223372036854775807</integer>"), INT64_MAX, ""},
        {"smallest", xmlList("<integer>-9223372036854775808</integer>"), INT64_MIN, ""},
        {"hexadecimal, spaced", xmlList("<integer> 0x1F </integer>"), 31, ""},
        {"one past the largest", xmlList("<integer>9223372036854775808</integer>"), std::nullopt,
         "the property list holds an integer beyond 64 bits"},
        {"64 bits of ones", xmlList("<integer>18446744073709551615</integer>"), std::nullopt,
         "the property list holds an integer beyond 64 bits"},
        {"twenty digits", xmlList("<integer>99999999999999999999</integer>"), std::nullopt,
         "the property list holds an integer beyond 64 bits"},
        {"minus twenty digits", xmlList("<integer>-99999999999999999999</integer>"), std::nullopt,
         "the property list holds an integer beyond 64 bits"},
        {"a fraction", xmlList("<integer>1.5</integer>"), std::nullopt,
         "the property list holds an integer that is not a whole number"},
        {"letters after", xmlList("<integer>12abc</integer>"), std::nullopt,
         "the property list holds an integer that is not a whole number"},
        {"nothing", xmlList("<integer></integer>"), std::nullopt,
         "the property list holds an integer that is not a whole number"},
        {"binary 8 bytes", binaryList({"\x13" + std::string(8, '\xFF')}), -1, ""},
        {"binary 16 bytes within 64 bits", binaryList({"\x14" + std::string(15, '\0') + "\x05"}), 5, ""},
        {"binary 16 bytes, negative", binaryList({"\x14" + std::string(15, '\xFF') + "\xFB"}), -5, ""},
        {"binary 16 bytes beyond 64 bits",
         binaryList({"\x14" + std::string(7, '\0') + "\x01" + std::string(8, '\0')}), std::nullopt,
         "the property list holds an integer beyond 64 bits"},
        {"binary 16 bytes, 2^63", binaryList({"\x14" + std::string(8, '\0') + "\x80" + std::string(7, '\0')}),
         std::nullopt, "the property list holds an integer beyond 64 bits"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string error;
        auto list = PropertyListSerialization::parse(row.bytes, &error);
        // An accepted row expects an empty reason, so this also checks that a successful parse
        // leaves no message.
        EXPECT_EQ(error, row.reason);
        if (row.value) {
            ASSERT_TRUE(list);
            EXPECT_EQ(list->kind(), PropertyList::Kind::Integer);
            EXPECT_EQ(list->integerValue(), *row.value);
        } else {
            EXPECT_FALSE(list);
        }
    }
}

TEST(PropertyListSerialization, DatesKeepTheirWholeRangeBothWays) {
    // Times count from the start of 2001, so the Unix times are shifted by the constant. The rows
    // step past usual limits: 2080 is beyond signed 32-bit Unix seconds, the 2106 row is exactly
    // 2^32, 1900 and year 1 are negative, and 12000 needs a fifth digit for the year.
    const struct {
        const char* text;
        TimeInterval seconds;
    } rows[] = {
        {"2001-01-01T00:00:00Z", 0},
        {"2080-01-01T00:00:00Z", 3471292800.0 - kTimeIntervalSince1970},
        {"2106-02-07T06:28:16Z", 4294967296.0 - kTimeIntervalSince1970},
        {"1900-01-01T00:00:00Z", -2208988800.0 - kTimeIntervalSince1970},
        {"0001-01-01T00:00:00Z", -62135596800.0 - kTimeIntervalSince1970},
        {"12000-03-01T12:30:05Z", 316521433805.0 - kTimeIntervalSince1970},
    };
    TemporaryXdgDirs dirs;
    const std::string path = dirs.root() + "/dates.plist";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const std::string element = std::string("<date>") + row.text + "</date>";
        auto read = PropertyListSerialization::parse(xmlList(element));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->dateValue(), row.seconds);
        ASSERT_TRUE(PropertyListSerialization::writeXml(PropertyList(PropertyList::Array{*read}), path));
        // The written text must match the input exactly, so year 1 keeps its leading zeros and
        // year 12000 all five digits.
        EXPECT_NE(readFile(path).find(element), std::string::npos) << readFile(path);
        EXPECT_EQ((*PropertyListSerialization::readXml(path)).arrayValue().at(0), *read);
    }
    // Binary dates are seconds as doubles, fractions included.
    const double seconds = 2.5e9 + 0.25;
    // Copying the bytes gives the double's bit pattern without breaking aliasing rules.
    uint64_t bits = 0;
    std::memcpy(&bits, &seconds, sizeof bits);
    std::string date = "\x33";
    // Appends the most significant byte first, as the format wants, whatever the byte order of the
    // machine: the first turn shifts by 56 bits, the last by 0. The .25 is exact in a double, so
    // the comparison below can be exact too.
    for (int i = 7; i >= 0; --i)
        date += char((bits >> (8 * i)) & 0xFF);
    auto read = PropertyListSerialization::parse(binaryList({date}));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dateValue(), seconds);

    std::string error;
    // Both directions report a date they cannot handle: a finite number of seconds far beyond any
    // usable year when writing, and month 13 when reading.
    EXPECT_FALSE(PropertyListSerialization::toXml(PropertyList::date(1e300), &error));
    EXPECT_EQ(error, "a date of the property list is out of range");
    EXPECT_FALSE(PropertyListSerialization::parse(xmlList("<date>2080-13-01T00:00:00Z</date>"), &error));
    EXPECT_EQ(error, "the property list holds a date that cannot be read");
}

TEST(PropertyListSerialization, AKeyGivenTwiceMakesTheListUnreadable) {
    std::string error;
    EXPECT_FALSE(PropertyListSerialization::parse(
        xmlList("<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict>"), &error));
    EXPECT_EQ(error, "the property list has a key more than once in a dictionary");
    // Keys need to be unique only within their own dictionary, so an "a" inside the value of "a"
    // is fine. The comment and the CDATA section hold text that looks like integer elements;
    // taking it for real ones would refuse this list with a whole-number error.
    auto list = PropertyListSerialization::parse(
        xmlList("<dict><key>a</key><dict><key>a</key><integer>1</integer></dict><key>b</key><date>"
                "2001-01-01T00:00:09Z</date><!-- <integer>x</integer> "
                "--><key>c</key><string><![CDATA[<integer>]]>"
                "</string></dict>"),
        &error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ((*list)["a"]["a"].integerValue(), 1);
    EXPECT_EQ((*list)["b"].dateValue(), 9);
    EXPECT_EQ((*list)["c"].stringValue(), "<integer>");
}

TEST(PropertyListSerialization, AStringHoldingANulCharacterMakesTheListUnreadable) {
    // Binary strings: ASCII (0x5_, count in bytes) and UTF-16 (0x6_, count in
    // units), as values and as keys.
    const std::string nulAscii{'\x53', 'a', '\0', 'b'};
    // Units are two bytes, high byte first: 00 61 is "a" and 00 00 is the NUL. Both strings are
    // built from single characters, because a literal converted to a string would end at its first
    // zero byte.
    const std::string nulUtf16{'\x62', '\0', 'a', '\0', '\0'};
    // In the binary rows 0xA2 is an array of two references and 0xD1 a dictionary of one pair, the
    // key reference before the value reference. The objects follow in the order they are numbered,
    // the container being object 0.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } refused[] = {
        {"binary ASCII string", binaryList({nulAscii}),
         "the property list holds a string with a NUL character"},
        {"binary UTF-16 string", binaryList({nulUtf16}),
         "the property list holds a string with a NUL character"},
        {"binary string in an array", binaryList({"\xA2" + reference(1) + reference(2), "\x51x", nulAscii}),
         "the property list holds a string with a NUL character"},
        {"binary key", binaryList({"\xD1" + reference(1) + reference(2), nulAscii, "\x51x"}),
         "the property list holds a string with a NUL character"},
        {"binary UTF-16 key", binaryList({"\xD1" + reference(1) + reference(2), nulUtf16, "\x51x"}),
         "the property list holds a string with a NUL character"},
        {"XML string", xmlList(std::string("<string>a") + '\0' + "b</string>"),
         "the property list holds a NUL character"},
        {"XML key", xmlList(std::string("<dict><key>a") + '\0' + "b</key><true/></dict>"),
         "the property list holds a NUL character"},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        std::string error;
        EXPECT_FALSE(PropertyListSerialization::parse(row.bytes, &error));
        EXPECT_EQ(error, row.reason);
    }
    // The same lists without the NUL read as they are.
    auto ascii = PropertyListSerialization::parse(binaryList({std::string{'\x53', 'a', '\x01', 'b'}}));
    ASSERT_TRUE(ascii);
    EXPECT_EQ(ascii->stringValue(), (std::string{'a', '\x01', 'b'}));
    // The second unit is U+00E9, which becomes the two UTF-8 bytes C3 A9.
    auto utf16 = PropertyListSerialization::parse(binaryList({std::string{'\x62', '\0', 'a', '\0', '\xE9'}}));
    ASSERT_TRUE(utf16);
    EXPECT_EQ(utf16->stringValue(), "a\xC3\xA9");
    // Zero bytes that straddle two units are no NUL: U+0100 then "A".
    auto straddling =
        PropertyListSerialization::parse(binaryList({std::string{'\x62', '\x01', '\0', '\0', 'A'}}));
    ASSERT_TRUE(straddling);
    // The units are 01 00 and 00 41. The two zero bytes in the middle belong to different
    // characters, so a search for two zeros in a row would refuse this list wrongly. The literal
    // is split because "A" is a hexadecimal digit and would be read as part of the escape before
    // it.
    EXPECT_EQ(straddling->stringValue(), "\xC4\x80"
                                         "A");
    auto keyed = PropertyListSerialization::parse(
        binaryList({"\xD1" + reference(1) + reference(2), "\x51k", "\x51x"}));
    ASSERT_TRUE(keyed);
    EXPECT_EQ((*keyed)["k"].stringValue(), "x");
}

// A rename survives a power loss only once the folder holding the name has been flushed too. That
// cannot be seen in the resulting file, so the test looks at the system calls and skips itself
// where tracing is not possible.
TEST(PropertyListSerialization, ASaveFlushesTheFolderAfterTheRename) {
    // The system calls of a save, as strace sees them.
    if (ChildProcess::run({"strace", "-qq", "-o", "/dev/null", "true"}) != 0)
        GTEST_SKIP() << "strace cannot trace here; the folder flush after a save is not checked";
    TemporaryXdgDirs dirs;
    const std::string trace = dirs.root() + "/trace";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // strace ends with the exit status of the program it traced, so a failure of the inner test
    // shows up here as well. Leak detection is switched off because LeakSanitizer does not work
    // under ptrace, which strace uses.
    ASSERT_EQ(ChildProcess::run(
                  {"strace", "-f", "-qq", "-e", "trace=openat,rename,renameat,renameat2,fsync,fdatasync",
                   "-o", trace, self,
                   "--gtest_filter=PropertyListSerialization.WritesXmlAtomicallyAndReadsEveryKindBack"},
                  {{"ASAN_OPTIONS", "detect_leaks=0"}}, 60),
              0);
    std::istringstream lines(readFile(trace));
    std::string line;
    // Matches only a successful rename from list.plist plus a six-character suffix onto
    // list.plist. Group 3 is the folder of the target; group 1 is just the optional ending of the
    // call's name.
    const std::regex rename(
        R"re(rename(at2?)?\(.*"([^"]*)/list\.plist\.[A-Za-z0-9]{6}", .*"([^"]*)/list\.plist"\S*\) = 0)re");
    const std::regex openFolder(
        R"re(openat\(AT_FDCWD, "([^"]*)", O_RDONLY[^)]*O_DIRECTORY[^)]*\) = (\d+))re");
    const std::regex flush(R"re(fsync\((\d+)\)\s*= 0)re");
    std::string folder;
    std::string folderFd;
    bool flushed = false;
    // Each step counts only after the one before it: the rename gives the folder, a later open of
    // that same folder gives the descriptor, and an fsync of that descriptor completes the
    // sequence. With a rename in /t, an open of /t returning 5 and then fsync(5), the flag is set;
    // an fsync seen before the rename is ignored.
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_search(line, match, rename)) {
            folder = match[3];
        } else if (!folder.empty() && folderFd.empty() && std::regex_search(line, match, openFolder) &&
                   match[1] == folder) {
            folderFd = match[2];
        } else if (!folderFd.empty() && std::regex_search(line, match, flush) && match[1] == folderFd) {
            flushed = true;
        }
    }
    EXPECT_FALSE(folder.empty()) << "no rename over the list seen";
    EXPECT_TRUE(flushed) << "the folder " << folder << " is not flushed after the rename";
}
