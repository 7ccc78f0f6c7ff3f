/*
 * Creates controls and walls, places them in a target view and gives them constraints,
 * accessibility text and a control size. The creation methods configure a new widget and then pass
 * it to internalAddBrick, directly or through addWall, which does the shared work. Insets and
 * brick size that a factory leaves open are looked up through superFactory, which climbs the
 * widget tree from wall to wall and ends at the top-level factory. One current factory is shared
 * by the whole program and changes whenever a factory is created or adds a brick.
 */
#include "toolkit/BricksFactory.h"

#include "toolkit/BrickType.h"
#include "toolkit/CheckBoxBrick.h"
#include "toolkit/ControlSize.h"
#include "toolkit/DatePickerBrick.h"
#include "toolkit/PopUpButtonBrick.h"
#include "toolkit/PullDownButtonBrick.h"
#include "toolkit/PushButtonBrick.h"
#include "toolkit/SegmentedControlBrick.h"
#include "toolkit/SingleLineLabel.h"
#include "toolkit/SliderBrick.h"
#include "toolkit/SmartTextField.h"
#include "toolkit/TabWall.h"
#include "toolkit/TextFieldSizes.h"
#include "toolkit/ViewConstraints.h"
#include "toolkit/ViewHierarchy.h"
#include "toolkit/Wall.h"
#include "toolkit/WallWithSpecialEffectsView.h"
#include "toolkit/WallWithUnconfiguredSpecialEffectsView.h"

#include "foundation/IntegerTextField.h"
#include "foundation/PopUpButton.h"
#include "foundation/ViewWithInstrinsicSize.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"

#include <QAbstractButton>
#include <QStyle>

namespace {

// The original platform's momentary-change button type and help bezel style.
constexpr int momentaryChangeButtonType = 5;
constexpr int helpButtonBezelStyle = 9;

// The one slot for the current factory. It holds a shared pointer, so the current factory stays
// alive until another takes its place.
std::shared_ptr<BricksFactory>& currentFactory() {
    static std::shared_ptr<BricksFactory> factory;
    return factory;
}

// The title a brick shows, for its accessibility text: a button's title (a
// pull-down's is its first item), a non-editable text field's string value;
// none for anything else.
std::string accessibilityTextOf(QWidget* brick) {
    if (auto* button = qobject_cast<QAbstractButton*>(brick))
        return button->text().toStdString();
    if (auto* field = qobject_cast<TextField*>(brick)) {
        if (!field->isEditable())
            return field->stringValue();
    }
    return {};
}

} // namespace

std::shared_ptr<BricksFactory> BricksFactory::create() {
    // The shared pointer must exist before makeCurrent(), which calls shared_from_this() and needs
    // an owner.
    std::shared_ptr<BricksFactory> factory(new BricksFactory());
    factory->makeCurrent();
    return factory;
}

// Sets the insets that apply wherever no factory on the way up has its own.
std::shared_ptr<BricksFactory> BricksFactory::createTopLevelFactory() {
    auto factory = create();
    factory->setHorizontalInset(8.0);
    factory->setVerticalInset(8.0);
    return factory;
}

BricksFactory& BricksFactory::topLevel() {
    // Built on first use. As it goes through create(), that first call also makes the top-level
    // factory current.
    static std::shared_ptr<BricksFactory> factory = createTopLevelFactory();
    return *factory;
}

BricksFactory* BricksFactory::current() {
    return currentFactory().get();
}

void BricksFactory::setCurrent(std::shared_ptr<BricksFactory> factory) {
    currentFactory() = std::move(factory);
}

BricksFactory& BricksFactory::factoryFor(QWidget* containerView) {
    // The search includes the given view itself, so a wall yields its own factory, and a view
    // outside any wall yields the top-level one.
    for (QWidget* view = containerView; view; view = view->parentWidget()) {
        if (auto* wall = qobject_cast<Wall*>(view))
            return wall->factory();
    }
    return topLevel();
}

// The view gets two roles: as container it is where the search for the super factory starts, and
// as creation target it receives the new bricks.
std::shared_ptr<BricksFactory> BricksFactory::makeFactory(QWidget* view) {
    auto factory = create();
    factory->setContainerView(view);
    factory->setElementCreationTarget(view);
    return factory;
}

