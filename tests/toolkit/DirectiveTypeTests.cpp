/*
 * Builds views from declarative directives and checks the result at each stage of an assembly's
 * life. Assembly::build() creates the views, prepare() runs installation steps such as grid rows
 * and code blocks, and activate() starts the bindings until unbind() stops them. Row heights come
 * later still, in a step that runs from the event loop. The tests therefore check a value before
 * and after the stage that should change it. Leaves built directly, without an assembly, are
 * deleted by the test itself.
 */
#include "DirectiveTestSupport.h"

#include "toolkit/Assembly.h"
#include "toolkit/BuildDirectivesNamespace.h"
#include "toolkit/GridWall.h"
#include "toolkit/ViewHierarchy.h"

#include "foundation/StraightVariable.h"

#include "platform/layout/LayoutView.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

using BD = BuildDirectivesNamespace;
using Phase = CodeExecutionPhase;

// An If has no view or binding of its own. Its children move up into whatever encloses it, be that
// the assembly's top level or a Wall.
TEST(DirectiveTypeTest, IfBuildsNothingAndItsChildrenJoinTheEnclosingContainer) {
    EXPECT_EQ(BD::If().buildContainer().view, nullptr);
    EXPECT_EQ(BD::If().buildContainer().binding, nullptr);
    auto assembly = Assembly::build(BuildDirectiveBuilder::build(
        BD::If(ProbeLeaf("top1"), ProbeLeaf("top2")),
        BD::Wall(BD::If(ProbeLeaf("inner")), BD::HorizontalDivider(), BD::EmbeddedControl(new QWidget))));
    // Two leaves from the first If and the Wall make three; the leaf inside the Wall is not a
    // top-level view.
    ASSERT_EQ(assembly->views().size(), 3u);
    EXPECT_EQ(nameOf(assembly->views()[1]), "top2");
    auto* wall = qobject_cast<Wall*>(assembly->views()[2].data());
    ASSERT_NE(wall, nullptr);
    const QList<QWidget*> children = subviews(wall);
    // The inner leaf, the divider and the embedded control, in the order they were written.
    ASSERT_EQ(children.size(), 3);
    EXPECT_EQ(nameOf(children[0]), "inner");
    auto* divider = qobject_cast<Box*>(children[1]);
    ASSERT_NE(divider, nullptr);
    EXPECT_EQ(divider->boxType(), Box::separatorBoxType);
    // Must be off for constraints to size the divider; otherwise its frame would be turned into
    // constraints that compete with them.
    EXPECT_FALSE(LayoutView::of(divider)->translatesAutoresizingMaskIntoConstraints());
}

TEST(DirectiveTypeTest, GridRowsBecomeRowsWithTheirPlacementsAndTheGridMergesAfterThem) {
    using Placement = GridRowInstallationExecutable::CellPlacement;
    auto assembly = Assembly::build(BuildDirectiveBuilder::build(BD::GridWall(
        {{GridRange{0, 2}, GridRange{1, 1}}}, {{1, GridCellPlacement::bottom}, {7, GridCellPlacement::top}},
        {},
        BD::GridRow({{1, Placement{GridCellPlacement::trailing, std::nullopt}}, {5, Placement{}}},
                    ProbeLeaf("a"), ProbeLeaf("b")),
        BD::GridRow({}, ProbeLeaf("c"), ProbeLeaf("d")), BD::GridRow({}))));
    auto& grid = dynamic_cast<GridWall&>(assembly->first());
    // Building creates the grid itself but no rows; these are installed by prepare(), so cells
    // cannot be asked for earlier.
    EXPECT_EQ(grid.numberOfRows(), 0);
    // The placements for row 7 and for column 5 name places this grid does not have. They are
    // passed over, and the others still apply.
    assembly->prepare();
    ASSERT_EQ(grid.numberOfRows(), 3); // the holder without cells still adds a row
    // cellAt() takes the column first: "b" is the second view of the first row.
    EXPECT_EQ(nameOf(grid.cellAt(1, 0)->contentView()), "b");
    EXPECT_EQ(grid.cellAt(1, 0)->xPlacement(), GridCellPlacement::trailing);
    // The placement for this cell gave a horizontal value and no vertical one, and the missing
    // half stays inherited.
    EXPECT_EQ(grid.cellAt(1, 0)->yPlacement(), GridCellPlacement::inherited);
    EXPECT_EQ(grid.cellAt(0, 0)->xPlacement(), GridCellPlacement::inherited);
    EXPECT_EQ(grid.rowAtIndex(1)->yPlacement(), GridCellPlacement::bottom);
    EXPECT_TRUE(isExplicitlyHidden(grid.cellAt(1, 1)->contentView())); // covered by the merge
    // Every child must belong to a cell, so no helper view used to carry a row's children is left
    // in the grid.
    for (QWidget* child : subviews(&grid))
        EXPECT_TRUE(grid.cellForView(child) != nullptr) << nameOf(child);
}

