/*
 * Checks how build directives are put together and how their decorators act on a view. A
 * decorator's apply() receives the view, a binding, an assembly, the phase being run and a list of
 * code blocks; depending on the decorator it runs its code, adds a block to that list or installs
 * constraints. Executables are the code inside such blocks and are also called directly here. The
 * probe types come from the support header. Death tests cover the preconditions, since a broken
 * one ends the process.
 */
#include "DirectiveTestSupport.h"

#include "toolkit/AccessibilityIdentifierExecutable.h"
#include "toolkit/ApplyToSelfAutoLayoutDecorator.h"
#include "toolkit/ApplyToSuperViewAutoLayoutDecorator.h"
#include "toolkit/BuildDirectiveBuilder.h"
#include "toolkit/CodeBlockDecorator.h"
#include "toolkit/ViewHierarchy.h"

#include "platform/layout/LayoutView.h"

#include <QFrame>

#include <gtest/gtest.h>

namespace {

using Phase = CodeExecutionPhase;

// Counts its runs, which lets a test tell code that was executed from code that was merely queued.
class CountingExecutable : public CodeBlockExecutable {
public:
    void execute(QWidget&, Binding*, Assembly*) override { ++runs; }
    int runs = 0;
};

TEST(CodeBlockDecoratorTest, BuildAndLayoutRunsAtOnceOtherPhasesQueueOneBlockOfTheirOwnPhase) {
    QWidget view;
    auto executable = std::make_shared<CountingExecutable>();
    std::vector<CodeBlock> blocks;

    // The decorator's own phase decides, not the one passed to apply(): a buildAndLayout decorator
    // runs at once even when finalize is given, hence two runs and an empty list.
    CodeBlockDecorator atOnce(Phase::buildAndLayout, executable);
    atOnce.apply(&view, nullptr, nullptr, Phase::buildAndLayout, blocks);
    atOnce.apply(&view, nullptr, nullptr, Phase::finalize, blocks);
    EXPECT_EQ(executable->runs, 2);
    EXPECT_TRUE(blocks.empty());

    auto binding = std::make_shared<ProbeBinding>("b");
    CodeBlockDecorator later(Phase::prepare, executable);
    // Neither given phase matches the decorator's prepare, and the queued block must carry prepare
    // both times. The list is cleared on each pass because apply() appends to it.
    for (Phase given : {Phase::buildAndLayout, Phase::activate}) {
        blocks.clear();
        later.apply(&view, binding, nullptr, given, blocks);
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0].phase, Phase::prepare);
        EXPECT_EQ(blocks[0].view, &view);
        EXPECT_EQ(blocks[0].binding, binding);
        EXPECT_EQ(blocks[0].executable, executable);
    }
    // Still the two runs from the first decorator: queuing a block does not execute it.
    EXPECT_EQ(executable->runs, 2);
}

TEST(CodeBlockDecoratorDeathTest, ApplyingWithoutAViewStops) {
    std::vector<CodeBlock> blocks;
    CodeBlockDecorator decorator(Phase::prepare, std::make_shared<CountingExecutable>());
    // EXPECT_DEATH runs the statement in a child process and matches the text against its error
    // output, so the test program itself carries on.
    EXPECT_DEATH(decorator.apply(nullptr, nullptr, nullptr, Phase::buildAndLayout, blocks), "without a view");
}

TEST(AutoLayoutDecoratorTest, InstallOnlyWhileBuildingAndOnlyWithAView) {
    QWidget parent;
    auto* child = new QWidget(&parent);
    std::vector<CodeBlock> blocks;
    ApplyToSuperViewAutoLayoutDecorator toSuper([](LayoutConstraintMaker& make) { make.fillContainer(); });
    ApplyToSelfAutoLayoutDecorator toSelf([](LayoutConstraintMaker& make) { make.width(40).height(20); });

    // Each decorator is tried once in the wrong phase and once without a view. Both cases are
    // silently ignored, whereas CodeBlockDecorator stops the program on a null view.
    for (Decorator* decorator : std::vector<Decorator*>{&toSuper, &toSelf}) {
        decorator->apply(child, nullptr, nullptr, Phase::prepare, blocks);
        decorator->apply(nullptr, nullptr, nullptr, Phase::buildAndLayout, blocks);
    }
    EXPECT_TRUE(LayoutView::of(&parent)->constraints().empty());
    EXPECT_TRUE(LayoutView::of(child)->constraints().empty());

    toSuper.apply(child, nullptr, nullptr, Phase::buildAndLayout, blocks);
    toSelf.apply(child, nullptr, nullptr, Phase::buildAndLayout, blocks);
    // Filling the container takes four constraints, held by the parent. Width and height concern
    // the child alone, so those two are held by the child, in the order the maker was given them.
    EXPECT_EQ(LayoutView::of(&parent)->constraints().size(), 4u);
    ASSERT_EQ(LayoutView::of(child)->constraints().size(), 2u);
    EXPECT_EQ(LayoutView::of(child)->constraints()[0]->firstAttribute(), LayoutAttribute::width);
    EXPECT_TRUE(blocks.empty());
}