void BricksFactory::makeCurrent() {
    setCurrent(shared_from_this());
}

BricksFactory* BricksFactory::superFactory() {
    BricksFactory& top = topLevel();
    if (this == &top)
        return nullptr;
    QWidget* container = containerView();
    // The search starts one level above the container. Starting at the container would find a
    // wall's own factory again, and the inset and size lookups would never end.
    if (container && container->parentWidget())
        return &factoryFor(container->parentWidget());
    return &top;
}

// The nearest inset set wins. A wall's factory without one, inside a wall set to 4, answers 4;
// with none set on the way up, it answers the top level's 8.
double BricksFactory::internalHorizontalInset() {
    if (auto inset = horizontalInset())
        return *inset;
    BricksFactory* parent = superFactory();
    // The top-level factory ends every walk; with its own inset cleared it answers 0.
    return parent ? parent->internalHorizontalInset() : 0.0;
}

double BricksFactory::internalVerticalInset() {
    if (auto inset = verticalInset())
        return *inset;
    BricksFactory* parent = superFactory();
    return parent ? parent->internalVerticalInset() : 0.0;
}

// Signs make the offsets point inwards from the container's edges: with a horizontal inset of 8,
// left and leading give 8, right and trailing give -8. Attributes that aren't edges, such as
// width, get 0.
double BricksFactory::insetFor(LayoutAttribute attribute) {
    switch (attribute) {
    case LayoutAttribute::left:
    case LayoutAttribute::leading:
        return internalHorizontalInset();
    case LayoutAttribute::right:
    case LayoutAttribute::trailing:
        return -internalHorizontalInset();
    case LayoutAttribute::top:
        return internalVerticalInset();
    case LayoutAttribute::bottom:
        return -internalVerticalInset();
    default:
        return 0;
    }
}

BrickSize BricksFactory::internalGetInheritedBrickSize() {
    if (brickSize() != BrickSize::inherited)
        return brickSize();
    BricksFactory* parent = superFactory();
    // A top-level factory that is itself set to inherited has no parent to ask, so the walk ends
    // with standard.
    return parent ? parent->internalGetInheritedBrickSize() : BrickSize::standard;
}

// The shared last step for new bricks. Callers finish setting titles and other content first,
// because the accessibility text is read from the brick here.
void BricksFactory::internalAddBrick(QWidget* brick, const ConstraintsClosure& constraints) {
    LayoutView::of(brick)->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Done before the constraints closure runs, so code in the closure that asks for the current
    // factory gets this one.
    makeCurrent();
    // The old current view becomes the previous one before it is overwritten, which lets a closure
    // place the new brick relative to its neighbour. For the first brick there is nothing to hand
    // over and previous stays as it was.
    if (currentView())
        setPrevious(currentView());
    setCurrentView(brick);

    // The brick must be in the target before its constraints are installed there. Without a target
    // the brick isn't added to a view, its constraints are ignored, and placing it is left to the
    // caller.
    if (QWidget* target = elementCreationTarget()) {
        addSubview(target, brick);
        if (constraints)
            applyTo(makeConstraints(brick, constraints), target);
    }

    applyAccessibility(brick);
    applyBrickSize(brick);
}

void BricksFactory::applyAccessibility(QWidget* brick) {
    // An identifier that is already set is kept, and the label is then left alone as well.
    // Otherwise both receive the same text.
    if (!accessibilityIdentifier(brick).empty())
        return;
    const std::string text = accessibilityTextOf(brick);
    if (text.empty())
        return;
    setAccessibilityIdentifier(brick, text);
    setAccessibilityLabel(brick, text);
}

void BricksFactory::applyBrickSize(QWidget* brick) {
    BrickSize size = brickSize();
    // The rest of the method sees only standard, small or mini, so the two-way tests below can
    // take anything that isn't small as mini.
    if (size == BrickSize::inherited)
        size = internalGetInheritedBrickSize();
    if (size == BrickSize::standard)
        return;

    // The order of the tests matters: a brick that knows how to resize itself does so, even if it
    // is also a text field or another control. Text fields come next, and the plain control size
    // is the last resort. Views that fit none of these keep their size.
    if (auto* sized = dynamic_cast<BrickType*>(brick)) {
        if (size == BrickSize::small)
            sized->small();
        else
            sized->mini();
        return;
    }
    if (auto* field = qobject_cast<TextField*>(brick)) {
        // Every text field resizes itself like a brick: control size, then the system font.
        if (size == BrickSize::small)
            TextFieldSizes::small(field);
        else
            TextFieldSizes::mini(field);
        return;
    }
    if (isControl(brick))
        setControlSize(brick, size == BrickSize::small ? ControlSize::small : ControlSize::mini);
}