TEST(DirectiveTypeTest, RowHeightsApplyInALaterStepAndSkipRowsTheGridLacks) {
    // Gives "a" a content height of 30, a number that the row height checks below can recognize.
    auto fixedHeight = [](LayoutConstraintMaker& make) { make.height(30).width(10); };
    auto assembly = Assembly::build(BuildDirectiveBuilder::build(BD::GridWall(
        {}, {}, {{0, 0}, {1, 44}, {2, 10}}, BD::GridRow({}, ProbeLeaf("a").selfLayout(fixedHeight)),
        BD::GridRow({}, ProbeLeaf("b")))));
    auto& grid = dynamic_cast<GridWall&>(assembly->first());
    assembly->prepare();
    ASSERT_EQ(grid.numberOfRows(), 2);
    // prepare() has only queued the heights, so the row is still sized by its content.
    EXPECT_EQ(grid.rowAtIndex(1)->height(), GridViewSizeForContent);
    QCoreApplication::processEvents();
    // The entry for row 0 asks for 0, yet the row ends at 30, the height of its content. The entry
    // for row 2 has no row in this grid of two and is skipped.
    EXPECT_EQ(grid.rowAtIndex(0)->height(), 30);
    EXPECT_EQ(grid.rowAtIndex(1)->height(), 44);

    // A grid released before the step runs is left alone (under the address sanitizer a step that
    // reached it would be a use after free), while the step of one that lives applies.
    auto gone = Assembly::build(
        BuildDirectiveBuilder::build(BD::GridWall({}, {}, {{0, 12}}, BD::GridRow({}, ProbeLeaf("c")))));
    auto kept = Assembly::build(
        BuildDirectiveBuilder::build(BD::GridWall({}, {}, {{0, 16}}, BD::GridRow({}, ProbeLeaf("d")))));
    // QPointer turns null when the widget is destroyed, which proves below that the grid is really
    // gone before its step comes due.
    QPointer<QWidget> released = &gone->first();
    auto& living = dynamic_cast<GridWall&>(kept->first());
    gone->prepare();
    kept->prepare();
    // Has to happen between prepare() and processEvents(): the height step is already queued, but
    // its grid no longer exists when it runs.
    gone.reset();
    ASSERT_TRUE(released.isNull());
    EXPECT_EQ(living.rowAtIndex(0)->height(), GridViewSizeForContent);
    QCoreApplication::processEvents();
    EXPECT_EQ(living.rowAtIndex(0)->height(), 16);
}

TEST(DirectiveTypeTest, GridFieldsChangedAfterConstructionApplyAtInstallation) {
    using Placement = GridRowInstallationExecutable::CellPlacement;
    BD::GridRow row({}, ProbeLeaf("a"), ProbeLeaf("b"));
    // Changed before the row is handed to the GridWall, as the directive's own fields are changed
    // before it is handed to build(). The constructor arguments are empty, so every value checked
    // below can come only from these assignments.
    row.cellPlacements = {{1, Placement{GridCellPlacement::trailing, GridCellPlacement::top}}};
    BD::GridWall directive({}, {}, {}, row, BD::GridRow({}, ProbeLeaf("c"), ProbeLeaf("d")));
    directive.cellMerges = {{GridRange{0, 2}, GridRange{1, 1}}};
    directive.rowPlacements = {{0, GridCellPlacement::bottom}};
    directive.rowHeights = {{1, 40}};
    auto assembly = Assembly::build(BuildDirectiveBuilder::build(directive));
    auto& grid = dynamic_cast<GridWall&>(assembly->first());
    assembly->prepare();
    ASSERT_EQ(grid.numberOfRows(), 2);
    EXPECT_EQ(grid.cellAt(1, 0)->xPlacement(), GridCellPlacement::trailing);
    EXPECT_EQ(grid.cellAt(1, 0)->yPlacement(), GridCellPlacement::top);
    EXPECT_EQ(grid.rowAtIndex(0)->yPlacement(), GridCellPlacement::bottom);
    EXPECT_TRUE(isExplicitlyHidden(grid.cellAt(1, 1)->contentView())); // covered by the merge
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.rowAtIndex(1)->height(), 40);
}

