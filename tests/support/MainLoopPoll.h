#pragma once

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The descriptors this thread's event loop waits on, each of which is set up
// and torn down on every wake-up of the loop. The loop runs for a moment while
// another thread reads, from /proc, the system call it sleeps in and copies
// the poll's descriptors (the call's own array, which stands still while the
// loop sleeps; a copy is kept only if the loop was still asleep after it).
// Empty when the loop was never seen asleep in poll or ppoll.
inline std::vector<int> descriptorsTheEventLoopPolls() {
    const std::string file = "/proc/self/task/" + std::to_string(::gettid()) + "/syscall";
    // "number arg1 arg2 ...": poll and ppoll take (descriptors, count, ...).
    auto asleepIn = [&file]() -> std::string {
        std::ifstream in(file);
        std::string line;
        std::getline(in, line);
        const long number = std::strtol(line.c_str(), nullptr, 10);
        return number == SYS_poll || number == SYS_ppoll ? line : std::string();
    };
    std::atomic<bool> done{false};
    std::vector<int> polled;
    std::thread watcher([&] {
        while (!done && polled.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const std::string call = asleepIn();
            unsigned long address = 0, count = 0;
            if (call.empty() || std::sscanf(call.c_str(), "%*d %lx %lx", &address, &count) != 2 || count > 64)
                continue;
            std::vector<int> seen;
            for (const pollfd& each : std::vector<pollfd>(reinterpret_cast<const pollfd*>(address),
                                                          reinterpret_cast<const pollfd*>(address) + count))
                seen.push_back(each.fd);
            if (asleepIn() == call)
                polled = seen;
        }
    });
    QEventLoop loop;
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
    done = true;
    watcher.join();
    return polled;
}

// Whether a descriptor is a socket (an X or bus connection, a signal pipe).
inline bool isSocket(int descriptor) {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && S_ISSOCK(status.st_mode);
}