CheckBoxBrick* BricksFactory::smartCheckBoxButton(const std::string& title, std::function<void(bool)> action,
                                                  const ConstraintsClosure& constraints) {
    auto* brick = new CheckBoxBrick(title, std::move(action));
    internalAddBrick(brick, constraints);
    return brick;
}

PushButtonBrick* BricksFactory::pushButton(const std::string& title, std::function<void()> action,
                                           const ConstraintsClosure& constraints) {
    auto* brick = new PushButtonBrick(title, std::move(action));
    internalAddBrick(brick, constraints);
    return brick;
}

SegmentedControlBrick* BricksFactory::segmentedControl(const std::vector<std::string>& titles,
                                                       std::function<void(int)> action,
                                                       const ConstraintsClosure& constraints) {
    auto* brick = new SegmentedControlBrick();
    // The count comes first because labels are set by segment index: titles "A" and "B" make two
    // segments, labelled 0 and 1. An empty list makes none.
    brick->setSegmentCount(static_cast<int>(titles.size()));
    for (size_t i = 0; i < titles.size(); ++i)
        brick->setLabel(titles[i], static_cast<int>(i));
    brick->selectionChangedFunction = std::move(action);
    internalAddBrick(brick, constraints);
    return brick;
}

SmartTextField* BricksFactory::textField(const std::optional<std::string>& title,
                                         const ConstraintsClosure& constraints) {
    auto* brick = new SmartTextField();
    // No title leaves the field's initial content alone, whereas an empty title is set like any
    // other.
    if (title)
        brick->setStringValue(*title);
    internalAddBrick(brick, constraints);
    return brick;
}

DatePickerBrick* BricksFactory::datePickerBrick(const ConstraintsClosure& constraints) {
    auto* brick = DatePickerBrick::datePicker();
    internalAddBrick(brick, constraints);
    return brick;
}

TextField* BricksFactory::label(const std::string& title, const ConstraintsClosure& constraints) {
    TextField* brick = TextField::standardLabel(title);
    internalAddBrick(brick, constraints);
    return brick;
}

SingleLineLabel* BricksFactory::singleLinelabel(const std::string& title,
                                                const ConstraintsClosure& constraints) {
    auto* brick = new SingleLineLabel(title);
    internalAddBrick(brick, constraints);
    return brick;
}

PopUpButtonBrick* BricksFactory::popupButton(const ConstraintsClosure& constraints) {
    auto* brick = new PopUpButtonBrick();
    internalAddBrick(brick, constraints);
    return brick;
}

PullDownButtonBrick* BricksFactory::pullDownButtonBrick(const std::string& title,
                                                        const ConstraintsClosure& constraints) {
    auto* brick = new PullDownButtonBrick(title);
    internalAddBrick(brick, constraints);
    return brick;
}

// Another name for pullDownButtonBrick; the brick is added once, by that method.
PullDownButtonBrick* BricksFactory::smartPullDownButton(const std::string& title,
                                                        const ConstraintsClosure& constraints) {
    return pullDownButtonBrick(title, constraints);
}

PullDownButtonBrick* BricksFactory::pullDownButton(const Image& image,
                                                   const ConstraintsClosure& constraints) {
    auto* brick = new PullDownButtonBrick(image);
    internalAddBrick(brick, constraints);
    return brick;
}

PullDownButtonBrick* BricksFactory::smartPullDownButton(const Image& image,
                                                        const ConstraintsClosure& constraints) {
    return pullDownButton(image, constraints);
}

Wall* BricksFactory::wall(std::optional<QSizeF> size, const ConstraintsClosure& constraints) {
    auto* wall = new Wall();
    addWall(wall, size, constraints);
    return wall;
}

