/*
 * Drives a slider through its step actions and checks the function it calls with the new value.
 * The function's answer decides what the slider keeps: a rounded answer moves it, an equal one
 * leaves it alone and a not-a-number is ignored.
 */
#include "toolkit/SliderBrick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(SliderBrickTest, AQuarterRoundingFunctionLeavesOnlyQuarters) {
    std::vector<float> seen;
    SliderBrick slider([&](float value) {
        seen.push_back(value);
        return std::round(value * 4) / 4;
    });
    for (int step = 0; step < 12; ++step) {
        slider.triggerAction(QAbstractSlider::SliderSingleStepAdd);
        const float value = slider.floatValue();
        // Four times a quarter is a whole number: 0.25 gives 1 and passes, 0.3 gives 1.2 and
        // fails.
        EXPECT_FLOAT_EQ(value * 4, std::round(value * 4)) << value;
    }
    for (float value : seen) {
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
    }
}

TEST(SliderBrickTest, AnIdentityFunctionOnlyObservesAndANotANumberIsIgnored) {
    int calls = 0;
    float answer = 0;
    SliderBrick slider([&](float value) {
        ++calls;
        // While answer is 0 the value goes back unchanged; once it is NaN the slider keeps the 0.2
        // it has stepped to.
        return std::isnan(answer) ? answer : value;
    });
    slider.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(calls, 1); // not set again, so not called again
    EXPECT_FLOAT_EQ(slider.floatValue(), 0.1f);
    answer = std::numeric_limits<float>::quiet_NaN();
    slider.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_FLOAT_EQ(slider.floatValue(), 0.2f);

    SliderBrick withoutAction;
    withoutAction.triggerAction(QAbstractSlider::SliderPageStepAdd); // nothing to call, no stop
    EXPECT_FLOAT_EQ(withoutAction.floatValue(), 0.1f);
}

TEST(SliderBrickDeathTest, LoadingFromAnArchiveStopsTheProgram) {
    EXPECT_DEATH(SliderBrick::initWithCoder(), "Fatal error");
}

} // namespace
