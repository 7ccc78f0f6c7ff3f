#pragma once

#include "toolkit/BrickSize.h"
#include "toolkit/LayoutConstraintMaker.h"

#include "platform/core/Image.h"
#include "platform/layout/LayoutAttribute.h"

#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CheckBoxBrick;
class DatePickerBrick;
class IntegerTextField;
class PopUpButton;
class TabWall;
class ViewWithInstrinsicSize;
class WallWithSpecialEffectsView;
class WallWithUnconfiguredSpecialEffectsView;
class PopUpButtonBrick;
class PullDownButtonBrick;
class PushButtonBrick;
class SegmentedControlBrick;
class SingleLineLabel;
class SliderBrick;
class SmartTextField;
class TextField;
class Wall;

// Puts controls (bricks) into a container view. Every wall owns one whose
// container view and element-creation target are the wall itself. Unset
// insets and brick size are inherited from the factory of the nearest
// enclosing wall, up to the process-wide top-level factory (insets 8).
// The factory made or used last is the current one; placement (`place`)
// takes its insets from it.
class BricksFactory : public std::enable_shared_from_this<BricksFactory> {
public:
    // A new factory with nothing set; it becomes the current factory.
    static std::shared_ptr<BricksFactory> create();
    // A new factory with both insets 8.0.
    static std::shared_ptr<BricksFactory> createTopLevelFactory();
    // The top of every inheritance walk, made (and made current) on first use.
    static BricksFactory& topLevel();
    // The factory made last or that added a brick last; nullptr before the first one.
    static BricksFactory* current();
    static void setCurrent(std::shared_ptr<BricksFactory> factory);
    // The factory of the view when it is a wall, else of its nearest wall ancestor, else topLevel.
    static BricksFactory& factoryFor(QWidget* containerView);
    // A new (current) factory whose container view and element-creation target are the view.
    static std::shared_ptr<BricksFactory> makeFactory(QWidget* view);

    virtual ~BricksFactory() = default;

    virtual BrickSize brickSize() const { return m_brickSize; }
    virtual void setBrickSize(BrickSize size) { m_brickSize = size; }
    virtual std::optional<double> horizontalInset() const { return m_horizontalInset; }
    virtual void setHorizontalInset(std::optional<double> inset) { m_horizontalInset = inset; }
    virtual std::optional<double> verticalInset() const { return m_verticalInset; }
    virtual void setVerticalInset(std::optional<double> inset) { m_verticalInset = inset; }
    // The brick added last, and the one before it.
    virtual QWidget* currentView() const { return m_currentView; }
    virtual void setCurrentView(QWidget* view) { m_currentView = view; }
    virtual QWidget* previous() const { return m_previous; }
    virtual void setPrevious(QWidget* view) { m_previous = view; }
    // The view this factory belongs to; the inheritance walks start at its superview.
    virtual QWidget* containerView() const { return m_containerView; }
    virtual void setContainerView(QWidget* view) { m_containerView = view; }
    // The view that receives new bricks and their constraints.
    virtual QWidget* elementCreationTarget() const { return m_elementCreationTarget; }
    virtual void setElementCreationTarget(QWidget* view) { m_elementCreationTarget = view; }

    // The signed spacing for an edge: +H for left and leading, -H for right and
    // trailing, +V for top, -V for bottom, 0 for any other attribute.
    virtual double insetFor(LayoutAttribute attribute);

    // The common tail of every brick-making operation: autoresizing
    // constraints off, this factory current, the brick added to the
    // element-creation target with the closure's constraints, accessibility
    // text from its title, and the factory's brick size applied.
    virtual void internalAddBrick(QWidget* brick, const ConstraintsClosure& constraints);

    virtual void makeCurrent();

