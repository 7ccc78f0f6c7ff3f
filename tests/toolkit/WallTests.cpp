/*
 * Tests the wall, a container view that draws its own background and borders, splits itself in two
 * and installs constraints for what is put inside. Drawing is checked by rendering a wall into an
 * image and reading pixels. Geometry is checked by giving a window a frame, running a layout pass
 * and comparing the frames that result. A wall is not flipped by default, so its border rectangles
 * count y upwards, while image rows and the expected split frames count it downwards.
 */
#include "toolkit/BricksFactory.h"
#include "toolkit/ViewConstraints.h"
#include "toolkit/ViewHierarchy.h"
#include "toolkit/Wall.h"

#include "platform/layout/LayoutView.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using A = LayoutAttribute;

TEST(WallTest, ANewWallIsUnflippedConstraintDrivenAndOwnsTheCurrentFactory) {
    Wall wall;
    EXPECT_FALSE(wall.isFlipped());
    EXPECT_FALSE(wall.allowsVibrancy());
    EXPECT_FALSE(LayoutView::of(&wall)->translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(wall.borderColor(), Color::clearColor());
    EXPECT_FALSE(wall.backgroundColor().has_value());
    EXPECT_EQ(BricksFactory::current(), &wall.factory());
    EXPECT_EQ(wall.factory().containerView(), &wall);
    EXPECT_EQ(wall.factory().elementCreationTarget(), &wall);
    EXPECT_TRUE(wall.borderRectangles().empty());

    // One setting changes both answers; if the wall and its layout view disagreed, they would
    // count y in opposite directions.
    wall.setInheritsFlipped(true);
    EXPECT_TRUE(wall.isFlipped());
    EXPECT_TRUE(LayoutView::of(&wall)->isFlipped());
}

// Four border switches and the rectangles they give in a wall of 100 by 50. With y up, the top
// strip lies at y = 49 and the bottom one at y = 0.
struct BorderRow {
    bool top, bottom, left, right;
    std::vector<QRectF> expected;
};

TEST(WallTest, BorderRectanglesInDrawingOrder) {
    // The drawing order is right, left, top, bottom. The side strips leave the corners to the top
    // and bottom strips: with both drawn they start at y = 1 and are 50 - 2 = 48 high, with the
    // top alone they start at 0 and are 49 high, and with neither they take the full 50.
    const std::vector<BorderRow> rows = {
        {true, true, true, true, {{99, 1, 1, 48}, {0, 1, 1, 48}, {0, 49, 100, 1}, {0, 0, 100, 1}}},
        {false, false, false, true, {{99, 0, 1, 50}}},
        {true, false, true, false, {{0, 0, 1, 49}, {0, 49, 100, 1}}},
        {false, true, false, false, {{0, 0, 100, 1}}},
        {false, false, false, false, {}},
    };
    Wall wall;
    wall.resize(100, 50);
    // The same wall serves all rows, so each row sets all four switches and nothing is left over
    // from the row before.
    for (const BorderRow& row : rows) {
        wall.setDrawTopBorder(row.top);
        wall.setDrawBottomBorder(row.bottom);
        wall.setDrawLeftBorder(row.left);
        wall.setDrawRightBorder(row.right);
        EXPECT_EQ(wall.borderRectangles(), row.expected);
    }
}

QImage rendered(Wall& wall) {
    QImage image(wall.size(), QImage::Format_ARGB32);
    // White makes an unpainted pixel read as grey level 255 and gives half-transparent paint a
    // known ground.
    image.fill(Qt::white);
    // Only what the wall draws itself, not the window background.
    wall.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

TEST(WallTest, BordersPaintOnePointStripsWithTheTopAtTheVisualTop) {
    Wall wall;
    wall.resize(100, 50);
    // Half-transparent black: a pixel painted twice would come out darker.
    wall.setBorderColor(Color::blackColor().withAlpha(0.5));
    wall.setDrawTopBorder(true);
    wall.setDrawBottomBorder(true);
    wall.setDrawLeftBorder(true);
    wall.setDrawRightBorder(true);
    const QImage image = rendered(wall);
    // One coat of half-transparent black on white gives a grey of about 127, and a second would
    // bring it down to about 64. Pixels equal to this value have thus been painted a single time.
    const int once = qGray(image.pixel(50, 0));
    EXPECT_LT(once, 200);
    EXPECT_GT(once, 100);
    EXPECT_EQ(qGray(image.pixel(0, 0)), once); // corners are painted once
    EXPECT_EQ(qGray(image.pixel(99, 49)), once);
    EXPECT_EQ(qGray(image.pixel(0, 25)), once);
    EXPECT_EQ(qGray(image.pixel(99, 25)), once);
    EXPECT_EQ(qGray(image.pixel(50, 49)), once);
    EXPECT_EQ(qGray(image.pixel(50, 25)), 255); // the inside is untouched
    EXPECT_EQ(qGray(image.pixel(1, 1)), 255);

    wall.setDrawBottomBorder(false);
    wall.setDrawLeftBorder(false);
    wall.setDrawRightBorder(false);
    const QImage topOnly = rendered(wall);
    EXPECT_EQ(qGray(topOnly.pixel(50, 0)), once); // the y-up top strip is Qt's first row
    EXPECT_EQ(qGray(topOnly.pixel(50, 49)), 255);
}

TEST(WallTest, TheBackgroundClosureReplacesTheColourFill) {
    Wall wall;
    wall.resize(40, 20);
    wall.setBackgroundColor(Color::redColor());
    EXPECT_EQ(QColor(rendered(wall).pixel(20, 10)), QColor(Qt::red));

    int calls = 0;
    QRectF given;
    wall.backgroundDrawingFunc = [&](QPainter&, const QRectF& bounds) {
        ++calls;
        given = bounds;
    };
    const QImage image = rendered(wall);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(given, QRectF(0, 0, 40, 20));
    // White although the background colour is red: the closure draws nothing, and the fill is left
    // out rather than painted beneath it.
    EXPECT_EQ(QColor(image.pixel(20, 10)), QColor(Qt::white));
}

// A wall whose accessors answer other colours than its fields hold, as a subclass may.
class RecolouredWall : public Wall {
public:
    std::optional<Color> backgroundColor() const override { return Color::blueColor(); }
    Color borderColor() const override { return Color::greenColor(); }
};

TEST(WallTest, BackgroundAndBorderAreDrawnInTheColoursTheAccessorsAnswer) {
    RecolouredWall wall;
    wall.resize(40, 20);
    wall.setBackgroundColor(Color::redColor()); // the field, overridden by the accessor
    wall.setDrawLeftBorder(true);
    const QImage image = rendered(wall);
    // Blue and green show that drawing asks the virtual accessors; reading the stored background
    // would give the red set above.
    EXPECT_EQ(QColor(image.pixel(20, 10)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(0, 10)), QColor(Qt::green));
}

// Records the rectangles it is asked to redisplay and does not pass them on to the base class, so
// requests can be counted without showing a window.
class RecordingWall : public Wall {
public:
    std::vector<QRectF> redisplayed;

protected:
    void setNeedsDisplayInRect(const QRectF& rect) override { redisplayed.push_back(rect); }
};

TEST(WallTest, OnlyColourWritesAskForRedisplay) {
    RecordingWall wall;
    wall.resize(30, 10);
    wall.setDrawTopBorder(true);
    wall.backgroundDrawingFunc = [](QPainter&, const QRectF&) {};
    EXPECT_TRUE(wall.redisplayed.empty());
    wall.setBorderColor(Color::redColor());
    wall.setBackgroundColor(std::nullopt);
    // Clearing the background counts as a colour write even though none was set before. Each of
    // the two writes asks for the whole wall of 30 by 10.
    EXPECT_EQ(wall.redisplayed, (std::vector<QRectF>{{0, 0, 30, 10}, {0, 0, 30, 10}}));
}

// One way to split a wall of 200 by 300. The factor is a length for a constant size and a share of
// the whole for a proportional one, and the direction names the side where the part of that size
// lies.
struct SplitRow {
    SplittingSize size;
    double factor;
    SplitDirection direction;
    QRectF first; // y down, in the splitting wall
    QRectF second;
    // The first part is the upper or left one, so it carries the given size for top and left, and
    // the second part carries it for bottom and right.
    bool sizedIsFirst;
};

TEST(WallTest, SplitGeometryAfterLayout) {
    // For the third row, 0.25 of the width 200 is 50, so the right part covers x from 150 to 200
    // and the first part keeps the other 150.
    const std::vector<SplitRow> rows = {
        {SplittingSize::constant, 100, SplitDirection::top, {0, 0, 200, 100}, {0, 100, 200, 200}, true},
        {SplittingSize::proportional,
         0.5,
         SplitDirection::bottom,
         {0, 0, 200, 150},
         {0, 150, 200, 150},
         false},
        {SplittingSize::proportional,
         0.25,
         SplitDirection::right,
         {0, 0, 150, 300},
         {150, 0, 50, 300},
         false},
        {SplittingSize::constant, 30, SplitDirection::left, {0, 0, 30, 300}, {30, 0, 170, 300}, true},
    };
    for (const SplitRow& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.direction));
        // Made anew for each row, so that the constraints counted below come from a single split.
        QWidget window;
        LayoutView::of(&window)->setFrame(QRectF(0, 0, 200, 300));
        auto* splitting = new Wall();
        addView(&window, splitting, [](LayoutConstraintMaker& make) { make.fillContainer(); });
        auto [first, second] = splitting->split(row.size, row.factor, row.direction);
        EXPECT_EQ(first->parentWidget(), splitting);
        EXPECT_EQ(second->parentWidget(), splitting);
        EXPECT_EQ(subviews(splitting), (QList<QWidget*>{first, second}));

        const auto& installed = LayoutView::of(splitting)->constraints();
        ASSERT_EQ(installed.size(), 8u);
        Wall* sized = row.sizedIsFirst ? first : second;
        for (size_t i = 0; i < 8; ++i) {
            // The sized part's four constraints come before the other part's four, even where the
            // sized part is the second one: for a bottom split, indexes 0 to 3 belong to second.
            EXPECT_EQ(installed[i]->firstView(), i < 4 ? sized : (row.sizedIsFirst ? second : first)) << i;
            EXPECT_TRUE(installed[i]->isRequired());
        }

        LayoutView::of(&window)->layoutSubtreeIfNeeded();
        EXPECT_EQ(LayoutView::of(first)->frame(), row.first);
        EXPECT_EQ(LayoutView::of(second)->frame(), row.second);
        // Frames can come out right by chance while a position or size is left open; this check
        // catches that.
        EXPECT_FALSE(LayoutView::of(first)->hasAmbiguousLayout());
        EXPECT_FALSE(LayoutView::of(second)->hasAmbiguousLayout());
    }
}

