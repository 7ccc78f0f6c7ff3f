/*
 * Checks two sets of static helpers that need no fixture: the lookup from key names to key codes,
 * and the outlines, gradients and colours used for drawing. Outlines are compared corner by corner
 * where they are straight, and by bounds and point tests where they have arcs.
 */
#include "app/BezierPathUtility.h"
#include "app/KeyCodeConverter.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyCodeConverter, LooksUpNamesExactly) {
    EXPECT_EQ(KeyCodeConverter::keyCodeOfString("F5"), 96);
    EXPECT_EQ(KeyCodeConverter::keyCodeOfString("UP ARROW"), 126);
    // Zero is a valid key code, so an unknown name has to be told by the missing result and not by
    // its value.
    EXPECT_EQ(KeyCodeConverter::keyCodeOfString("A"), 0);
    EXPECT_EQ(KeyCodeConverter::keyCodeOfString("0"), 29);
    EXPECT_EQ(KeyCodeConverter::keyCodeOfString("HELP"), KeyCodeConverter::keyCodeOfString("INSERT"));
    EXPECT_FALSE(KeyCodeConverter::keyCodeOfString("f5"));
    EXPECT_FALSE(KeyCodeConverter::keyCodeOfString("F14"));
    // Changes a table shared by the whole process, so the check that F14 is unknown has to come
    // first. Adding the name again replaces its code.
    KeyCodeConverter::addCharacter("F14", 107, true);
    EXPECT_EQ(KeyCodeConverter::keyCodeOfString("F14"), 107);
    KeyCodeConverter::addCharacter("F14", 108, false);
    EXPECT_EQ(KeyCodeConverter::keyCodeOfString("F14"), 108);
}

std::vector<QPointF> corners(const QPainterPath& path) {
    std::vector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.push_back(path.elementAt(i));
    return points;
}

TEST(BezierPathUtility, EventBoxOutlines) {
    const QRectF rect(10, 20, 100, 40);
    const auto down = BezierPathUtility::bezierDownBoxFittingInRect(rect, 30, 5);
    EXPECT_EQ(down.lineWidth, 1.0);
    EXPECT_EQ(down.miterLimit, 0.0);
    // The tip is at x = 10 + 30 = 40 on the edge y = 20. Its base lies 5 further in, at y = 25,
    // and runs 5 to either side, from 35 to 45.
    const std::vector<QPointF> expected = {{10, 60}, {110, 60}, {110, 25}, {45, 25},
                                           {40, 20}, {35, 25},  {10, 25},  {10, 60}};
    auto points = corners(down.path);
    // Drops elements after the expected corners. A path that is too short would be padded with (0,
    // 0) and fail the comparison.
    points.resize(expected.size());
    EXPECT_EQ(points, expected);

    const auto both = BezierPathUtility::bezierPathForEventBoxWithBothArrows(rect, 5);
    const std::vector<QPointF> bothExpected = {{10, 60}, {110, 60}, {110, 20}, {105, 25}, {15, 25}, {10, 20}};
    points = corners(both.path);
    points.resize(bothExpected.size());
    EXPECT_EQ(points, bothExpected);

    // The 5 units kept for arrows stay empty: y starts at 20 + 5 = 25 and the height is 40 - 5 =
    // 35.
    EXPECT_EQ(BezierPathUtility::bezierPathForEventBoxWithoutArrows(rect, 5).path.boundingRect(),
              QRectF(10, 25, 100, 35));
}

TEST(BezierPathUtility, RoundedBoxWithItsTriangleOnTop) {
    // The triangle takes y from 90 to 100, so the body is 90 high with corner radius 8.
    const auto box = BezierPathUtility::bezierPathFittingInRect(QRectF(0, 0, 200, 100), 50, 8, 10);
    // The box fills the rectangle below the triangle, whose tip reaches the top.
    EXPECT_EQ(box.path.boundingRect(), QRectF(0, 0, 200, 100));
    EXPECT_TRUE(box.path.contains(QPointF(50, 95)));
    EXPECT_FALSE(box.path.contains(QPointF(70, 95)));
    // Rounded corners: the corner point itself is outside, a point just inside the arc is in.
    EXPECT_FALSE(box.path.contains(QPointF(0.5, 0.5)));
    // From the arc's centre (8, 8) this point is about 5.7 away, inside the radius of 8, while
    // (0.5, 0.5) is about 10.6 away.
    EXPECT_TRUE(box.path.contains(QPointF(4, 4)));
    EXPECT_FALSE(box.path.contains(QPointF(199.5, 89.5)));
    EXPECT_TRUE(box.path.contains(QPointF(196, 86)));
}

TEST(BezierPathUtility, GradientsAndColours) {
    EXPECT_EQ(BezierPathUtility::alphaValue(), 0.7);
    // The colour stores its alpha as an integer, so 0.7 comes back slightly rounded.
    for (const auto& stop : BezierPathUtility::normalGradient())
        EXPECT_NEAR(stop.second.alphaF(), 0.7, 1e-4);
    for (const auto& stop : BezierPathUtility::pushedGradient())
        EXPECT_NEAR(stop.second.alphaF(), 0.7, 1e-4);
    EXPECT_EQ(BezierPathUtility::highlightKnobColor().size(), 4);
    EXPECT_NEAR(BezierPathUtility::highlightKnobColor()[0].second.alphaF(), 1.0, 1e-4);
    EXPECT_EQ(BezierPathUtility::disabledKnobColor(), BezierPathUtility::knobColor());
    EXPECT_EQ(BezierPathUtility::shadow().offset, QPointF(3, -5));
}

} // namespace
