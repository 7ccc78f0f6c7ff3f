/*
 * Exercises the fragment stack by hand and through build directives, comparing which views are
 * arranged, which are hidden and where layout puts them. A fragment enters the stack through
 * addFragment or, for directives, once the assembly is finalized or prepared. From then on
 * settings or variables decide whether it shows, and hiding changes its visibility priority
 * without removing it from the arranged views. Changes of setting or variable are checked right
 * after the setter, with no event loop, while frames are read only after layoutSubtreeIfNeeded.
 * The hideable tests share the process-wide Defaults, so each clears the keys it depends on.
 */
#include "toolkit/Assembly.h"
#include "toolkit/BricksFactory.h"
#include "toolkit/BuildDirectiveBuilder.h"
#include "toolkit/DynamicFragmentWallDirective.h"
#include "toolkit/FragmentInstallationExecutable.h"
#include "toolkit/FragmentStackView.h"
#include "toolkit/FragmentStackViewDirective.h"
#include "toolkit/FragmentWall.h"
#include "toolkit/FragmentWallDirective.h"
#include "toolkit/HideableFragmentWall.h"
#include "toolkit/HideableFragmentWallDirective.h"
#include "toolkit/LayoutConstraintMakerWithRelation.h"
#include "toolkit/ViewConstraints.h"
#include "toolkit/Wall.h"

#include "foundation/StraightVariable.h"

#include "platform/core/Defaults.h"
#include "platform/layout/LayoutView.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The standard settings of this test process live in a private folder (set
// before any test can open them).
const bool privateSettings = [] {
    // Static, so the folder lasts until the process ends. A plain local would delete it when the
    // lambda returns, leaving XDG_CONFIG_HOME naming a missing directory.
    static QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    return true;
}();

// Gives the number of arranged views, not -1, when the view is absent, so a missing view shows up
// as an index one past the end.
int indexOf(const FragmentStackView& stack, QWidget* view) {
    const auto& views = stack.arrangedSubviews();
    return int(std::find(views.begin(), views.end(), view) - views.begin());
}

// Reads the stack's own record of visibility rather than QWidget::isHidden, because a hidden
// fragment is still an arranged view with a priority.
bool isHiddenIn(const FragmentStackView& stack, QWidget* fragment) {
    return stack.visibilityPriorityForView(fragment) == StackViewVisibilityPriorityNotVisible;
}

TEST(FragmentStackViewTest, ANewStackIsLeftAlignedVerticalConstraintDrivenAndUnflipped) {
    FragmentStackView stack;
    EXPECT_EQ(stack.alignment(), LayoutAttribute::left);
    EXPECT_EQ(stack.orientation(), LayoutOrientation::vertical);
    EXPECT_FALSE(LayoutView::of(&stack)->translatesAutoresizingMaskIntoConstraints());
    EXPECT_FALSE(stack.isFlipped());
    EXPECT_FALSE(stack.backgroundDrawingFunc);
    EXPECT_FALSE(stack.backgroundColor);
}

// With n views arranged beforehand the new index is n - 2, but never below 0. Three views a, b, c
// become a, new, b, c, so the fragment lands at 1; with one or two views it goes to the front.
TEST(FragmentStackViewTest, SecondLastInsertionGoesBeforeTheNextToLastView) {
    // arranged views before the insertion -> index of the new fragment
    const std::vector<std::pair<int, int>> rows = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}};
    for (const auto& [before, expected] : rows) {
        FragmentStackView stack;
        for (int i = 0; i < before; ++i)
            stack.addFragment(new FragmentWall);
        auto* fragment = new FragmentWall;
        stack.insertFragmentAsSecondLast(fragment);
        EXPECT_EQ(indexOf(stack, fragment), expected) << before;
    }
    FragmentStackView stack;
    stack.addFragment(new FragmentWall);
    auto* top = new FragmentWall;
    stack.insertFragmentAtTop(top);
    EXPECT_EQ(indexOf(stack, top), 0);
}

