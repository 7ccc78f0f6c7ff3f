/*
 * Checks the store that maps a string key to a view and the references that look a view up in it.
 * A reference can be made before there is a view: building an assembly captures the view under the
 * key, and the lookup happens when the reference is resolved. The build must therefore come before
 * the layout directives that use the reference. An empty slot gives no item and a logged warning,
 * or stops the program where a view is required.
 */
#include "DirectiveTestSupport.h"

#include "toolkit/Assembly.h"
#include "toolkit/BuildDirectiveBuilder.h"
#include "toolkit/LayoutRecipeNamespace.h"
#include "toolkit/RelationshipWithContainer.h"
#include "toolkit/ViewCaptureReference.h"
#include "toolkit/ViewCaptures.h"

#include "platform/layout/LayoutView.h"

#include <gtest/gtest.h>

namespace {

using D = SmartLayoutDirectionsType;

TEST(ViewCaptureTest, ACaptureReplacesTheViewStoredBeforeUnderItsKey) {
    auto captures = ViewCaptures::create();
    QWidget first, second;
    EXPECT_EQ(captures->getView("header"), nullptr);
    captures->captureView(&first, "header");
    captures->captureView(&second, "header");
    EXPECT_EQ(captures->getView("header"), &second);
    {
        // The store does not keep a view alive: when the block ends the widget is destroyed, and
        // its key answers null instead of a dangling pointer.
        QWidget gone;
        captures->captureView(&gone, "brief");
    }
    EXPECT_EQ(captures->getView("brief"), nullptr);
}

TEST(ViewCaptureTest, AReferenceMadeBeforeTheBuildResolvesToTheViewCapturedDuringIt) {
    auto captures = ViewCaptures::create();
    const ViewCaptureReference header = (*captures)["header"];
    EXPECT_EQ(header.resolverDebugDescription(), "ViewCapture('header')");
    QWidget window;
    window.resize(100, 80);
    auto assembly = Assembly::build(
        BuildDirectiveBuilder::build(ProbeContainer("panel", ProbeLeaf("title").capture(header))), &window);
    QWidget* title = header.subjectItem(window).view();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(nameOf(title), "title");

    QWidget* panel = &assembly->first();
    panel->setGeometry(0, 0, 100, 80);
    // Switched off so that the title's present frame does not become constraints that fight the
    // four below.
    LayoutView::of(title)->setTranslatesAutoresizingMaskIntoConstraints(false);
    applyLayoutDirectives(*panel, LayoutDirectiveBuilder::build(
                                      RelationshipWithContainer(header, 6, D::top, D::top, 1000),
                                      RelationshipWithContainer(header, 4, D::left, D::left, 1000),
                                      RelationshipWithContainer(header, -4, D::right, D::right, 1000),
                                      RelationshipWithContainer(header, -50, D::bottom, D::bottom, 1000)));
    LayoutView::of(&window)->layoutSubtreeIfNeeded();
    // In the panel of 100 by 80 the edges land at left 4, top 6, right 100 - 4 = 96 and bottom 80
    // - 50 = 30, which gives 92 by 24.
    EXPECT_EQ(LayoutView::of(title)->frame(), QRectF(4, 6, 92, 24));
}

TEST(ViewCaptureTest, AnEmptySlotResolvesToNothingAndStopsABlock) {
    auto captures = ViewCaptures::create();
    const ViewCaptureReference missing = (*captures)["footer"];
    QWidget container;
    // Has to start before resolveItem(), which writes the warning to standard error.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(missing.resolveItem(container).has_value());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("WARNING: ViewCaptureReference.resolveItem() for key 'footer' returned NIL"),
              std::string::npos);
    EXPECT_NE(log.find("did you call .capture(V.footer)?"), std::string::npos);
    EXPECT_NE(log.find("TIP: .capture() uses .buildAndLayout phase"), std::string::npos);
    EXPECT_DEATH(missing.subjectItem(container), "could not resolve item: ViewCapture\\('footer'\\)");
    // A block resolves the reference itself and stops with its own message, not with the one from
    // subjectItem().
    EXPECT_DEATH(LayoutRecipeNamespace::Block(missing).createConstraints(container),
                 "Block directive requires a view, not a layout guide: ViewCapture\\('footer'\\)");
}

} // namespace
