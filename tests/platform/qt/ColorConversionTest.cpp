/*
 * Converts colours to QColor and back and checks that no component changes place or value. A
 * colour with four different components, such as 0.1, 0.2, 0.3, 0.4, makes a swap of channels
 * visible.
 */
#include "platform/qt/ColorConversion.h"

#include <gtest/gtest.h>

namespace {

// Qt keeps 16 bits a component.
constexpr double kQtStep = 1.0 / 65535;

// Allows one 16-bit step, about 0.000015, because a value may fall between two steps: 0.1 is
// 6553.5 of 65535.
void expectNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.red, expected.red, kQtStep);
    EXPECT_NEAR(actual.green, expected.green, kQtStep);
    EXPECT_NEAR(actual.blue, expected.blue, kQtStep);
    EXPECT_NEAR(actual.alpha, expected.alpha, kQtStep);
}

TEST(ColorConversionTest, ComponentsKeepTheirPlaceAndValueBothWays) {
    const Color colors[] = {
        Color::clearColor(),
        Color::whiteColor(),
        {0.1, 0.2, 0.3, 0.4},
        {1.0, 59 / 255.0, 48 / 255.0, 1.0},
        Color::darkGrayColor().withAlpha(0.6),
    };
    for (const Color& color : colors) {
        const QColor converted = toQColor(color);
        EXPECT_EQ(converted.spec(), QColor::Rgb);
        expectNear({converted.redF(), converted.greenF(), converted.blueF(), converted.alphaF()}, color);
        expectNear(toColor(converted), color);
    }
}

TEST(ColorConversionTest, QtColoursReadAsTheSameColours) {
    // Exact comparison works here because the components are 0 or 1, and both survive the 16-bit
    // storage unchanged.
    EXPECT_EQ(toColor(QColor(Qt::red)), Color::redColor());
    EXPECT_EQ(toColor(QColor(Qt::transparent)), Color::clearColor());
    // A colour Qt holds in another model is read in RGB.
    expectNear(toColor(QColor::fromHsvF(0, 1, 1, 0.5)), Color::redColor().withAlpha(0.5));
}

} // namespace
