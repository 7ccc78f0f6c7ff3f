/*
 * Checks the settings store against real files in temporary folders: registered values beneath
 * stored ones, typed reads, observers, delayed saving, and reloading after another program has
 * changed the file. A second group damages or blocks the file, or kills a process in the middle of
 * a save, and checks what survives and what is reported. Without a save scheduler a write goes to
 * disk at once, and many tests rely on that. Others install a scheduler that only keeps the
 * callback, so they decide when the save runs.
 */
#include "platform/core/Defaults.h"
#include "platform/core/PropertyListSerialization.h"

#include "support/PropertyListSamples.h"

#include "support/TemporaryXdgDirs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Creates the folder first, because the stream would not. The temporary stream is closed at the
// end of the statement, so the contents are in the file when this returns.
void writeFile(const std::string& path, const std::string& contents) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// The search goes on one character after each hit, so overlapping matches count: "aa" occurs twice
// in "aaa".
size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class DefaultsTest : public testing::Test {
protected:
    // Must stay ahead of path, which is initialised from it.
    TemporaryXdgDirs dirs;
    std::string path = dirs.defaultsPath();
};

TEST_F(DefaultsTest, StandardPathFollowsXdgConfigHome) {
    EXPECT_EQ(Defaults::standardPath(), dirs.configHome() + "/ostrel/defaults.plist");
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    // A relative XDG_CONFIG_HOME is ignored in favour of .config. Only the end of the path is
    // checked, since the home folder before it varies.
    EXPECT_NE(Defaults::standardPath().find("/.config/ostrel/defaults.plist"), std::string::npos);
}

TEST_F(DefaultsTest, PersistentValuesOverrideRegisteredOnesAndSurviveARestart) {
    {
        Defaults defaults(path);
        defaults.registerDefaults({{"breakLength", PropertyList(20)}, {"sound", PropertyList("Glass")}});
        EXPECT_EQ(defaults.integer("breakLength"), 20);
        // A registered value answers reads but does not count as stored.
        EXPECT_FALSE(defaults.hasPersistentValue("breakLength"));
        defaults.setInteger("breakLength", 45);
        defaults.setColor("zoneColor", Color{0.1, 0.2, 0.3, 1});
        EXPECT_EQ(defaults.integer("breakLength"), 45);
        EXPECT_TRUE(std::filesystem::exists(path)) << "without a scheduler a write saves at once";
    }
    // The first object is gone, so 45 and the colour can only come from the file. Registering 20
    // again below must not displace the stored 45.
    Defaults restarted(Defaults::standardPath());
    restarted.registerDefaults({{"breakLength", PropertyList(20)}, {"sound", PropertyList("Glass")}});
    EXPECT_EQ(restarted.integer("breakLength"), 45);
    EXPECT_EQ(restarted.string("sound"), "Glass");
    EXPECT_EQ(restarted.color("zoneColor"), (Color{0.1, 0.2, 0.3, 1}));
    restarted.removeObject("breakLength");
    EXPECT_EQ(restarted.integer("breakLength"), 20) << "removing falls back to the registered value";
    EXPECT_TRUE(restarted.object("never").isNone());
}

