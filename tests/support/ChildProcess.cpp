/*
 * Starts a program with posix_spawnp, reads its output line by line through a pipe, and reaps it.
 * A successful start() leaves the child's pid and, if asked for, the pipe's read end; readLine()
 * fills a buffer from that end, while wait() and isRunning() ask waitpid without blocking. A
 * positive pid means a child not yet reaped. Whichever method reaps it sets the pid to -1, so the
 * exit status is handed out at most once. The static helpers each use a local object, whose
 * destructor ends a child that overran its time.
 */
#include "support/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using SteadyClock = std::chrono::steady_clock;

std::vector<std::string> mergedEnvironment(const std::map<std::string, std::string>& extra) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        // An inherited "DISPLAY=:0" gives the name DISPLAY and is dropped when `extra` has that
        // name, so the child never sees two values for it.
        auto name = text.substr(0, text.find('='));
        if (!extra.contains(name))
            result.push_back(text);
    }
    for (auto& [name, value] : extra)
        result.push_back(name + "=" + value);
    return result;
}

} // namespace

bool ChildProcess::start(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment, std::optional<int> pipeFd,
                         const std::string& outputFile) {
    if (arguments.empty() || m_pid > 0)
        return false;
    int fds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (pipeFd) {
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return false;
        // Keep both ends clear of the child's target number, so the dup2 below
        // always makes a fresh descriptor (without close-on-exec).
        for (int& fd : fds) {
            int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
            ::close(fd);
            fd = moved;
        }
        posix_spawn_file_actions_adddup2(&actions, fds[1], *pipeFd);
    }
    if (!outputFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Must follow the open above: standard error then shares the file's descriptor and offset,
        // and the two streams don't overwrite each other.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    auto env = mergedEnvironment(environment);
    // These pointers lead into the strings of `env`, which must stay unchanged until the spawn
    // call returns.
    std::vector<char*> envp;
    for (auto& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    int result = posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go, or readLine() would never see the end of the
    // stream after the child exits.
    if (pipeFd) {
        ::close(fds[1]);
        m_readFd = fds[0];
    }
    if (result != 0) {
        m_pid = -1;
        return false;
    }
    return true;
}

std::optional<std::string> ChildProcess::readLine(double timeoutSeconds) {
    auto deadline = SteadyClock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (true) {
        // Buffered lines come first, so they are handed out even when the timeout is zero or
        // negative.
        if (auto newline = m_buffer.find('\n'); newline != std::string::npos) {
            std::string line = m_buffer.substr(0, newline);
            m_buffer.erase(0, newline + 1);
            return line;
        }
        if (m_readFd < 0)
            return std::nullopt;
        // Recomputed on each round, so partial reads and interrupted polls don't extend the wait;
        // less than a millisecond counts as none.
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
        if (left <= 0)
            return std::nullopt;
        pollfd entry{m_readFd, POLLIN, 0};
        int ready = ::poll(&entry, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return std::nullopt;
        char chunk[256];
        ssize_t count = ::read(m_readFd, chunk, sizeof chunk);
        if (count <= 0) {
            ::close(m_readFd);
            m_readFd = -1;
            // At the end of the stream, an unfinished last line still counts: "a\nb" gives "a",
            // then "b", then nothing.
            if (!m_buffer.empty()) {
                std::string line = std::move(m_buffer);
                m_buffer.clear();
                return line;
            }
            return std::nullopt;
        }
        m_buffer.append(chunk, static_cast<size_t>(count));
    }
}

bool ChildProcess::isRunning() {
    if (m_pid <= 0)
        return false;
    int status = 0;
    // Reaping here discards the exit status, so a later wait() returns -1.
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        return false;
    }
    return true;
}

int ChildProcess::wait(double timeoutSeconds) {
    auto deadline = SteadyClock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (m_pid > 0) {
        int status = 0;
        pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            m_pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        // There is no child left to wait for, so the pid is forgotten and can't be signalled
        // later.
        if (done < 0 && errno != EINTR) {
            m_pid = -1;
            return -1;
        }
        if (SteadyClock::now() >= deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

bool ChildProcess::signal(int signalNumber) {
    return m_pid > 0 && ::kill(m_pid, signalNumber) == 0;
}

void ChildProcess::stop() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        // A result of -1 also stands for a child killed by SIGTERM; only a pid that is still
        // positive shows that the wait timed out.
        if (wait(5) < 0 && m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
    }
    if (m_readFd >= 0) {
        ::close(m_readFd);
        m_readFd = -1;
    }
}

int ChildProcess::run(const std::vector<std::string>& arguments,
                      const std::map<std::string, std::string>& environment, double timeout) {
    ChildProcess process;
    if (!process.start(arguments, environment))
        return -1;
    return process.wait(timeout);
}

std::vector<std::string> ChildProcess::outputLines(const std::vector<std::string>& arguments,
                                                   const std::map<std::string, std::string>& environment,
                                                   double timeoutSeconds) {
    ChildProcess process;
    std::vector<std::string> lines;
    if (!process.start(arguments, environment, 1))
        return lines;
    const auto deadline = SteadyClock::now() + std::chrono::duration<double>(timeoutSeconds);
    // All reads share one deadline: after 3 of 10 seconds, the next line may take 7 at most.
    while (auto line = process.readLine(std::chrono::duration<double>(deadline - SteadyClock::now()).count()))
        lines.push_back(*line);
    process.wait(std::max(0.0, std::chrono::duration<double>(deadline - SteadyClock::now()).count()));
    return lines;
}