TEST(FragmentStackViewTest, HidingKeepsTheFragmentArrangedAndTheGapCloses) {
    QWidget window;
    auto* stack = new FragmentStackView(&window);
    addView(&window, stack, [](LayoutConstraintMaker& make) {
        make.container().pin(LayoutAttribute::top, LayoutAttribute::top);
    });
    // Three fragments 20 high with a gap of 8 put the third at 2 * (20 + 8) = 56 when all show,
    // and at 28 when the middle one gives up both its height and its gap.
    std::vector<FragmentWall*> fragments;
    for (int i = 0; i < 3; ++i) {
        auto* fragment = new FragmentWall;
        applyConstraints(fragment, [](LayoutConstraintMaker& make) { make.width(50).height(20); });
        stack->addFragment(fragment);
        fragments.push_back(fragment);
    }
    stack->hideFragment(fragments[1]);
    EXPECT_EQ(stack->arrangedSubviews().size(), 3u);
    EXPECT_TRUE(isHiddenIn(*stack, fragments[1]));
    LayoutView::of(&window)->layoutSubtreeIfNeeded();
    EXPECT_DOUBLE_EQ(LayoutView::of(fragments[2])->frame().top(), 28.0);

    // Showing restores the MustHold priority, and the fragment returns to its old place because it
    // never left the arranged list.
    stack->showFragment(fragments[1]);
    EXPECT_EQ(stack->visibilityPriorityForView(fragments[1]), StackViewVisibilityPriorityMustHold);
    LayoutView::of(&window)->layoutSubtreeIfNeeded();
    EXPECT_DOUBLE_EQ(LayoutView::of(fragments[2])->frame().top(), 56.0);
}

// Gives every test a key of its own: gtest builds a new fixture per test and the static counter
// moves on each time. SetUp also drops any value stored under that key, so a test starts from the
// registered default alone.
class HideableFragmentTest : public testing::Test {
protected:
    void SetUp() override { Defaults::standard().removeObject(key); }
    const std::string key = "hideDetails" + std::to_string(counter++);
    static inline int counter = 0;
};

// The default true hides the fragment as soon as it is added. Later writes to the setting must
// reach it by themselves, since nothing here touches the fragment again.
TEST_F(HideableFragmentTest, FollowsItsSettingAfterInstallStartingFromTheRegisteredDefault) {
    FragmentStackView stack;
    auto* fragment = new HideableFragmentWall(key, true);
    stack.addFragment(fragment);
    EXPECT_EQ(fragment->parentStackView, &stack);
    EXPECT_TRUE(isHiddenIn(stack, fragment));

    Defaults::standard().setBool(key, false);
    EXPECT_FALSE(isHiddenIn(stack, fragment));
    Defaults::standard().setBool(key, true);
    EXPECT_TRUE(isHiddenIn(stack, fragment));
}

// The value is stored before the fragment is configured, so the default of true given to configure
// must not overwrite the stored false.
TEST_F(HideableFragmentTest, AStoredValueWinsOverTheRegisteredDefault) {
    Defaults::standard().setBool(key, false);
    FragmentStackView stack;
    auto* fragment = new HideableFragmentWall;
    fragment->configure(key, true);
    stack.addFragment(fragment);
    EXPECT_FALSE(isHiddenIn(stack, fragment));
}

// Covers both ends of And: with no keys the conjunction is vacuously true and hides, while with
// two keys a single false is enough to show the fragment.
TEST_F(HideableFragmentTest, AndHidesOnlyWhileEveryKeyIsTrueAndHidesWithNoKeys) {
    EXPECT_TRUE(HideableFragmentWall::And({}));
    FragmentStackView stack;
    auto* noKeys = new HideableFragmentWall;
    // The expression is set before addFragment because the first visibility is worked out during
    // installation.
    noKeys->shouldHideExpression = HideableFragmentWall::And;
    stack.addFragment(noKeys);
    EXPECT_TRUE(isHiddenIn(stack, noKeys));

    const std::string other = key + "other";
    // Initial values pair with keys by position: key gets true, and the nullopt registers nothing
    // for the second key.
    auto* both = HideableFragmentWall::embedViewInHideableFragment(
        new QWidget, {key, other}, {true, std::nullopt}, HideableFragmentWall::And);
    stack.addFragment(both);
    EXPECT_FALSE(isHiddenIn(stack, both)); // `other` reads false
    Defaults::standard().setBool(other, true);
    EXPECT_TRUE(isHiddenIn(stack, both));
    Defaults::standard().setBool(key, false);
    EXPECT_FALSE(isHiddenIn(stack, both));
    // SetUp clears only the fixture's key, so this second one has to be removed by the test
    // itself.
    Defaults::standard().removeObject(other);
}