TEST(WallTest, FillWallWithTiesTheWallsEdgesToTheView) {
    // A view() method is enough for fillWallWith(); the struct needs no base class.
    struct Controller {
        QWidget* view() const { return root; }
        QWidget* root = new QWidget();
    } controller;
    // Three children, to match the count of 3 in the printed line.
    new QWidget(controller.root);
    new QWidget(controller.root);
    new QWidget(controller.root);

    Wall wall;
    testing::internal::CaptureStdout();
    wall.fillWallWith(controller);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "new view subview count: 3\n");
    EXPECT_EQ(controller.root->parentWidget(), &wall);
    const auto& installed = LayoutView::of(&wall)->constraints();
    ASSERT_EQ(installed.size(), 4u);
    const A order[] = {A::top, A::bottom, A::left, A::right};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(installed[i]->firstView(), &wall);
        EXPECT_EQ(installed[i]->firstAttribute(), order[i]);
        EXPECT_EQ(installed[i]->secondView(), controller.root);
        EXPECT_EQ(installed[i]->secondAttribute(), order[i]);
        EXPECT_DOUBLE_EQ(installed[i]->constant(), 0);
    }
    // The view's own autoresizing setting is left as it was.
    EXPECT_TRUE(LayoutView::of(controller.root)->translatesAutoresizingMaskIntoConstraints());
}