TEST_F(DefaultsTest, TypedGettersConvertLikeSettings) {
    Defaults defaults(path);
    defaults.registerDefaults({
        {"int", PropertyList(7)},
        {"real", PropertyList(2.75)},
        {"bool", PropertyList(true)},
        {"numeric", PropertyList("12")},
        {"yes", PropertyList("YES")},
        {"data", PropertyList(PropertyList::Data{1, 2, 3})},
    });
    struct Row {
        const char* key;
        int64_t integer;
        bool boolean;
        double real;
        std::string string;
    };
    // A real loses its fraction as an integer, 2.75 giving 2. "YES" is true as a boolean yet 0 as
    // a number, and data converts to nothing at all.
    const Row rows[] = {
        {"int", 7, true, 7, "7"},        {"real", 2, true, 2.75, "2.75"}, {"bool", 1, true, 1, "1"},
        {"numeric", 12, true, 12, "12"}, {"yes", 0, true, 0, "YES"},      {"data", 0, false, 0, ""},
        {"missing", 0, false, 0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(defaults.integer(row.key), row.integer);
        EXPECT_EQ(defaults.boolean(row.key), row.boolean);
        EXPECT_DOUBLE_EQ(defaults.real(row.key), row.real);
        EXPECT_EQ(defaults.string(row.key), row.string);
    }
    EXPECT_FALSE(defaults.color("data")) << "three bytes are no colour";
    EXPECT_FALSE(defaults.color("int"));
}

TEST_F(DefaultsTest, WritesNotifyThatKeysObserversAfterTheWrite) {
    Defaults defaults(path);
    std::vector<std::string> seen;
    // Reads the setting back inside the callback, so the log shows that the new value is already
    // visible by then. After the removal it reads as an empty string, hence the bare "a=".
    ObserverId id = defaults.observe("a", [&] { seen.push_back("a=" + defaults.string("a")); });
    defaults.observe("b", [&] { seen.push_back("b"); });
    defaults.setString("a", "1");
    defaults.setInteger("a", 2);
    defaults.removeObject("a");
    // The later write of "3" must leave no trace in the log.
    defaults.removeObserver(id);
    defaults.setString("a", "3");
    EXPECT_EQ(seen, (std::vector<std::string>{"a=1", "a=2", "a="}));
}

TEST_F(DefaultsTest, SavesAreCoalescedThroughTheScheduler) {
    Defaults defaults(path);
    std::vector<std::function<void()>> pending;
    // Keeps each save instead of running it, so the test can count the requests and choose the
    // moment.
    defaults.saveScheduler = [&](std::function<void()> save) { pending.push_back(std::move(save)); };
    defaults.setInteger("a", 1);
    defaults.setInteger("b", 2);
    defaults.setInteger("a", 3);
    // Three writes share one request, because a save is already waiting when the second and third
    // arrive.
    EXPECT_EQ(pending.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(path));
    // The save writes the state at the time it runs, so the file gets 3 for a and never saw the 1.
    pending.front()();
    auto saved = PropertyListSerialization::readXml(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["a"].integerValue(), 3);
    EXPECT_EQ((*saved)["b"].integerValue(), 2);

    // Once the waiting save has run, the next write has to ask for a new one.
    defaults.setInteger("c", 4);
    EXPECT_EQ(pending.size(), 2u);
    // Writes at once without waiting for the second request, which this test never runs.
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ((*PropertyListSerialization::readXml(path))["c"].integerValue(), 4);
}

TEST_F(DefaultsTest, ScheduledSaveAfterTheObjectIsGoneDoesNothing) {
    std::function<void()> pending;
    {
        Defaults defaults(path);
        defaults.saveScheduler = [&](std::function<void()> save) { pending = std::move(save); };
        defaults.setInteger("a", 1);
    }
    EXPECT_TRUE(std::filesystem::exists(path)) << "the object saves when it goes";
    // Runs after the object was destroyed, so the callback must find that out by itself and not
    // reach into the object.
    pending();
}

TEST_F(DefaultsTest, ReloadNotifiesOnlyKeysWhoseValueChanged) {
    Defaults defaults(path);
    defaults.registerDefaults({{"registered", PropertyList(5)}});
    // With no scheduler these three are on disk at once. That matters for the reload, which would
    // keep a write still waiting to be saved instead of treating its key as removed.
    defaults.setInteger("same", 1);
    defaults.setInteger("changed", 1);
    defaults.setInteger("removed", 1);
    std::vector<std::string> seen;
    for (const char* key : {"same", "changed", "removed", "added", "registered"})
        defaults.observe(key, [&seen, key] { seen.push_back(key); });

    // Another program rewrites the file.
    PropertyList::Dictionary outside{
        {"same", PropertyList(1)},
        {"changed", PropertyList(2)},
        {"added", PropertyList("new")},
        {"registered", PropertyList(5)},
    };
    ASSERT_TRUE(PropertyListSerialization::writeXml(PropertyList(outside), path));
    // The comparison is between effective values. "registered" goes from a registered 5 to a
    // stored 5, so its observer stays silent although the key now counts as stored.
    defaults.reload();
    EXPECT_EQ(seen, (std::vector<std::string>{"added", "changed", "removed"}));
    EXPECT_EQ(defaults.integer("changed"), 2);
    EXPECT_FALSE(defaults.hasPersistentValue("removed"));
    EXPECT_TRUE(defaults.hasPersistentValue("registered"));
}

TEST_F(DefaultsTest, KeysResolvedOnceReadTheCurrentValueAfterEveryKindOfChange) {
    Defaults defaults(path);
    // The keys are made before any value exists, so a lookup must not hold on to the first answer,
    // not even to the absence of one.
    const DictionaryKey mode("statusMode");
    const DictionaryKey colour("statusColour");
    EXPECT_EQ(defaults.integer(mode), 0) << "neither stored nor registered";
    defaults.registerDefaults({{"statusMode", PropertyList(1)}});
    EXPECT_EQ(defaults.integer(mode), 1) << "registered later";
    defaults.setInteger("statusMode", 2);
    EXPECT_EQ(defaults.integer(mode), 2) << "stored over the registered value";
    EXPECT_TRUE(defaults.boolean(mode));
    EXPECT_DOUBLE_EQ(defaults.real(mode), 2.0);
    defaults.removeObject("statusMode");
    EXPECT_EQ(defaults.integer(mode), 1) << "the stored value removed";
    EXPECT_FALSE(defaults.color(colour));
    ASSERT_TRUE(PropertyListSerialization::writeXml(
        PropertyList(PropertyList::Dictionary{{"statusMode", PropertyList(3)},
                                              {"statusColour", PropertyList(Color::blueColor().archived())}}),
        path));
    defaults.reload();
    EXPECT_EQ(defaults.integer(mode), 3) << "another program wrote the file";
    // Looking up by resolved key and by plain name must agree.
    EXPECT_EQ(defaults.color(colour), defaults.color("statusColour"));
    EXPECT_EQ(defaults.color(colour), Color::blueColor());
    // A colour read once is kept decoded only until its setting changes.
    defaults.setObject("statusColour", PropertyList(Color::blackColor().archived()));
    EXPECT_EQ(defaults.color(colour), Color::blackColor()) << "stored over the one read before";
    // The registered white stays hidden behind the stored black until the removal. A decoded
    // colour kept too long would still show black afterwards.
    defaults.registerDefaults({{"statusColour", PropertyList(Color::whiteColor().archived())}});
    defaults.removeObject("statusColour");
    EXPECT_EQ(defaults.color(colour), Color::whiteColor()) << "back to the registered colour";
}

TEST_F(DefaultsTest, ReloadKeepsWritesNotSavedYet) {
    Defaults defaults(path);
    std::function<void()> pending;
    defaults.saveScheduler = [&](std::function<void()> save) { pending = std::move(save); };
    // The scheduler holds the save back, so this value exists only in memory when the file
    // changes.
    defaults.setInteger("mine", 9);
    // No save has run yet, so nothing has created the folder.
    std::filesystem::create_directories(dirs.configHome() + "/ostrel");
    ASSERT_TRUE(PropertyListSerialization::writeXml(
        PropertyList(PropertyList::Dictionary{{"theirs", PropertyList(1)}}), path));
    // Merges the two sides: the unsaved key keeps its value and the foreign key is taken from the
    // file.
    defaults.reload();
    EXPECT_EQ(defaults.integer("mine"), 9);
    EXPECT_EQ(defaults.integer("theirs"), 1);
    // The delayed save must write both keys. Writing only its own would wipe out what the other
    // program stored.
    pending();
    auto saved = PropertyListSerialization::readXml(path);
    EXPECT_EQ((*saved)["mine"].integerValue(), 9);
    EXPECT_EQ((*saved)["theirs"].integerValue(), 1);
}

TEST_F(DefaultsTest, UnreadableFileDuringReloadKeepsTheCurrentSettings) {
    Defaults defaults(path);
    defaults.setInteger("a", 1);
    // The XML breaks off inside the dictionary, so it cannot be read as a list.
    writeFile(path, "<?xml version=\"1.0\"?><plist><dict><key>a</key>");
    CaptureStderr();
    // Reloading the same broken file a second time must add no second message.
    defaults.reload();
    defaults.reload();
    std::string output = GetCapturedStderr();
    EXPECT_EQ(defaults.integer("a"), 1);
    EXPECT_EQ(occurrences(output, "could not be read"), 1u) << output;
}

TEST_F(DefaultsTest, CorruptFileIsReportedOnceKeptAsideAndTheDefaultsApply) {
    PropertyList valid(PropertyList::Dictionary{{"breakLength", PropertyList(45)}});
    std::string xml = *PropertyListSerialization::toXml(valid);
    // Each case pairs file contents with the reason expected in parentheses in the message.
    const struct {
        const char* name;
        // A std::string and not a C string, because some cases contain a NUL that would end the
        // text early.
        std::string contents;
        const char* reason;
    } cases[] = {
        {"garbage", "\x01\x02 this is not a property list", "the contents are not a property list"},
        {"truncated", xml.substr(0, xml.size() - 12), "the property list is truncated"},
        {"empty", "", "the file is empty"},
        {"not a dictionary", *PropertyListSerialization::toXml(PropertyList(3)),
         "the property list is not a dictionary"},
        {"nested 300,000 deep", PropertyListSamples::nestedXml(300000), "the file is nested too deeply"},
        {"binary, nested 300,000 deep", PropertyListSamples::nestedBinary(300000),
         "the file is nested too deeply"},
        {"an integer beyond 64 bits",
         "<?xml version=\"1.0\"?><plist><dict><key>breakLength</key><integer>18446744073709551616</integer>"
         "</dict></plist>",
         "the property list holds an integer beyond 64 bits"},
        {"a NUL character in a string",
         PropertyListSamples::xmlList(std::string("<dict><key>name</key><string>a") + '\0' +
                                      "</string></dict>"),
         "the property list holds a NUL character"},
        {"binary, a NUL character in a key",
         PropertyListSamples::binaryList(
             {"\xD1" + PropertyListSamples::reference(1) + PropertyListSamples::reference(2),
              std::string{'\x52', 'a', '\0'}, "\x10\x01"}),
         "the property list holds a string with a NUL character"},
    };
    for (const auto& [name, contents, reason] : cases) {
        SCOPED_TRACE(name);
        // Removes what the previous case left, so the check below reads the copy made in this one.
        std::filesystem::remove(path + ".corrupt");
        writeFile(path, contents);
        CaptureStderr();
        {
            Defaults defaults(Defaults::standardPath());
            defaults.registerDefaults({{"breakLength", PropertyList(20)}});
            EXPECT_EQ(defaults.integer("breakLength"), 20);
            // Neither this reload nor the write and the destructor after it may report the damage
            // again.
            defaults.reload();
            defaults.setInteger("other", 1);
        }
        std::string output = GetCapturedStderr();
        // The path is also the beginning of the name of the copy set aside, so each mention of
        // that name counts once here too. What remains is exactly one mention of the settings file
        // itself.
        EXPECT_EQ(occurrences(output, path), 1u + occurrences(output, ".corrupt")) << output;
        EXPECT_EQ(occurrences(output, "could not be read"), 1u) << output;
        EXPECT_NE(output.find(std::string("(") + reason + ")"), std::string::npos) << output;
        EXPECT_NE(output.find(path + ".corrupt"), std::string::npos) << output;
        std::ifstream aside(path + ".corrupt", std::ios::binary);
        // The copy must match byte for byte, so nothing of the user's file is lost.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), contents);
        auto saved = PropertyListSerialization::readXml(path);
        ASSERT_TRUE(saved) << "the next save writes a sound file";
        EXPECT_EQ((*saved)["other"].integerValue(), 1);
    }
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

// Recognises a temporary by its shape, the settings file name plus a dot and six characters. The
// suffix "corrupt" has seven, so a file set aside does not count.
bool holdsATemporary(const std::string& folder) {
    const auto names = entriesOf(folder);
    return std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return name.size() == std::string("defaults.plist.XXXXXX").size() &&
               name.rfind("defaults.plist.", 0) == 0;
    });
}