// The new fragment is a wall, so its own factory is the current one when the
// view is placed: the insets are the ones it inherits (the top level's 8).
TEST_F(HideableFragmentTest, EmbeddingWithOffsetInsetsTheViewByTheCurrentFactory) {
    QWidget window;
    window.resize(200, 100);
    auto* stack = new FragmentStackView(&window);
    applyTo(makeConstraints(stack, [](LayoutConstraintMaker& make) { make.fillContainer(); }), &window);
    auto* content = new QWidget;
    LayoutView::of(content)->setTranslatesAutoresizingMaskIntoConstraints(false);
    applyConstraints(content, [](LayoutConstraintMaker& make) { make.height(30); });
    auto* fragment = HideableFragmentWall::embedViewInHideableFragment(content, key, false, true);
    stack->addFragment(fragment);
    // Ties the fragment's right edge to the stack, which fills the 200 wide window. The content's
    // width is then 200 - 8 - 8 = 184, and its frame is relative to the fragment.
    applyTo(makeConstraints(
                fragment,
                [](LayoutConstraintMaker& make) { make.container().pin(SmartLayoutDirectionsType::right); }),
            stack);
    LayoutView::of(&window)->layoutSubtreeIfNeeded();
    EXPECT_EQ(LayoutView::of(content)->frame(), QRectF(8, 8, 184, 30));
}

// One key with no initial value at all is accepted when assigned; the mismatch is fatal only at
// addFragment. EXPECT_DEATH runs that call in a child process, so this process carries on.
TEST_F(HideableFragmentTest, FewerInitialValuesThanKeysStopsAtInstall) {
    FragmentStackView stack;
    auto* fragment = new HideableFragmentWall;
    fragment->storageKeys = {key};
    EXPECT_DEATH(stack.addFragment(fragment), "fewer initial values");
}

// The closures return whether to hide, not whether to show: the first negates its variable, and
// the third hides while the count is 0. At the start the first and second fragments therefore show
// and the third does not.
TEST(FragmentDirectiveTest, VariablesHideAndShowTheirFragmentsInsideTheBuiltStack) {
    auto showFirst = StraightVariable<bool>::create(true);
    auto count = StraightVariable<int>::create(0);
    QWidget window;
    window.resize(100, 300);
    auto sized = [](LayoutConstraintMaker& make) { make.height(40); };
    auto assembly =
        Assembly::build(BuildDirectiveBuilder::build(FragmentStackViewDirective(
                            DynamicFragmentWallDirective<bool>(AnyReadOnlyVariable<bool>(showFirst),
                                                               [](const bool& show) { return !show; })
                                .selfLayout(sized),
                            FragmentWallDirective().selfLayout(sized),
                            DynamicFragmentWallDirective<int>(AnyReadOnlyVariable<int>(count),
                                                              [](const int& n) { return n == 0; })
                                .selfLayout(sized))),
                        &window);
    // A cast to a reference throws std::bad_cast if the assembly's first view is not the stack, so
    // the test stops instead of using a null pointer.
    auto& stack = dynamic_cast<FragmentStackView&>(assembly->first());
    applyTo(makeConstraints(&stack, [](LayoutConstraintMaker& make) { make.fillContainer(); }), &window);
    EXPECT_TRUE(stack.arrangedSubviews().empty());

    // Building creates the stack, but the fragments are arranged only here, in the order in which
    // the directives were written.
    assembly->finalize();
    ASSERT_EQ(stack.arrangedSubviews().size(), 3u);
    QWidget* first = stack.arrangedSubviews()[0];
    QWidget* second = stack.arrangedSubviews()[1];
    QWidget* third = stack.arrangedSubviews()[2];
    EXPECT_FALSE(isHiddenIn(stack, first));
    EXPECT_TRUE(isHiddenIn(stack, third));
    LayoutView::of(&window)->layoutSubtreeIfNeeded();
    EXPECT_EQ(LayoutView::of(second)->frame(), QRectF(0, 48, 100, 40)); // as wide as the stack

    // Swaps which outer fragment shows. The second moves up from 48 to 0, and the third takes 40 +
    // 8 = 48.
    showFirst->setValue(false);
    count->setValue(2);
    EXPECT_TRUE(isHiddenIn(stack, first));
    EXPECT_FALSE(isHiddenIn(stack, third));
    LayoutView::of(&window)->layoutSubtreeIfNeeded();
    EXPECT_DOUBLE_EQ(LayoutView::of(second)->frame().top(), 0.0);
    EXPECT_DOUBLE_EQ(LayoutView::of(third)->frame().top(), 48.0);
}