    // Brick-making operations.
    virtual CheckBoxBrick* smartCheckBoxButton(const std::string& title, std::function<void(bool)> action,
                                               const ConstraintsClosure& constraints = {});
    virtual PushButtonBrick* pushButton(const std::string& title, std::function<void()> action,
                                        const ConstraintsClosure& constraints = {});
    virtual SegmentedControlBrick* segmentedControl(const std::vector<std::string>& titles,
                                                    std::function<void(int)> action,
                                                    const ConstraintsClosure& constraints = {});
    virtual SmartTextField* textField(const std::optional<std::string>& title,
                                      const ConstraintsClosure& constraints = {});
    virtual DatePickerBrick* datePickerBrick(const ConstraintsClosure& constraints = {});
    virtual TextField* label(const std::string& title, const ConstraintsClosure& constraints = {});
    virtual SingleLineLabel* singleLinelabel(const std::string& title,
                                             const ConstraintsClosure& constraints = {});
    virtual PopUpButtonBrick* popupButton(const ConstraintsClosure& constraints = {});
    virtual PullDownButtonBrick* pullDownButtonBrick(const std::string& title,
                                                     const ConstraintsClosure& constraints = {});
    virtual PullDownButtonBrick* smartPullDownButton(const std::string& title,
                                                     const ConstraintsClosure& constraints = {});
    virtual PullDownButtonBrick* smartPullDownButton(const Image& image,
                                                     const ConstraintsClosure& constraints = {});
    virtual PullDownButtonBrick* pullDownButton(const Image& image,
                                                const ConstraintsClosure& constraints = {});
    // A child wall; with a size, its width and height are fixed after the closure's constraints.
    virtual Wall* wall(std::optional<QSizeF> size = std::nullopt, const ConstraintsClosure& constraints = {});
    virtual SliderBrick* slider(std::function<float(float)> action, bool zeroTicksRectHack,
                                const ConstraintsClosure& constraints);
    // A push button without border, of the momentary-change type.
    virtual PushButtonBrick* borderlessButton(const std::string& title, std::function<void()> action,
                                              const ConstraintsClosure& constraints = {});
    // An untitled push button with the help bezel.
    virtual PushButtonBrick* helpButton(std::function<void()> action,
                                        const ConstraintsClosure& constraints = {});
    virtual IntegerTextField* integerTextField(int64_t initialValue,
                                               std::optional<int64_t> minValue = std::nullopt,
                                               std::optional<int64_t> maxValue = std::nullopt,
                                               const ConstraintsClosure& constraints = {});
    // A plain pull-down button titled by its first item.
    virtual PopUpButton* pullDownButton(const std::string& title, const ConstraintsClosure& constraints = {});
    // A view reporting `size` as its intrinsic content size.
    virtual ViewWithInstrinsicSize* viewWithIntrinicSize(QSizeF size,
                                                         const ConstraintsClosure& constraints = {});
    // Walls lined with an effect view (configured dark, or left at the
    // defaults); with a size, fixed like `wall`.
    virtual WallWithSpecialEffectsView* specialEffectWall(std::optional<QSizeF> size = std::nullopt,
                                                          const ConstraintsClosure& constraints = {});
    virtual WallWithUnconfiguredSpecialEffectsView*
    unconfiguredSpecialEffectWall(std::optional<QSizeF> size = std::nullopt,
                                  const ConstraintsClosure& constraints = {});
    virtual TabWall* tabWall(const ConstraintsClosure& constraints);

protected:
    BricksFactory() = default;

private:
    // Adds a wall and, with a size, fixes its width and height after the closure's constraints.
    void addWall(Wall* wall, const std::optional<QSizeF>& size, const ConstraintsClosure& constraints);
    BricksFactory* superFactory();
    double internalHorizontalInset();
    double internalVerticalInset();
    BrickSize internalGetInheritedBrickSize();
    void applyAccessibility(QWidget* brick);
    void applyBrickSize(QWidget* brick);

    BrickSize m_brickSize = BrickSize::inherited;
    std::optional<double> m_horizontalInset;
    std::optional<double> m_verticalInset;
    // Views belong to their parents (or, without a target, to the caller); the
    // factory only refers to them, and forgets a view that goes.
    QPointer<QWidget> m_currentView;
    QPointer<QWidget> m_previous;
    QPointer<QWidget> m_containerView;
    QPointer<QWidget> m_elementCreationTarget;
};
