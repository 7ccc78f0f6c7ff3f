/*
 * Checks the conversion between seconds and ticks, four ticks to the second, and the strings built
 * from tick counts. Tables pair an input with its expected result, and the streamed input names
 * the failing row. The last test sends values through a transformer that gives the same text as
 * the full hours form.
 */
#include "engine/TimeManager.h"
#include "engine/TimeTransformer.h"

#include <gtest/gtest.h>

#include <limits>

TEST(TimeManager, ConvertsSecondsToTicksTruncatingAndSaturating) {
    struct Case {
        double seconds;
        int32_t ticks;
    };
    // The product is cut towards zero: 0.3 s is 1.2 ticks and gives 1. 536870911.75 s is exactly
    // the largest int32_t, while 8.0e8 s would be 3.2e9 ticks and is held at that limit.
    const Case cases[] = {
        {1200.0, 4800},
        {0.3, 1},
        {-0.3, -1},
        {0.0, 0},
        {0.24, 0},
        {1e10, std::numeric_limits<int32_t>::max()},
        {-1e10, std::numeric_limits<int32_t>::min()},
        {536870911.75, std::numeric_limits<int32_t>::max()},
        {8.0e8, std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeManager::convertSecondsToTicks(c.seconds), c.ticks) << c.seconds;
}

TEST(TimeManager, ConvertsTicksToSeconds) {
    EXPECT_DOUBLE_EQ(TimeManager::convertTicksToSeconds(61), 15.25);
    EXPECT_DOUBLE_EQ(TimeManager::convertTicksToSeconds(-4), -1.0);
    EXPECT_DOUBLE_EQ(TimeManager::convertTicksToSeconds(std::numeric_limits<int32_t>::max()), 536870911.75);
}

TEST(TimeManager, FormatsTickCounts) {
    struct Case {
        int32_t ticks;
        const char* minutes;
        const char* minutesAndSeconds;
        const char* full;
    };
    // 239 ticks are 59.75 s, so the minute is not yet full. Negative counts keep a sign on each
    // non-zero part of the full form, -14639 giving -1:00:-59, whereas the minutes-and-seconds
    // form shows 00:00.
    const Case cases[] = {
        {4800, "20\u2032", "20:00", "00:20:00"},       {18000, "75\u2032", "75:00", "01:15:00"},
        {239, "0\u2032", "00:59", "00:00:59"},         {1000, "4\u2032", "04:10", "00:04:10"},
        {243, "1\u2032", "01:00", "00:01:00"},         {-5, "0\u2032", "00:00", "00:00:-1"},
        {360000, "1500\u2032", "1500:00", "25:00:00"}, {14639, "60\u2032", "60:59", "01:00:59"},
        {-14639, "-60\u2032", "00:00", "-1:00:-59"},   {2440, "10\u2032", "10:10", "00:10:10"},
        {-2880, "-12\u2032", "00:00", "00:-12:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeManager::formatTimeInTicksWithOnlyMinutes(c.ticks), c.minutes) << c.ticks;
        EXPECT_EQ(TimeManager::formatTimeInTicksWithMinutesAndSeconds(c.ticks), c.minutesAndSeconds)
            << c.ticks;
        EXPECT_EQ(TimeManager::formatTimeInTicks(c.ticks), c.full) << c.ticks;
    }
}

TEST(TimeManager, FormatsTheExtremesWithoutOverflow) {
    // 2147483647 / 4 is 536870911 whole seconds: 149130 h, 48 min, 31 s.
    EXPECT_EQ(TimeManager::formatTimeInTicks(std::numeric_limits<int32_t>::max()), "149130:48:31");
    EXPECT_EQ(TimeManager::formatTimeInTicks(std::numeric_limits<int32_t>::min()), "-149130:-48:-32");
}

TEST(TimeTransformer, ShowsTicksAsTheLongestFormat) {
    TimeTransformer transformer;
    EXPECT_EQ(transformer.transformedValue(Value(int32_t(4800))), std::optional<std::string>("00:20:00"));
    EXPECT_EQ(transformer.transformedValue(Value("240")), std::optional<std::string>("00:01:00"));
    EXPECT_EQ(transformer.transformedValue(Value()), std::nullopt);
    EXPECT_FALSE(TimeTransformer::allowsReverseTransformation());
}