TEST(PushButtonDirectiveTest, TitleWinsOverImageAndHelpButtonsHaveTheHelpBezel) {
    // buildLeaf() returns a bare view with no parent and no assembly to own it, hence the delete
    // after the checks.
    BuiltView titled = BD::PushButton("Save", Image::named("gear")).buildLeaf();
    auto* brick = dynamic_cast<PushButtonBrick*>(titled.view);
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->text(), "Save");
    // Both a title and an image were given; the title is used and the image is dropped.
    EXPECT_TRUE(brick->icon().isNull());
    EXPECT_EQ(titled.binding, nullptr);
    delete brick;

    // A help button needs neither title nor image, while the same call without the help flag stops
    // the program.
    BuiltView help = BD::PushButton(std::nullopt, std::nullopt, true).buildLeaf();
    auto* helpBrick = dynamic_cast<PushButtonBrick*>(help.view);
    EXPECT_EQ(helpBrick->text(), "");
    EXPECT_EQ(helpBrick->bezelStyle(), PushButtonDirective::helpButtonBezelStyle);
    delete helpBrick;

    EXPECT_DEATH(BD::PushButton(std::nullopt).buildLeaf(),
                 "push button either needs image or title, or must be help button");
}

TEST(PushButtonDirectiveTest, PressingDoesNothingUntilACodeBlockSetsThePressFunction) {
    int presses = 0;
    auto assembly = Assembly::build(
        BuildDirectiveBuilder::build(BD::PushButton("Go").decorated(std::make_shared<CodeBlockDecorator>(
            Phase::prepare, std::make_shared<PushButtonDirective::CodeBlockExecutableSpecialized>(
                                [&](PushButtonBrick& brick, NullBinding, Assembly* owner) {
                                    // The block receives the assembly it runs in, besides the view
                                    // cast to its concrete type.
                                    EXPECT_NE(owner, nullptr);
                                    brick.buttonPressFunction = [&] { ++presses; };
                                })))));
    auto& brick = dynamic_cast<PushButtonBrick&>(assembly->first());
    // The block is tied to the prepare phase, which has not run, so the button has no press
    // function and the click must be harmless.
    brick.click();
    EXPECT_EQ(presses, 0);
    assembly->prepare();
    brick.click();
    EXPECT_EQ(presses, 1);

    QWidget plain;
    PushButtonDirective::CodeBlockExecutableSpecialized specialized(
        [](PushButtonBrick&, NullBinding, Assembly*) {});
    // A plain QWidget is not a PushButtonBrick, so the specialized block stops instead of calling
    // the function with a view of the wrong type.
    EXPECT_DEATH(specialized.execute(plain, nullptr, nullptr), "");
}

TEST(LabelDirectiveTest, StaticLabelsShowTheirTitleAlignedOrWrapping) {
    auto assembly = Assembly::build(BuildDirectiveBuilder::build(BD::StaticLabel("Untranslated title"),
                                                                 BD::RightAlignedStaticLabel("Right"),
                                                                 BD::MultilineText("Long")));
    auto* plain = qobject_cast<TextField*>(assembly->views()[0].data());
    auto* right = qobject_cast<TextField*>(assembly->views()[1].data());
    auto* multi = qobject_cast<TextField*>(assembly->views()[2].data());
    ASSERT_TRUE(plain && right && multi);
    EXPECT_EQ(plain->stringValue(), "Untranslated title");
    EXPECT_FALSE(plain->isEditable());
    EXPECT_TRUE(right->alignment() & Qt::AlignRight);
    EXPECT_FALSE(multi->usesSingleLineMode());
    // A low horizontal resistance lets the layout make the label narrower than its text, so that
    // it wraps instead of forcing the window wider.
    EXPECT_EQ(LayoutView::of(multi)->contentCompressionResistancePriority(LayoutOrientation::horizontal),
              250);
    EXPECT_TRUE(plain->usesSingleLineMode());
}

TEST(LabelDirectiveTest, DynamicLabelsStayEmptyUntilTheAssemblyActivatesTheirBindings) {
    auto title = StraightVariable<std::string>::create("Ready");
    auto assembly = Assembly::build(
        BuildDirectiveBuilder::build(BD::DynamicLabel(title), BD::DynamicSingleLineLabel(title)));
    auto* field = qobject_cast<TextField*>(assembly->views()[0].data());
    auto* single = qobject_cast<SingleLineLabel*>(assembly->views()[1].data());
    ASSERT_TRUE(field && single);
    // The variable already holds "Ready", but building only creates the bindings; the text arrives
    // with activate().
    EXPECT_EQ(field->stringValue(), "");
    EXPECT_EQ(single->stringValue(), "");
    assembly->activate();
    EXPECT_EQ(field->stringValue(), "Ready");
    EXPECT_EQ(single->stringValue(), "Ready");
    // One entry per label, though both share a variable; unbind() goes through this list to cut
    // them off.
    EXPECT_EQ(assembly->unbindables.size(), 2u);
    title->setValue("Done");
    EXPECT_EQ(single->stringValue(), "Done");
    assembly->unbind();
    title->setValue("Later");
    EXPECT_EQ(single->stringValue(), "Done");
}

} // namespace