// Installation needs both a fragment and a fragment stack as its parent. With either one lacking,
// the executable leaves the widget as it was.
TEST(FragmentDirectiveTest, InstallationOutsideAFragmentStackLeavesTheViewWhereItIs) {
    QWidget parent;
    auto* fragment = new FragmentWall(&parent);
    FragmentInstallationExecutable().execute(*fragment, nullptr, nullptr);
    EXPECT_EQ(fragment->parentWidget(), &parent);
    auto* plain = new QWidget;
    FragmentStackView stack;
    // Being a child widget of the stack does not make a view arranged; the two lists are separate.
    plain->setParent(&stack);
    FragmentInstallationExecutable().execute(*plain, nullptr, nullptr);
    EXPECT_TRUE(stack.arrangedSubviews().empty());
}

// The build code must have run before the fragment is installed, since the default it registers
// already hides the fragment once prepare returns. The key is fixed and there is no fixture, so it
// is cleared by hand.
TEST(FragmentDirectiveTest, AHideableFragmentDirectiveIsConfiguredByItsBuildCode) {
    const std::string key = "directiveFragment";
    Defaults::standard().removeObject(key);
    auto assembly = Assembly::build(
        BuildDirectiveBuilder::build(FragmentStackViewDirective(HideableFragmentWallDirective().code(
            CodeExecutionPhase::buildAndLayout,
            [key](HideableFragmentWall& wall, NullBinding*, Assembly*) { wall.configure(key, true); }))));
    assembly->prepare();
    auto& stack = dynamic_cast<FragmentStackView&>(assembly->first());
    ASSERT_EQ(stack.arrangedSubviews().size(), 1u);
    EXPECT_TRUE(isHiddenIn(stack, stack.arrangedSubviews()[0]));
    Defaults::standard().setBool(key, false);
    EXPECT_FALSE(isHiddenIn(stack, stack.arrangedSubviews()[0]));
}

} // namespace

namespace {

TEST(FragmentStackViewTest, DrawsItsBackgroundColourUnlessADrawingClosureIsSet) {
    FragmentStackView stack;
    // As a window of its own it keeps the size it is given.
    LayoutView::of(&stack)->setTranslatesAutoresizingMaskIntoConstraints(true);
    stack.resize(20, 10);
    auto rendered = [&stack] {
        QImage image(stack.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        // DrawChildren without DrawWindowBackground keeps Qt from painting the palette background,
        // so the white fill survives unless the stack itself draws.
        stack.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image.pixelColor(5, 5);
    };
    EXPECT_EQ(rendered(), QColor(Qt::white));
    stack.backgroundColor = Color::blackColor();
    EXPECT_EQ(rendered(), QColor(Qt::black));
    QRectF seenBounds;
    // The black colour is still set at this point, so a red pixel shows that the closure has the
    // last word. It receives the full bounds of the stack in its own coordinates.
    stack.backgroundDrawingFunc = [&](QPainter& painter, const QRectF& bounds) {
        seenBounds = bounds;
        painter.fillRect(bounds, Qt::red);
    };
    EXPECT_EQ(rendered(), QColor(Qt::red));
    EXPECT_EQ(seenBounds, QRectF(0, 0, 20, 10));
}

} // namespace
