/*
 * Covers the small helpers for text, logging and resource files. Placeholder filling and
 * localization are checked on returned strings, logging on captured standard error, and fatal
 * errors in death tests, which run the statement in a child process so that the abort does not end
 * the test run. The bundle test builds a real resource folder with one file placed outside it.
 */
#include "platform/core/Bundle.h"
#include "platform/core/Localization.h"
#include "platform/core/Log.h"

#include "support/TemporaryXdgDirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(Localization, FillsPlaceholdersByPosition) {
    struct Row {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    };
    // Arguments are text, and a conversion such as "%.1f" rounds them only if they are numbers. In
    // the row "%n%s%x", "%n" is copied as it stands, "%s" takes the first argument and "%x" the
    // second, which gives "%n%n%s". Inserted text is not scanned again, as the last row shows, and
    // a missing argument leaves nothing.
    const Row rows[] = {
        {"Break in %@ minutes", {"5"}, "Break in 5 minutes"},
        {"%d of %ld", {"3", "10"}, "3 of 10"},
        {"%2$@ before %1$@", {"a", "b"}, "b before a"},
        {"100%% done", {}, "100% done"},
        {"%.1f s", {"2.345"}, "2.3 s"},
        {"%.0f", {"not a number"}, "not a number"},
        {"missing %@ and %@", {"one"}, "missing one and "},
        {"%n%s%x", {"%n", "%s"}, "%n%n%s"},
        {"odd %y and trailing %", {"x"}, "odd %y and trailing %"},
        {"%@", {"%@ %d %s"}, "%@ %d %s"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(formatPositional(row.format, row.args), row.expected) << row.format;
}

TEST(Localization, EnglishDefaultUnlessTheHookAnswers) {
    EXPECT_EQ(localizedString("messages", "k", "English"), "English");
    setLocalizationHook([](const std::string& table, const std::string& key) -> std::optional<std::string> {
        if (table == "messages" && key == "k")
            return "Deutsch";
        return std::nullopt;
    });
    EXPECT_EQ(localizedString("messages", "k", "English"), "Deutsch");
    EXPECT_EQ(localizedString("errors", "k", "English"), "English");
    // The hook is global, so it must be taken out again or later tests would see it.
    setLocalizationHook(nullptr);
    EXPECT_EQ(localizedString("messages", "k", "English"), "English");
}

TEST(Log, LogMessageGoesToStandardErrorWithTheProgramName) {
    testing::internal::CaptureStderr();
    logMessage("settings saved");
    std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output, std::string(program_invocation_short_name) + ": settings saved\n");
}

TEST(LogDeathTest, FatalAndAssertPrintAndAbort) {
    EXPECT_DEATH(fatal("no state"), "Fatal error: no state");
    // The file name has to follow the prefix directly, without its folders.
    EXPECT_DEATH(OSTREL_ASSERT(1 + 1 == 3, "arithmetic broke"),
                 "Fatal error: SupportTests.cpp:[0-9]+: arithmetic broke");
    OSTREL_ASSERT(true, "never shown");
}

TEST(Bundle, FindsResourcesInsideItsFolderOnly) {
    TemporaryXdgDirs dirs;
    std::string root = dirs.root() + "/resources";
    std::filesystem::create_directories(root + "/tips");
    std::ofstream(root + "/figure.png") << "png";
    std::ofstream(root + "/logo.svg") << "svg";
    std::ofstream(root + "/tips/tip1.html") << "html";
    std::ofstream(root + "/index.plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string></array></plist>\n";
    std::ofstream(dirs.root() + "/secret.txt") << "outside";
    Bundle bundle(root);

    EXPECT_EQ(bundle.pathForResource("tip1", "html", "tips"), root + "/tips/tip1.html");
    EXPECT_FALSE(bundle.pathForResource("tip2", "html", "tips"));
    // Three ways out of the folder: dots in the name, dots as the subfolder, and an absolute
    // subfolder.
    EXPECT_FALSE(bundle.pathForResource("../secret", "txt"));
    EXPECT_FALSE(bundle.pathForResource("secret", "txt", ".."));
    EXPECT_FALSE(bundle.pathForResource("secret", "txt", dirs.root()));
    // A name without an extension finds either a png or an svg file, while one with an extension
    // is used as given.
    EXPECT_EQ(bundle.imagePath("figure"), root + "/figure.png");
    EXPECT_EQ(bundle.imagePath("logo"), root + "/logo.svg");
    EXPECT_EQ(bundle.imagePath("figure.png"), root + "/figure.png");
    auto list = bundle.propertyList("index");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->arrayValue().at(0).stringValue(), "a");

    ::setenv("OSTREL_RESOURCES", root.c_str(), 1);
    EXPECT_EQ(Bundle::locateResources(), root);
    ::unsetenv("OSTREL_RESOURCES");
    EXPECT_NE(Bundle::locateResources(), root);
}

} // namespace
