/*
 * Checks the program's images by loading them and sampling sizes, alpha and colours, not by
 * comparison with stored pictures. Named images come from the generated bundle; the first test
 * also asks the program's own lookup, which depends on OSTREL_RESOURCES being set before the tests
 * run. The application icons and the desktop entry are read straight from the build and source
 * trees.
 */
#include "ResourceTestSupport.h"

#include "platform/core/Image.h"
#include "platform/qt/ImageRenderer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

namespace {

// Looks at alpha alone, so it measures the shape of a mask whatever its colour. Pixels at half
// strength or less, such as faint smoothed edges, are left out.
int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    return count;
}

} // namespace

TEST(IconResources, EveryImageNameTheProgramAsksForLoads) {
    for (const char* name : {"Icon", "ost5_macos_tahoe", "Yellow", "Red", "man", "base", "backdrop",
                             "AssistantBackground", "menu_bar_icon"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(bundleImage(name).isNull());
        // The same through the program's own image lookup (the bundle of $OSTREL_RESOURCES).
        EXPECT_FALSE(ImageRenderer::shared().image(Image::named(name)).isNull());
    }
    // Names given with a file extension find the image of the same base name.
    for (const char* name : {"menu_bar_icon.png", "ost5_macos_tahoe.icns"})
        EXPECT_FALSE(ImageRenderer::shared().image(Image::named(name)).isNull()) << name;
}

TEST(IconResources, TrayMasksAreEighteenPixelShapesWithTheFigureInsideItsBackground) {
    const QImage man = bundleImage("man");
    const QImage base = bundleImage("base");
    ASSERT_EQ(man.size(), QSize(18, 18));
    ASSERT_EQ(base.size(), QSize(18, 18));
    // The limits below chain together: more than 30 pixels for the figure, fewer than the
    // background has, and fewer than 18 × 18 = 324 for the background, so at least one of its
    // pixels is not opaque.
    const int figure = opaquePixels(man);
    const int background = opaquePixels(base);
    EXPECT_GT(figure, 30);
    EXPECT_LT(figure, background);
    EXPECT_LT(background, 18 * 18);
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 18; ++x) {
            // Only solid figure pixels are tested, and any alpha at all beneath them is enough, so
            // smoothed edges of the background do not fail the test.
            if (qAlpha(man.pixel(x, y)) > 200) {
                EXPECT_GT(qAlpha(base.pixel(x, y)), 0) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(bundleImage("man@2x").size(), QSize(36, 36));
}

TEST(IconResources, ZoneImagesDifferInColour) {
    const QImage green = bundleImage("ost5_macos_tahoe");
    const QImage yellow = bundleImage("Yellow");
    const QImage red = bundleImage("Red");
    // One point serves all three images, so each must be more than 40 pixels wide and 128 high.
    const QPoint inside(40, 128);
    EXPECT_GT(qGreen(green.pixel(inside)), qRed(green.pixel(inside)));
    // The margin of 60 asks for a plain difference: a red of 200 needs a green below 140.
    EXPECT_GT(qRed(red.pixel(inside)), qGreen(red.pixel(inside)) + 60);
    EXPECT_GT(qGreen(yellow.pixel(inside)), qBlue(yellow.pixel(inside)) + 60);
    EXPECT_GT(qRed(yellow.pixel(inside)), qBlue(yellow.pixel(inside)) + 60);
}

TEST(IconResources, ApplicationIconInEveryHicolorSizeAndADesktopEntry) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // arg() replaces both %1 marks, giving 48x48 for 48. A missing file loads as a null image
        // of size 0 × 0 and so fails the size check too.
        const QImage icon(QString(OSTREL_BINARY_DIR "/hicolor/%1x%1/apps/ostrel.png").arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
    QSettings entry(OSTREL_SOURCE_DIR "/resources/ostrel.desktop", QSettings::IniFormat);
    entry.beginGroup("Desktop Entry");
    EXPECT_EQ(entry.value("Type").toString(), "Application");
    EXPECT_EQ(entry.value("Exec").toString(), "ostrel");
    EXPECT_EQ(entry.value("Icon").toString(), "ostrel");
    EXPECT_FALSE(entry.value("Name").toString().isEmpty());
    // Read again as plain text to check the exact line with its closing semicolon. The line breaks
    // on both sides keep a longer key or value from matching.
    QFile file(OSTREL_SOURCE_DIR "/resources/ostrel.desktop");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\nCategories=Utility;\n"));
}