TEST_F(DefaultsTest, ASaveKilledHalfWayLeavesOnlyTheSettingsFileAfterTheNextStart) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // Made before the fork, because listing a folder that does not exist would throw.
    std::filesystem::create_directories(folder);
    bool caught = false;
    for (int attempt = 0; attempt < 50 && !caught; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop and ends only by the signal, so it does not run into
        // the rest of the test.
        if (child == 0) {
            // Large settings saved at once after every write, over and over.
            Defaults defaults(path);
            // Four mebibytes make a save last long enough to be interrupted.
            const std::string large(4 << 20, 'x');
            for (int i = 0;; ++i)
                defaults.setString("large", large + std::to_string(i));
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Waits for a finished settings file as well as a temporary, so there is a whole save to
        // fall back on when the next one is cut short.
        while (!(std::filesystem::exists(path) && holdsATemporary(folder)) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The save may have finished between the last look and the signal, so only a temporary
        // still present now counts. Otherwise another attempt follows, up to 50.
        caught = holdsATemporary(folder);
    }
    ASSERT_TRUE(caught) << "no save was killed half-way";

    // Merely constructing the object has to clear away what the killed process left.
    Defaults next(path);
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"defaults.plist"});
    const std::string large = next.string("large");
    // Each stored text is the four mebibytes plus at least one digit, so a complete one is
    // strictly longer.
    EXPECT_GT(large.size(), size_t(4 << 20)) << "the last whole save is read";
    EXPECT_EQ(large.substr(0, 3), "xxx");
}

