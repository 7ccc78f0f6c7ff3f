/*
 * Checks how an icon is tinted, first on a hand-made three-pixel image and then on the menu-bar
 * icon from the bundle. Both tests convert the result to plain ARGB before reading pixels, so
 * channels are compared without alpha multiplied in. Small tolerances absorb rounding in the
 * blend.
 */
#include "app/IconManager.h"

#include <gtest/gtest.h>

namespace {

TEST(IconManager, TheColourIsLaidOverWhereTheImageIsDrawnKeepingItsShape) {
    // One opaque red pixel, one half-transparent blue one, one transparent.
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 0, 255, 128));
    image.setPixel(2, 0, qRgba(0, 0, 0, 0));
    const QImage result =
        IconManager::applyColor(Color{0.6, 0.6, 0.7, 0.5}, image).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(result.size(), image.size());

    // Source-atop of (0.6, 0.6, 0.7) at 0.5: colour × 0.5 + image × 0.5, in the image's alpha.
    struct Expected {
        // For the red pixel, red is 0.5 × 153 + 0.5 × 255 = 204, green is 0.5 × 153 = 77 and blue
        // is 0.5 × 179 = 89, rounded.
        int red, green, blue, alpha;
    } expected[] = {{204, 77, 89, 255}, {77, 77, 217, 128}, {0, 0, 0, 0}};
    for (int x = 0; x < 3; ++x) {
        const QRgb pixel = result.pixel(x, 0);
        const Expected& e = expected[x];
        EXPECT_NEAR(qAlpha(pixel), e.alpha, 1) << "pixel " << x;
        // A fully transparent pixel has no meaningful colour, so only its alpha is compared.
        if (e.alpha == 0)
            continue;
        EXPECT_NEAR(qRed(pixel), e.red, 2) << "pixel " << x;
        EXPECT_NEAR(qGreen(pixel), e.green, 2) << "pixel " << x;
        EXPECT_NEAR(qBlue(pixel), e.blue, 2) << "pixel " << x;
    }
}

TEST(IconManager, TheGreyedOutMenuBarIconIsTheMenuBarIconUnderTheGreyBlue) {
    const QImage icon = IconManager::menuBarIcon().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(icon.isNull()) << "the bundle has the menu-bar icon";
    EXPECT_FALSE(IconManager::applicationIcon().isNull()) << "and the application icon";
    const QImage grey = IconManager::grayedOutMenuBarIcon().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(grey.size(), icon.size());
    int drawn = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb before = icon.pixel(x, y);
            const QRgb after = grey.pixel(x, y);
            ASSERT_NEAR(qAlpha(after), qAlpha(before), 1) << x << "," << y;
            // Only opaque pixels have their colours compared; for the others the alpha check above
            // is enough.
            if (qAlpha(before) < 255)
                continue;
            ++drawn;
            // 153 is 0.6 × 255, averaged with the icon's own red because the tint is half opaque.
            EXPECT_NEAR(qRed(after), (qRed(before) + 153) / 2, 2);
            EXPECT_NEAR(qBlue(after), (qBlue(before) + 179) / 2, 2);
        }
    // Without this an icon with no opaque pixel would pass with no colour compared.
    EXPECT_GT(drawn, 0);
}

} // namespace