TEST(WallTest, ACentredInnerWallSharesTopBottomAndCentre) {
    // The top-level factory exists already, as in any process that has added a brick.
    BricksFactory::topLevel();
    QWidget window;
    LayoutView::of(&window)->setFrame(QRectF(0, 0, 300, 100));
    auto* wall = new Wall();
    addView(&window, wall, [](LayoutConstraintMaker& make) { make.fillContainer(); });
    Wall* inner = wall->createCenteredWallInside();
    EXPECT_EQ(inner->parentWidget(), wall);
    // The inner wall's factory must not stay current, or bricks added next would land in the inner
    // wall instead of the outer one.
    EXPECT_EQ(BricksFactory::current(), &wall->factory());
    // The inner wall is given no width, so the caller has to add one. With 60 in a wall of 300,
    // centring puts x at (300 - 60) / 2 = 120, and the height is the full 100.
    applyConstraints(inner, [](LayoutConstraintMaker& make) { make.width(60); });
    LayoutView::of(&window)->layoutSubtreeIfNeeded();
    EXPECT_EQ(LayoutView::of(inner)->frame(), QRectF(120, 0, 60, 100));
}

TEST(WallTest, AWallFitsItsContent) {
    Wall wall;
    auto* child = new Wall();
    // The child's edges are tied to the wall's, so the child's 70 by 40 is what gives the wall its
    // fitting size.
    addView(&wall, child, [](LayoutConstraintMaker& make) { make.fillContainer().width(70).height(40); });
    EXPECT_EQ(LayoutView::of(&wall)->fittingSize(), QSizeF(70, 40));
}

TEST(WallDeathTest, DecodingAWallStopsTheProgram) {
    EXPECT_DEATH(Wall::initWithCoder(),
                 "Fatal error: Walls may only be instantiated in code, not loaded with a coder");
}

} // namespace
