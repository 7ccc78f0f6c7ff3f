/*
 * Checks the autostart entry from the escaping of its Exec value to its life on disk. The first
 * test feeds paths to the escaping alone; the others work in temporary XDG directories, where
 * toggling writes or removes one desktop file and the query reads it back. An entry counts only if
 * it would start the given executable.
 */
#include "app/LoginItem.h"
#include "support/TemporaryXdgDirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Reads through the stream buffer, so spaces and newlines are kept for an exact comparison. A file
// that can't be opened gives an empty string.
std::string contentsOf(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(LoginItem, ExecValueIsQuotedAndEscapedForDesktopEntries) {
    struct Row {
        const char* executable;
        const char* exec;
    };
    // Two layers of escaping apply in turn. A backslash becomes two when quoted and four after the
    // string escape, while a tab is touched by the string escape alone and gets one. A percent
    // sign is doubled but doesn't by itself call for quotes, and an apostrophe calls for quotes
    // but isn't escaped.
    const Row rows[] = {
        {"/usr/bin/ostrel", "/usr/bin/ostrel"},
        {"/home/ann/My Apps/ostrel", R"("/home/ann/My Apps/ostrel")"},
        // Quoting escapes the quote, then the string escapes double the backslash.
        {R"(/home/ann/say "hi"/ostrel)", R"("/home/ann/say \\"hi\\"/ostrel")"},
        {"/opt/100%/ostrel", "/opt/100%%/ostrel"},
        {"/opt/100% sure/ostrel", R"("/opt/100%% sure/ostrel")"},
        {R"(/opt/back\slash/ostrel)", R"("/opt/back\\\\slash/ostrel")"},
        {"/opt/$HOME/`x`/ostrel", R"("/opt/\\$HOME/\\`x\\`/ostrel")"},
        {"/opt/ann's/ostrel", R"("/opt/ann's/ostrel")"},
        {"/opt/a\tb/ostrel", R"("/opt/a\tb/ostrel")"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LoginItem::execValue(row.executable), row.exec) << row.executable;
}

TEST(LoginItem, ToggleWritesAndRemovesTheAutostartEntry) {
    TemporaryXdgDirs xdg;
    const std::string entry = LoginItem::autostartEntryPath();
    EXPECT_EQ(entry, xdg.configHome() + "/autostart/ostrel.desktop");
    const std::string executable = "/home/ann/My Apps/100%/ostrel";

    // An empty executable path is refused, and no file is left behind.
    EXPECT_FALSE(LoginItem::toggleLaunchAtStartup("", entry));
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_FALSE(LoginItem::isLaunchAtStartup(executable, entry));
    EXPECT_TRUE(LoginItem::toggleLaunchAtStartup(executable, entry));
    EXPECT_TRUE(LoginItem::isLaunchAtStartup(executable, entry));
    EXPECT_EQ(contentsOf(entry), "[Desktop Entry]\nType=Application\nName=Ostrel 5\nComment=Break reminder\n"
                                 "Exec=\"/home/ann/My Apps/100%%/ostrel\"\nTerminal=false\n"
                                 "X-GNOME-Autostart-enabled=true\n");
    // The entry must be the sole file in the directory, so no temporary file may remain after
    // writing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(xdg.configHome() + "/autostart"), {}), 1);
    EXPECT_FALSE(LoginItem::isLaunchAtStartup("/usr/bin/ostrel", entry));

    // The result tells that the toggle succeeded, not the new state: removing answers true just as
    // writing did.
    EXPECT_TRUE(LoginItem::toggleLaunchAtStartup(executable, entry));
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_FALSE(LoginItem::isLaunchAtStartup(executable, entry));

    // The running program's own entry, through the default path.
    EXPECT_FALSE(LoginItem::isLaunchAtStartup());
    EXPECT_TRUE(LoginItem::toggleLaunchAtStartup());
    EXPECT_TRUE(LoginItem::isLaunchAtStartup());
    EXPECT_TRUE(LoginItem::toggleLaunchAtStartup());
    EXPECT_FALSE(LoginItem::isLaunchAtStartup());
}

TEST(LoginItem, HiddenOrForeignEntriesDoNotCount) {
    TemporaryXdgDirs xdg;
    const std::string entry = LoginItem::autostartEntryPath();
    // An output stream doesn't create directories, and here the entry is written by hand before
    // any toggle could make them.
    std::filesystem::create_directories(std::filesystem::path(entry).parent_path());

    // Each temporary stream closes at the end of its statement, so the text is on disk before the
    // query reads it.
    std::ofstream(entry) << LoginItem::desktopEntry("/usr/bin/ostrel") << "Hidden=true\n";
    EXPECT_FALSE(LoginItem::isLaunchAtStartup("/usr/bin/ostrel", entry));

    // Exec in another group is not the entry's.
    std::ofstream(entry)
        << "[Desktop Entry]\nType=Application\n[Desktop Action Other]\nExec=/usr/bin/ostrel\n";
    EXPECT_FALSE(LoginItem::isLaunchAtStartup("/usr/bin/ostrel", entry));

    // Another copy's entry is replaced by this one's.
    std::ofstream(entry) << LoginItem::desktopEntry("/opt/old/ostrel");
    // Since the old entry doesn't count for this executable, the toggle sees the setting as off
    // and writes instead of removing.
    EXPECT_TRUE(LoginItem::toggleLaunchAtStartup("/usr/bin/ostrel", entry));
    EXPECT_TRUE(LoginItem::isLaunchAtStartup("/usr/bin/ostrel", entry));
    EXPECT_FALSE(LoginItem::isLaunchAtStartup("/opt/old/ostrel", entry));
}

} // namespace