TEST(AutoLayoutDecoratorDeathTest, SuperviewDecoratorOnAViewWithoutSuperviewStops) {
    // Has no parent, so there is no superview to install on. In the build phase that is fatal,
    // even with a maker function that adds nothing.
    QWidget lonely;
    std::vector<CodeBlock> blocks;
    ApplyToSuperViewAutoLayoutDecorator toSuper([](LayoutConstraintMaker&) {});
    EXPECT_DEATH(toSuper.apply(&lonely, nullptr, nullptr, Phase::buildAndLayout, blocks),
                 "without a superview");
}

TEST(StandardCodeBlockExecutableTest, PassesTheTypedViewAndOnlyABindingOfItsType) {
    QWidget view;
    QWidget* seenView = nullptr;
    std::vector<ProbeBinding*> seen;
    StandardCodeBlockExecutable<QWidget, ProbeBinding> executable(
        [&](QWidget& v, ProbeBinding* binding, Assembly*) {
            seenView = &v;
            seen.push_back(binding);
        });
    ProbeBinding probe("p");
    // A binding of another type than the executable expects. The closure still runs but receives
    // null, just as when no binding is passed, so such closures must check the pointer.
    NullBinding other;
    executable.execute(view, &probe, nullptr);
    executable.execute(view, &other, nullptr);
    executable.execute(view, nullptr, nullptr);
    EXPECT_EQ(seenView, &view);
    EXPECT_EQ(seen, (std::vector<ProbeBinding*>{&probe, nullptr, nullptr}));
}

TEST(StandardCodeBlockExecutableDeathTest, AViewOfAnotherClassStops) {
    QWidget plain;
    StandardCodeBlockExecutable<QFrame, NullBinding> executable([](QFrame&, NullBinding*, Assembly*) {});
    // The view is stricter than the binding: a plain QWidget where a QFrame is expected stops the
    // program, since the closure takes a reference and cannot be handed null.
    EXPECT_DEATH(executable.execute(plain, nullptr, nullptr), "another class");
}

TEST(AccessibilityIdentifierExecutableTest, SetsAllThreeNamesToTheTagDescription) {
    QWidget view;
    AccessibilityIdentifierExecutable(LayoutTag("saveButton")).execute(view, nullptr, nullptr);
    EXPECT_EQ(identifier(&view), "saveButton");
    EXPECT_EQ(accessibilityIdentifier(&view), "saveButton");
    EXPECT_EQ(accessibilityLabel(&view), "saveButton");
}

TEST(BuildDirectiveBuilderTest, DirectivesAndListsConcatenateInOrderAndAbsentOptionalsAddNothing) {
    const ProbeLeaf a("a");
    EXPECT_EQ(a.asBuildDirective().size(), 1u);
    const BuildDirectiveList pair = BuildDirectiveBuilder::build(ProbeLeaf("b"), ProbeLeaf("c"));
    // Compares addresses: a list that is already built is returned as the same object, not as a
    // copy.
    EXPECT_EQ(&asBuildDirective(pair), &pair);

    const std::optional<ProbeLeaf> absent;
    const std::optional<ProbeLeaf> present = ProbeLeaf("d");
    // Mixes a single directive, a list, an empty optional and a filled one. They flatten to a,
    // then b and c, nothing for the absent one, then d.
    const BuildDirectiveList all = BuildDirectiveBuilder::build(a, pair, absent, present);
    std::vector<std::string> names;
    for (const BuildDirectivePointer& directive : all)
        names.push_back(dynamic_cast<const ProbeLeaf&>(*directive).name);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
    // The combined list holds the very pointer from the pair, so directives are shared between
    // lists and not cloned.
    EXPECT_EQ(all[1], pair[0]);
}

TEST(BuildDirectiveTest, FluentHelpersAddTagsAndDecoratorsToACopy) {
    auto tag = std::make_shared<LayoutTag>("t");
    const ProbeLeaf leaf =
        ProbeLeaf("x").tagged(tag).code(Phase::prepare, [](QWidget&, ProbeBinding*, Assembly*) {});
    // Comparing shared pointers compares addresses, so the leaf must hold this same tag object,
    // not an equal one.
    EXPECT_EQ(leaf.tags, std::vector<LayoutTagPointer>{tag});
    ASSERT_EQ(leaf.decorators.size(), 1u);
    EXPECT_NE(dynamic_cast<CodeBlockDecorator*>(leaf.decorators[0].get()), nullptr);
}

} // namespace
