/*
 * Checks how the style kit fits a canvas into a target rectangle, that its glyph images are
 * created once and shared, and which colours a disabled box gets. Drawing is judged by reading
 * single pixels back from an image.
 */
#include "shortcuts/KeyboardShortcutsStyleKit.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using Kit = KeyboardShortcutsStyleKit;
using R = Kit::ResizingBehavior;

TEST(KeyboardShortcutsStyleKitTest, PlacesTheCanvasByEachBehaviour) {
    const QRectF canvas(0, 0, 18, 20);
    const QRectF wide(0, 0, 36, 20);
    EXPECT_EQ(Kit::apply(R::fitInside, canvas, wide), QRectF(9, 0, 18, 20));
    // Covering takes the larger scale, max(36/18, 20/20) = 2, giving 36 by 40 centred at y = (20 -
    // 40) / 2 = -10. Fitting takes the smaller, 1, and centres at x = 9.
    EXPECT_EQ(Kit::apply(R::coverTarget, canvas, wide), QRectF(0, -10, 36, 40));
    EXPECT_EQ(Kit::apply(R::fillEachAxis, canvas, wide), QRectF(0, 0, 36, 20));
    EXPECT_EQ(Kit::apply(R::unscaled, canvas, wide), QRectF(9, 0, 18, 20));
    EXPECT_EQ(Kit::apply(R::coverTarget, canvas, canvas), canvas);
    EXPECT_EQ(Kit::apply(R::fillEachAxis, canvas, QRectF()), canvas);
    EXPECT_EQ(Kit::resizingBehavior(3), R::unscaled);
    EXPECT_FALSE(Kit::resizingBehavior(4));
    EXPECT_FALSE(Kit::resizingBehavior(-1));
}

TEST(KeyboardShortcutsStyleKitTest, GlyphImagesAreSharedAndDrawn) {
    const QImage& clear = Kit::imageOfClear();
    EXPECT_EQ(&clear, &Kit::imageOfClear());
    EXPECT_EQ(clear.deviceIndependentSize(), QSizeF(18, 20));
    // The centre of the X is inked, a corner is not.
    EXPECT_GT(qAlpha(clear.pixel(clear.width() * 8 / 18, clear.height() / 2)), 0);
    EXPECT_EQ(qAlpha(clear.pixel(0, 0)), 0);
    const QImage& undo = Kit::imageOfUndo();
    EXPECT_EQ(&undo, &Kit::imageOfUndo());
    EXPECT_NE(undo, clear);
}

TEST(KeyboardShortcutsStyleKitTest, DisabledBoxUsesTheDisabledFillAndBorder) {
    QImage image(60, 22, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    Kit::drawBox(painter, QRectF(0, 0, 60, 22), QColor(Qt::red), QColor(Qt::blue), "", 60, false);
    painter.end();
    EXPECT_EQ(image.pixel(30, 11), Kit::grey(0.98).rgb());
    // The top row is the border, which keeps the red passed in; the green limit leaves room for
    // slight blending.
    EXPECT_EQ(QColor(image.pixel(30, 0)).red(), 255);
    EXPECT_LT(QColor(image.pixel(30, 0)).green(), 40);
}

} // namespace