void BricksFactory::addWall(Wall* wall, const std::optional<QSizeF>& size,
                            const ConstraintsClosure& constraints) {
    // Adding comes first, since the size constraints below are installed on the target and the
    // wall must already be inside it.
    internalAddBrick(wall, constraints);
    if (size) {
        QWidget* target = elementCreationTarget();
        // Only a wall with a size needs the target. Without a size, a wall may be created by a
        // factory that has none and be placed later.
        if (!target)
            fatal("A wall with a size needs a factory with an element-creation target");
        // The size constraints are added to the caller's own, so a closure that also fixes the
        // width or height must agree with them. The lambda captures size by reference and is good
        // only during this call.
        applyTo(makeConstraints(wall,
                                [&](LayoutConstraintMaker& make) {
                                    make.width(size->width());
                                    make.height(size->height());
                                }),
                target);
    }
}

SliderBrick* BricksFactory::slider(std::function<float(float)> action, bool zeroTicksRectHack,
                                   const ConstraintsClosure& constraints) {
    auto* brick = new SliderBrick(std::move(action));
    // Set before the brick is added, so the flag already holds when the constraints closure runs.
    brick->returnZeroRectForTickMarks = zeroTicksRectHack;
    internalAddBrick(brick, constraints);
    return brick;
}

PushButtonBrick* BricksFactory::borderlessButton(const std::string& title, std::function<void()> action,
                                                 const ConstraintsClosure& constraints) {
    auto* brick = new PushButtonBrick(title, std::move(action));
    // The look is settled before adding; the title still serves as the accessibility text.
    brick->setFlat(true);
    brick->setButtonType(momentaryChangeButtonType);
    internalAddBrick(brick, constraints);
    return brick;
}

PushButtonBrick* BricksFactory::helpButton(std::function<void()> action,
                                           const ConstraintsClosure& constraints) {
    // With an empty title, applyAccessibility finds no text and sets neither identifier nor label.
    // A caller who wants them must set them on the returned button.
    auto* brick = new PushButtonBrick(std::string(), std::move(action));
    brick->setBezelStyle(helpButtonBezelStyle);
    // The help bezel's question mark is a picture, not a title.
    brick->setIcon(brick->style()->standardIcon(QStyle::SP_DialogHelpButton));
    internalAddBrick(brick, constraints);
    return brick;
}

IntegerTextField* BricksFactory::integerTextField(int64_t initialValue, std::optional<int64_t> minValue,
                                                  std::optional<int64_t> maxValue,
                                                  const ConstraintsClosure& constraints) {
    IntegerTextField* brick = TextField::integerTextField(initialValue, minValue, maxValue);
    internalAddBrick(brick, constraints);
    return brick;
}

// Unlike the overload that takes an image, this one makes a plain PopUpButton, not a
// PullDownButtonBrick. For a brick with a title, use pullDownButtonBrick.
PopUpButton* BricksFactory::pullDownButton(const std::string& title, const ConstraintsClosure& constraints) {
    PopUpButton* brick = PopUpButton::standardPullDownButton(title);
    internalAddBrick(brick, constraints);
    return brick;
}

ViewWithInstrinsicSize* BricksFactory::viewWithIntrinicSize(QSizeF size,
                                                            const ConstraintsClosure& constraints) {
    // The size is passed as a rectangle at the origin; where the view ends up is left to the
    // constraints.
    auto* brick = new ViewWithInstrinsicSize(QRectF(QPointF(0, 0), size));
    internalAddBrick(brick, constraints);
    return brick;
}

WallWithSpecialEffectsView* BricksFactory::specialEffectWall(std::optional<QSizeF> size,
                                                             const ConstraintsClosure& constraints) {
    auto* wall = new WallWithSpecialEffectsView();
    // Goes through addWall, so the rule for plain walls holds here too: a size requires an
    // element-creation target.
    addWall(wall, size, constraints);
    return wall;
}

WallWithUnconfiguredSpecialEffectsView*
BricksFactory::unconfiguredSpecialEffectWall(std::optional<QSizeF> size,
                                             const ConstraintsClosure& constraints) {
    auto* wall = new WallWithUnconfiguredSpecialEffectsView();
    addWall(wall, size, constraints);
    return wall;
}

// A tab wall takes no size, so it skips addWall and can be made without a target.
TabWall* BricksFactory::tabWall(const ConstraintsClosure& constraints) {
    auto* brick = new TabWall();
    internalAddBrick(brick, constraints);
    return brick;
}
