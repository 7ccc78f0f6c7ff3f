/*
 * Checks how an Assembly builds views from a directive list, runs its phases, finds views by
 * layout tag and lets go of what it made. Probe directives take the place of real controls: their
 * bindings and the blocks from note() write to one shared journal, whose lines show which calls
 * ran and in what order. The journal outlives a single test, so the fixture clears it before each
 * one.
 */
#include "DirectiveTestSupport.h"

#include "toolkit/Assembly.h"
#include "toolkit/EmbeddedControlDirective.h"
#include "toolkit/LayoutTagManager.h"
#include "toolkit/ViewHierarchy.h"

#include <QFrame>

#include <gtest/gtest.h>

namespace {

using Phase = CodeExecutionPhase;

// Captures the text by value, since the block runs after this function has returned. An entry
// joins text and view name: note("build") on view b writes "build b".
ProbeLeaf::CodeClosure note(const std::string& text) {
    return
        [text](QWidget& view, ProbeBinding*, Assembly*) { journal().push_back(text + " " + nameOf(&view)); };
}

class AssemblyTest : public testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    LayoutTagPointer header = std::make_shared<LayoutTag>("header");
};

TEST_F(AssemblyTest, BuildNestsViewsRegistersTagsAndKeepsTopLevelViewsInOrder) {
    QWidget window;
    auto assembly =
        Assembly::build(BuildDirectiveBuilder::build(
                            ProbeContainer("outer", ProbeLeaf("one").tagged(header), ProbeLeaf("two")),
                            ProbeLeaf("last", true)),
                        &window);
    // Only the two outermost directives count here; "one" and "two" are reached through their
    // container.
    ASSERT_EQ(assembly->views().size(), 2u);
    EXPECT_EQ(nameOf(assembly->views()[0]), "outer");
    EXPECT_EQ(nameOf(assembly->views()[1]), "last");
    EXPECT_EQ(assembly->first().parentWidget(), &window);
    const QList<QWidget*> children = subviews(assembly->views()[0]);
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(nameOf(children[0]), "one");
    EXPECT_EQ(nameOf(children[1]), "two");
    EXPECT_EQ(LayoutTagManager::shared().layoutTags(children[0]), std::vector<LayoutTagPointer>{header});
    // The list holds bound views only, so "last" is entry 0 here although it is top-level view 1.
    ASSERT_EQ(assembly->bindingsByView().size(), 1u);
    EXPECT_EQ(nameOf(assembly->bindingsByView()[0].first), "last");
    EXPECT_EQ(&(*assembly)[header], children[0]);
}

TEST_F(AssemblyTest, LookupTriesEachTopLevelViewWithItsSubtreeBeforeTheNext) {
    // A different tag object with the same description, which tells comparing by description from
    // comparing by identity.
    auto sameName = std::make_shared<LayoutTag>("header");
    auto assembly = Assembly::build(BuildDirectiveBuilder::build(
        ProbeContainer("first", ProbeLeaf("inner").tagged(header)), ProbeLeaf("second").tagged(header),
        ProbeLeaf("third").tagged(sameName)));
    EXPECT_EQ(nameOf(&(*assembly)[header]), "inner");
    // A top-level view's own tags compare by description.
    auto other = Assembly::build(BuildDirectiveBuilder::build(ProbeLeaf("solo").tagged(sameName)));
    EXPECT_EQ(nameOf(&(*other)[header]), "solo");
    int seen = 0;
    QWidget& proxied = other->proxy<QWidget>(header, [&](QWidget&) { ++seen; });
    EXPECT_EQ(&proxied, &other->first());
    EXPECT_EQ(seen, 1);
}

TEST_F(AssemblyTest, FinalizeRunsPrepareBlocksThenActivationThenFinalizeBlocksEachOnce) {
    auto assembly = Assembly::build(BuildDirectiveBuilder::build(
        ProbeLeaf("a", true).code(Phase::finalize, note("finalize")).code(Phase::prepare, note("prepare")),
        ProbeLeaf("b").code(Phase::buildAndLayout, note("build")).code(Phase::activate, note("activate"))));
    // The buildAndLayout block has already run inside build(); the three blocks counted next are
    // those still waiting for a later phase.
    EXPECT_EQ(journal(), std::vector<std::string>{"build b"});
    EXPECT_EQ(assembly->codeBlocks().size(), 3u);
    EXPECT_EQ(assembly->currentPhase, Phase::buildAndLayout);

    // The first finalize() passes through the earlier phases itself; the three calls after it must
    // add nothing to the journal. "activate a" comes from the binding of a, "activate b" from the
    // code block of b.
    assembly->finalize().finalize().activate().prepare();
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"build b", "prepare a", "activate a", "activate b", "finalize a"}));
    EXPECT_EQ(assembly->currentPhase, Phase::finalize);
    ASSERT_EQ(assembly->unbindables.size(), 1u);

    assembly->unbind();
    assembly->unbind();
    EXPECT_EQ(journal().back(), "unbind a");
    // unbind() keeps its list, so a second call reaches the same binding again.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "unbind a"), 2);
    EXPECT_EQ(assembly->unbindables.size(), 1u);
    EXPECT_EQ(&assembly->verify(BricksLayoutValidator::Phase::both), assembly.get());
}

TEST_F(AssemblyTest, ActivateLeavesThePhaseAtPrepareSoFinalizeStillRuns) {
    auto assembly =
        Assembly::build(BuildDirectiveBuilder::build(ProbeLeaf("a").code(Phase::finalize, note("finalize"))));
    assembly->activate();
    EXPECT_EQ(assembly->currentPhase, Phase::prepare);
    assembly->finalize();
    EXPECT_EQ(journal(), std::vector<std::string>{"finalize a"});
}

TEST_F(AssemblyTest, ParentlessTopLevelViewsItMadeGoWithTheAssemblyEmbeddedOnesStay) {
    // A QPointer turns null when its widget is destroyed, so it can be asked after the assembly
    // has gone.
    QPointer<QWidget> view;
    QWidget embedded;
    {
        auto assembly = Assembly::build(
            BuildDirectiveBuilder::build(ProbeLeaf("a"), EmbeddedControlDirective(&embedded)));
        view = &assembly->first();
        EXPECT_EQ(assembly->views()[1], &embedded);
    }
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(embedded.parentWidget(), nullptr);
}

TEST_F(AssemblyTest, UnbindablesGivenAtCreationAreKeptWhenActivationAddsNone) {
    auto given = std::make_shared<ProbeBinding>("given");
    // The binding goes straight into the list of unbindables, with no views or bindings to
    // activate. Activation must not replace that list with an empty one.
    Assembly assembly({}, {}, {}, {given}, {});
    assembly.activate();
    assembly.unbind();
    EXPECT_EQ(journal(), std::vector<std::string>{"unbind given"});
}

TEST_F(AssemblyTest, MissingTagAndEmptyAssemblyStop) {
    auto assembly = Assembly::build(BuildDirectiveBuilder::build(ProbeLeaf("a")));
    auto missing = std::make_shared<LayoutTag>("nowhere");
    // GoogleTest runs the dying statement in a child process, so the assembly here stays usable
    // for the next check.
    EXPECT_DEATH((*assembly)[missing], "assembly subscript can't find tag: nowhere");
    EXPECT_DEATH(assembly->proxy<QFrame>(std::make_shared<LayoutTag>("x"), [](QFrame&) {}), "can't find tag");
    Assembly empty({}, {}, {}, {}, {});
    EXPECT_DEATH(empty.first(), "no views");
}

} // namespace
