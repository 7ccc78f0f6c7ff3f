/*
 * Checks the conversion between seconds counted from 2001 and local date components, the day
 * boundaries across daylight-saving changes, and the two clocks. The calendar tests fix the time
 * zone first, because their expected values hold only there.
 */
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/ManualClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Sets TZ for one scope. The environment belongs to the whole process, so no other thread should
// be using local time meanwhile.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        // The old text is copied before setenv, which may invalidate the pointer.
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneScope() {
        if (m_old)
            ::setenv("TZ", m_old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Without a value when TZ was not set, in which case the destructor unsets it again.
    std::optional<std::string> m_old;
};

TEST(Calendar, BreaksDatesDownInLocalTime) {
    ZoneScope zone("UTC0");
    EXPECT_EQ(Calendar::components(0), (DateComponents{2001, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Calendar::components(86399.5), (DateComponents{2001, 1, 1, 23, 59, 59, 0.5}));
    // Rounds down to the earlier second, so the fraction is 0.75 and not negative.
    EXPECT_EQ(Calendar::components(-0.25), (DateComponents{2000, 12, 31, 23, 59, 59, 0.75}));
    EXPECT_DOUBLE_EQ(Calendar::date({2001, 1, 2, 0, 0, 0, 0.5}), 86400.5);
    // Days past the end of a month carry over: 32 January is 1 February.
    EXPECT_DOUBLE_EQ(Calendar::date({2001, 1, 32, 0, 0, 0, 0}), Calendar::date({2001, 2, 1, 0, 0, 0, 0}));
}

TEST(Calendar, DayBoundariesFollowTheTimeZoneAcrossDaylightSaving) {
    // A rule string rather than a zone name, so no time-zone database is needed.
    ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Row {
        DateComponents at;
        double hoursToNextDay;
    };
    const Row rows[] = {
        {{2024, 3, 30, 23, 50, 0, 0}, 10.0 / 60},
        // The spring-forward day has 23 hours, the autumn one 25.
        {{2024, 3, 31, 0, 0, 0, 0}, 23},
        {{2024, 10, 27, 0, 0, 0, 0}, 25},
        {{2024, 12, 31, 12, 0, 0, 0}, 12},
    };
    for (const auto& row : rows) {
        TimeInterval at = Calendar::date(row.at);
        EXPECT_DOUBLE_EQ((Calendar::startOfNextDay(at) - at) / 3600, row.hoursToNextDay) << row.at.day;
        EXPECT_EQ(Calendar::components(Calendar::startOfNextDay(at)).hour, 0);
        EXPECT_EQ(Calendar::components(Calendar::startOfDay(at)).day, row.at.day);
        EXPECT_LE(Calendar::startOfDay(at), at);
    }
}

TEST(Clock, SystemClockCountsFrom2001AndManualClockMovesOnlyWhenTold) {
    TimeInterval now = Clock::system().now();
    double unixNow = static_cast<double>(std::time(nullptr));
    // Two seconds of tolerance, since time() drops the fraction and is read slightly later.
    EXPECT_NEAR(now + kTimeIntervalSince1970, unixNow, 2);

    ManualClock clock(100);
    clock.advance(0.25);
    EXPECT_DOUBLE_EQ(clock.now(), 100.25);
    clock.set(-5);
    EXPECT_DOUBLE_EQ(clock.now(), -5);
}

} // namespace
