/*
 * Hands out one clock, built on the first call and shared by later ones.
 */
#include "platform/core/Clock.h"

#include "platform/core/SystemClock.h"

Clock& Clock::system() {
    static SystemClock clock;
    return clock;
}
