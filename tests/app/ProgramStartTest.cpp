/*
 * Starts the built program as a child process on settings files its reader has to refuse, and
 * checks that it recovers. For both samples it makes fresh XDG folders, plants the bad file where
 * the settings belong, and reads the child's output up to the line that reports it. The process
 * must then still run, end with 0 on SIGTERM, and leave the original bytes under a ".corrupt"
 * name. The files are compared after the child has ended, when it can no longer write to them.
 */
#include "platform/core/PropertyListSerialization.h"
#include "support/ChildProcess.h"
#include "support/PropertyListSamples.h"
#include "support/TemporaryXdgDirs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string programPath() {
    if (const char* program = std::getenv("OSTREL_PROGRAM"))
        return program;
    return std::string(OSTREL_BINARY_DIR) + "/ostrel";
}

// Binary mode and the stream-buffer iterators keep the bytes as they are, an embedded NUL
// included. A file that cannot be opened gives an empty string, which then fails the comparison
// with the sample.
std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(ProgramStart, AnUnreadableSettingsFileIsKeptAsideAndTheProgramRunsOnItsDefaults) {
    if (!fs::exists(programPath()))
        GTEST_SKIP() << "the program is not built: " << programPath();
    const struct {
        const char* name;
        // A std::string, since the second sample holds a NUL in its middle, where a C string would
        // end.
        std::string contents;
        const char* reason;
    } files[] = {
        // Deep enough to overflow the stack of a recursive reader.
        {"nested too deeply", PropertyListSamples::nestedXml(300000), "the file is nested too deeply"},
        // libplist stops the program on a string holding U+0000.
        {"a NUL character in a string",
         PropertyListSamples::xmlList(
             "<dict><key>firstLaunch</key><integer>1</integer><key>name</key><string>a" +
             std::string(1, '\0') + "</string></dict>"),
         "the property list holds a NUL character"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        TemporaryXdgDirs dirs;
        fs::create_directories(fs::path(dirs.defaultsPath()).parent_path());
        std::ofstream(dirs.defaultsPath(), std::ios::binary) << file.contents;

        ChildProcess program;
        ASSERT_TRUE(program.start({programPath()},
                                  {{"XDG_CONFIG_HOME", dirs.configHome()},
                                   {"XDG_DATA_HOME", dirs.dataHome()},
                                   {"QT_QPA_PLATFORM", "offscreen"}},
                                  2));
        std::string report;
        // If no line matches before the output gives out, the report stays empty and both searches
        // below fail.
        while (auto line = program.readLine(20)) {
            if (line->find("could not be read") != std::string::npos) {
                report = *line;
                break;
            }
        }
        EXPECT_NE(report.find(std::string("(") + file.reason + ")"), std::string::npos) << report;
        EXPECT_NE(report.find(dirs.defaultsPath() + ".corrupt"), std::string::npos) << report;
        // It goes on running, and a later start does not meet the file again.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        // An ended program has no process left to signal.
        ASSERT_TRUE(program.isRunning() && program.pid() > 0) << "the program ended after reading the file";
        program.signal(SIGTERM);
        EXPECT_EQ(program.wait(10), 0);
        EXPECT_EQ(contentsOf(dirs.defaultsPath() + ".corrupt"), file.contents);
        // No file at all is accepted here; if the program has written new settings by now, they
        // must parse.
        if (fs::exists(dirs.defaultsPath())) {
            EXPECT_TRUE(PropertyListSerialization::readXml(dirs.defaultsPath()))
                << "the new settings file is sound";
        }
    }
}

} // namespace
