/*
 * Checks the small figure icons pixel by pixel: their size, the colour they are drawn in and how
 * opacity falls from the figure to its background. The fixture skips a test when either figure
 * image cannot be found in the main bundle, and sets the shared text colour to black before each
 * one, so that no result depends on an earlier test.
 */
#include "app/MiniIconHelper.h"
#include "platform/core/Bundle.h"

#include <gtest/gtest.h>

namespace {

// Gives 0 for an image that is empty or fully transparent, so a larger result shows that something
// was drawn.
int maximumAlpha(const QImage& image) {
    int maximum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            maximum = std::max(maximum, qAlpha(image.pixel(x, y)));
    return maximum;
}

class MiniIconHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Bundle::main().imagePath("man") || !Bundle::main().imagePath("base"))
            GTEST_SKIP() << "the bundle's figure images are not built";
        MiniIconHelper::setTextColor(Color::blackColor());
    }
};

TEST_F(MiniIconHelperTest, TheIconsAreEighteenPointsAndFullTransparencyIsTheTextColour) {
    const QImage full = MiniIconHelper::miniIconForTransparency(1.0);
    EXPECT_EQ(full.size(), QSize(18, 18));
    EXPECT_EQ(full, MiniIconHelper::miniIconForColor(MiniIconHelper::textColor()));
}

TEST_F(MiniIconHelperTest, ALowTransparencyGivesAFaintFigureAndNothingOutsideIt) {
    const QImage faint = MiniIconHelper::miniIconForTransparency(0.2);
    EXPECT_GT(maximumAlpha(faint), 0);
    // The figure at 0.2 over its background at 0.5 × 0.2 of that: about 0.22.
    EXPECT_LE(maximumAlpha(faint), 64);
    EXPECT_EQ(qAlpha(faint.pixel(0, 0)), 0) << "the corner lies outside the figure's background";
}

TEST_F(MiniIconHelperTest, TheFigureIsInTheColourOverItsBackgroundAtHalfOpacity) {
    const QImage green = MiniIconHelper::miniIconForColor(Color::greenColor());
    int opaqueGreen = 0;
    int halfGreen = 0;
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 18; ++x) {
            const QColor pixel = green.pixelColor(x, y);
            EXPECT_EQ(pixel.red(), 0);
            EXPECT_EQ(pixel.blue(), 0);
            opaqueGreen += pixel.alpha() == 255;
            // Half of 255 is about 127; the band from 101 to 154 leaves room for rounding and
            // keeps out both the opaque figure and the empty corners.
            halfGreen += pixel.alpha() > 100 && pixel.alpha() < 155;
        }
    }
    EXPECT_GT(opaqueGreen, 10) << "the figure";
    EXPECT_GT(halfGreen, 10) << "its background";
}

} // namespace
