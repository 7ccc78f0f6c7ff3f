/*
 * Paints a wall's background and borders, and adds the subviews that fill or divide it. Rectangles
 * are worked out in the wall's own coordinates, y up unless flipped, and converted to Qt's y-down
 * ones just before painting or an update request. Painting runs from paintEvent() to draw(), which
 * lays the background first and the border strips over it. The methods that fill or split the wall
 * add the views before installing constraints that name them.
 */
#include "toolkit/Wall.h"

#include "toolkit/BricksFactory.h"
#include "toolkit/LayoutConstraintMakerWithRelation.h"
#include "toolkit/ViewConstraints.h"
#include "toolkit/ViewHierarchy.h"

#include "foundation/EndOfLifeBag.h"
#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"
#include "platform/qt/ColorConversion.h"

#include <QPaintEvent>
#include <QPainter>

Wall::Wall(QWidget* parent)
    : QWidget(parent)
    , m_endOfLifeBag(std::make_unique<EndOfLifeBag>()) {
    m_factory = BricksFactory::create();
    setGeometry(0, 0, 0, 0);
    LayoutView::of(this)->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_factory->setContainerView(this);
    m_factory->setElementCreationTarget(this);
}

// Defined here because the unique_ptr needs EndOfLifeBag to be a complete type when it deletes it.
Wall::~Wall() = default;

void Wall::initWithCoder() {
    fatal("Walls may only be instantiated in code, not loaded with a coder");
}

void Wall::setInheritsFlipped(bool value) {
    m_inheritsFlipped = value;
    // The layout view is told as well, so that constraints and drawing share one y direction.
    LayoutView::of(this)->setFlipped(value);
}

void Wall::setBackgroundColor(std::optional<Color> color) {
    m_backgroundColor = color;
    setNeedsDisplayInRect(bounds());
}

void Wall::setBorderColor(Color color) {
    m_borderColor = color;
    setNeedsDisplayInRect(bounds());
}

QRectF Wall::bounds() const {
    return QRectF(0, 0, width(), height());
}

void Wall::setNeedsDisplayInRect(const QRectF& rect) {
    // Rounded outward to whole pixels, so a strip with fractional edges is redrawn completely.
    update(toWidgetCoordinates(rect).toAlignedRect());
}

QRectF Wall::toWidgetCoordinates(const QRectF& rect) const {
    if (isFlipped())
        return rect;
    // In a wall 100 high, a strip of height 1 at y = 99 lands at 100 - 99 - 1 = 0, the top row in
    // Qt. The mapping is its own inverse, which lets paintEvent() use it in the other direction.
    return QRectF(rect.x(), height() - rect.y() - rect.height(), rect.width(), rect.height());
}

std::vector<QRectF> Wall::borderRectangles() const {
    std::vector<QRectF> rectangles;
    if (!drawTopBorder() && !drawBottomBorder() && !drawLeftBorder() && !drawRightBorder())
        return rectangles;
    const QRectF b = bounds();
    const double x = b.x(), y = b.y(), w = b.width(), h = b.height();
    // The side strips are shortened where a top or bottom strip is drawn, so no corner is filled
    // twice, which would show with a translucent colour. With all four borders on a 100 by 50
    // wall, the left strip is (0, 1, 1, 48) and the top one (0, 49, 100, 1).
    const double t = drawTopBorder() ? 1 : 0;
    const double bottom = drawBottomBorder() ? 1 : 0;
    if (drawRightBorder())
        rectangles.emplace_back(x + w - 1, y + bottom, 1, h - t - bottom);
    if (drawLeftBorder())
        rectangles.emplace_back(x, y + bottom, 1, h - t - bottom);
    if (drawTopBorder())
        rectangles.emplace_back(x, y + h - 1, w, 1);
    if (drawBottomBorder())
        rectangles.emplace_back(x, y, w, 1);
    return rectangles;
}

