/*
 * Hands out the shared Qt scheduler behind the abstract TimerScheduler interface.
 */
#include "app/AppTimers.h"

#include "platform/qt/QtTimerScheduler.h"

TimerScheduler& AppTimers::scheduler() {
    return QtTimerScheduler::shared();
}
