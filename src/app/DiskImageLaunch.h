#pragma once

#include "foundation/SmartAppDelegate.h"

#include <functional>
#include <string>

// Offers, once at launch, to copy the program off a read-only removable
// medium (mounted under /media/, /run/media/ or /mnt/) into ~/Applications and
// to start that copy, or to start a copy that is there already. It is the
// application shell's offer (SmartAppDelegate) run for this program: what it
// copies is everything the program needs (the installed prefix, bin/ostrel
// with share/ostrel, or the build tree's folder with its resources/), and a
// copy takes over only after a trial run of it has found its resources;
// otherwise an alert says so and this program keeps running.
//
// The launch sequence calls DiskImageLaunch::dealWithLaunchFromDiskImage()
// right after the state parameters are restored.
class DiskImageLaunch {
public:
    // Starts a program (an executable's path) for good; false when it could not.
    using Starter = std::function<bool(const std::string& program)>;

    static void dealWithLaunchFromDiskImage();
    // With what the offer works with given (tests).
    static void dealWithLaunchFromDiskImage(SmartAppDelegate::DiskImageEnvironment environment);

    // The program's, for the executable at `executable` (this process's when
    // empty): the folder holding everything it needs, the mounts of
    // /proc/self/mountinfo, ~/Applications, the shared alert presenter, the
    // copy tried and then started by `start` (detached when unset), and the
    // application's quit.
    static SmartAppDelegate::DiskImageEnvironment standardEnvironment(const std::string& executable = "",
                                                                      Starter start = {});

    // The folder holding everything the program at `executable` needs: the
    // installed prefix when its resources are <prefix>/share/ostrel beside
    // <prefix>/bin, else the executable's own folder.
    static std::string programFolder(const std::string& executable);

    // Tries the program at `program` (`--check-resources`, in an environment
    // that leaves it to find its own resources) and starts it with `start`
    // when it finds them. Otherwise tells the user in an alert and answers false.
    static bool launchCopy(const std::string& program, const Starter& start);

    DiskImageLaunch() = delete;
};