void Wall::draw(QPainter& painter, const QRectF&) {
    // The full bounds map onto themselves when flipped, so neither branch has to convert them.
    if (backgroundDrawingFunc) {
        backgroundDrawingFunc(painter, bounds());
    } else if (const std::optional<Color> background = backgroundColor()) {
        painter.fillRect(bounds(), toQColor(*background));
    }

    const auto borders = borderRectangles();
    if (borders.empty())
        return;
    const QColor color = toQColor(borderColor());
    for (const QRectF& rect : borders)
        painter.fillRect(toWidgetCoordinates(rect), color);
}

void Wall::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF dirty = toWidgetCoordinates(QRectF(event->rect()));
    draw(painter, dirty);
}

Wall* Wall::createCenteredWallInside() {
    // No width is set here; only the height and the horizontal position are tied to this wall.
    return factory().wall(std::nullopt, [](LayoutConstraintMaker& make) {
        make.container()
            .pin(SmartLayoutDirectionsType::top, 0)
            .pin(SmartLayoutDirectionsType::bottom, 0)
            .pin(SmartLayoutDirectionsType::centerX, 0);
    });
}

void Wall::fillWallWithView(QWidget* view) {
    debugPrint("new view subview count: " + std::to_string(subviews(view).size()));
    // Added before the constraints are made, since they relate this wall to the view.
    addSubview(this, view);
    auto constraints = makeConstraints(this, [view](LayoutConstraintMaker& make) {
        make.andView(view)
            .pin(SmartLayoutDirectionsType::top)
            .pin(SmartLayoutDirectionsType::bottom)
            .pin(SmartLayoutDirectionsType::left)
            .pin(SmartLayoutDirectionsType::right);
    });
    applyTo(constraints, this);
}

std::pair<Wall*, Wall*> Wall::split(SplittingSize size, double factor, SplitDirection direction) {
    // Made without a parent and added through addSubview(), which also shows them if this wall is
    // already visible.
    auto* first = new Wall();
    auto* second = new Wall();
    addSubview(this, first);
    addSubview(this, second);

    // The direction decides which wall gets the size, not the order of the result. With bottom,
    // the second wall is sized and the first takes the rest.
    const bool sizedIsFirst = direction == SplitDirection::top || direction == SplitDirection::left;
    Wall* sized = sizedIsFirst ? first : second;
    Wall* rest = sizedIsFirst ? second : first;
    const bool vertical = direction == SplitDirection::top || direction == SplitDirection::bottom;

    using A = LayoutAttribute;
    // The sized wall sits against `edge`, and the other wall reaches to `opposite`. For top these
    // are top and bottom, and both walls span left to right.
    A edge = A::top, opposite = A::bottom;
    switch (direction) {
    case SplitDirection::top:
        edge = A::top, opposite = A::bottom;
        break;
    case SplitDirection::bottom:
        edge = A::bottom, opposite = A::top;
        break;
    case SplitDirection::left:
        edge = A::left, opposite = A::right;
        break;
    case SplitDirection::right:
        edge = A::right, opposite = A::left;
        break;
    }
    const A cross1 = vertical ? A::left : A::top;
    const A cross2 = vertical ? A::right : A::bottom;

    applyTo(makeConstraints(sized,
                            [&](LayoutConstraintMaker& make) {
                                // A constant size uses the factor as a length of its own.
                                // Otherwise the factor goes into a relation with this wall's
                                // height or width, so the sized wall follows when this one is
                                // resized.
                                if (size == SplittingSize::constant) {
                                    if (vertical)
                                        make.height(factor);
                                    else
                                        make.width(factor);
                                } else {
                                    auto relation = make.andView(this);
                                    if (vertical)
                                        relation.height(factor);
                                    else
                                        relation.width(factor);
                                }
                                make.andView(this).pin(edge, edge).pin(cross1, cross1).pin(cross2, cross2);
                            }),
            this);
    // The other wall gets no size of its own and stretches between the sized wall and the far
    // side. For top, its top edge meets the sized wall's bottom edge.
    applyTo(makeConstraints(
                rest,
                [&](LayoutConstraintMaker& make) {
                    // The edge facing the sized wall, against the sized wall's facing edge.
                    make.andView(sized).pin(edge, opposite);
                    make.andView(this).pin(opposite, opposite).pin(cross1, cross1).pin(cross2, cross2);
                }),
            this);
    return {first, second};
}
