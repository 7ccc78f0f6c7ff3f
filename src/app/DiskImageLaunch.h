#pragma once

#include "foundation/SmartAppDelegate.h"

// Offers, once at launch, to copy the program off a read-only removable
// medium (mounted under /media/, /run/media/ or /mnt/) into ~/Applications and
// to start that copy, or to start a copy that is there already. It is the
// application shell's offer (SmartAppDelegate) run for this program.
//
// The launch sequence calls DiskImageLaunch::dealWithLaunchFromDiskImage()
// right after the state parameters are restored.
class DiskImageLaunch {
public:
    static void dealWithLaunchFromDiskImage();
    // With what the offer works with given (tests).
    static void dealWithLaunchFromDiskImage(SmartAppDelegate::DiskImageEnvironment environment);

    // The program's: its executable's folder, the mounts of /proc/self/mountinfo,
    // ~/Applications, the shared alert presenter, and the application's quit.
    static SmartAppDelegate::DiskImageEnvironment standardEnvironment();

    DiskImageLaunch() = delete;
};
