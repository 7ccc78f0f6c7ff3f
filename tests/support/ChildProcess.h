#pragma once

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A program started from an argument list (never through a shell), optionally
// with extra environment variables and a pipe for a chosen file descriptor.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // `arguments[0]` is looked up on PATH. When `pipeFd` is set, the child's
    // descriptor of that number is the write end of a pipe we read with readLine().
    // When `outputFile` is given, the child's standard output and error go to
    // that file (made anew), so a talkative child never blocks on a full pipe.
    bool start(const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment = {},
               std::optional<int> pipeFd = std::nullopt, const std::string& outputFile = {});
    // A line from the pipe, waiting at most `timeoutSeconds`.
    std::optional<std::string> readLine(double timeoutSeconds);
    bool isRunning();
    // SIGTERM, then SIGKILL after a grace period; waits for the child.
    void stop();
    // Waits for the child to end by itself; its exit status or -1.
    int wait(double timeoutSeconds);
    // Sends `signalNumber` to the child; false when there is no child left to
    // signal. Never pass pid() to kill() yourself: once the child has been
    // reaped it is -1, and kill(-1, …) signals every process of the user.
    bool signal(int signalNumber);
    pid_t pid() const { return m_pid; }

    // Runs a program to completion; its exit status, or -1 when it did not start or end in time.
    static int run(const std::vector<std::string>& arguments,
                   const std::map<std::string, std::string>& environment = {}, double timeoutSeconds = 10);
    // Runs a program to completion and gives the lines it wrote to its standard
    // output; empty when it did not start.
    static std::vector<std::string> outputLines(const std::vector<std::string>& arguments,
                                                const std::map<std::string, std::string>& environment = {},
                                                double timeoutSeconds = 10);

private:
    pid_t m_pid{-1};
    int m_readFd{-1};
    std::string m_buffer;
};