TEST_F(DefaultsTest, OnlyTemporariesNoLiveProcessIsWritingAreRemoved) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // Only the first two names have the shape of a temporary of this file. The others have a
    // suffix of five or seven characters or belong to another file.
    for (const char* name : {"defaults.plist.Ab12Cd", "defaults.plist.Zz99Yy", "defaults.plist.corrupt",
                             "defaults.plist.Ab12C", "defaults.plist.Ab12Cde", "other.plist.Ab12Cd"})
        writeFile(folder + "/" + name, "<?xml");
    // Another process writing its temporary holds a lock on it.
    const int held = ::open((folder + "/defaults.plist.Ab12Cd").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // A flock belongs to the open file and not to the process, so a lock taken here also blocks a
    // separate open of the same file within this program.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    { Defaults defaults(path); }
    // Only the unlocked Zz99Yy has gone.
    EXPECT_EQ(entriesOf(folder), (std::vector<std::string>{"defaults.plist.Ab12C", "defaults.plist.Ab12Cd",
                                                           "defaults.plist.Ab12Cde", "defaults.plist.corrupt",
                                                           "other.plist.Ab12Cd"}));
    // Once it is gone, the next start removes what it left.
    ::close(held);
    { Defaults defaults(path); }
    // Closing the descriptor released the lock, so now Ab12Cd has been removed too.
    EXPECT_EQ(entriesOf(folder), (std::vector<std::string>{"defaults.plist.Ab12C", "defaults.plist.Ab12Cde",
                                                           "defaults.plist.corrupt", "other.plist.Ab12Cd"}));
}

TEST_F(DefaultsTest, FailedSaveIsReportedAndRetriedOnTheNextSynchronize) {
    // A file where the settings folder should be: no save can succeed, even with privileges.
    std::string blocker = dirs.root() + "/blocked";
    writeFile(blocker, "in the way");
    std::string blockedPath = blocker + "/defaults.plist";
    Defaults defaults(blockedPath);
    CaptureStderr();
    // This write already tries to save and fails. The synchronize after it tries again and tells
    // the caller by returning false.
    defaults.setInteger("a", 1);
    EXPECT_FALSE(defaults.synchronize());
    std::string output = GetCapturedStderr();
    EXPECT_NE(output.find("Could not save the settings"), std::string::npos);
    EXPECT_EQ(defaults.integer("a"), 1) << "the value stays in effect";
    std::filesystem::remove(blocker);
    // Nothing was set in between, so this succeeds only if the change was still marked as unsaved
    // after the failures. It also has to create the folder where the file used to be.
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ((*PropertyListSerialization::readXml(blockedPath))["a"].integerValue(), 1);
}

} // namespace
