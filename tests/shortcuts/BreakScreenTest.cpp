/*
 * Tests the break screen manager together with the fading helper. prepare() puts the delegate's
 * content into a wall, fadeIn() makes one overlay window per screen and hosts the wall in the
 * first, and fadeOut() removes the overlays while wall and content live on. The fixture replaces
 * the helper's four desktop functions with lambdas over its own fields, so a test decides which
 * application is in front and sees which ones get activated. One test swaps in a recording helper
 * to look at the manager's arguments alone.
 */
#include "platform/layout/LayoutConstraint.h"
#include "platform/layout/LayoutView.h"
#include "platform/qt/DisplayFader.h"
#include "platform/qt/Screen.h"
#include "platform/qt/Window.h"
#include "shortcuts/BreakScreenManager.h"
#include "shortcuts/ScreenFadingHelper.h"
#include "support/StandInContentDelegate.h"
#include "toolkit/Wall.h"

#include <QAbstractAnimation>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// A screen fading whose desktop (activation, other applications) is scripted.
class BreakScreenTest : public ::testing::Test {
protected:
    // The delegate must be registered before prepare() runs, because the wall is filled with that
    // delegate's content. The lambdas capture the fixture, which is sound because the helper
    // holding them is a member of it.
    void SetUp() override {
        ShortcutsApplicationDelegate::setSharedInstance(&delegate);
        helper.isApplicationActive = [this] { return applicationActive; };
        helper.activateThisApplication = [this] { ++activationsOfThisApplication; };
        helper.frontmostApplication = [this] { return frontmost; };
        helper.activateApplication = [this](const RunningApplication& app) {
            activated.push_back(app.window());
        };
        manager.fadingHelper = &helper;
        manager.prepare();
    }
    // Closes overlays that a test left open while the delegate is still registered. The shared
    // pointer is cleared afterwards, since the delegate dies with the fixture and the next test
    // must not find it.
    void TearDown() override {
        helper.fadeAllScreensBackToNormal();
        ShortcutsApplicationDelegate::setSharedInstance(nullptr);
    }

    // Asks the manager each time, because prepare() can replace the view and a pointer kept from
    // before would name the old wall.
    QWidget* wall() const { return manager.viewController().view(); }

    // Members are destroyed in reverse order, so the delegate outlives the helper and the manager,
    // and the helper outlives the manager that points to it. The size given here is the one the
    // layout checks expect of the wall.
    StandInContentDelegate delegate{QSize(400, 300)};
    ScreenFadingHelper helper;
    BreakScreenManager manager;
    // Active by default, so a fade-in records no previous application unless a test changes this.
    bool applicationActive = true;
    int activationsOfThisApplication = 0;
    std::optional<RunningApplication> frontmost;
    std::vector<uint32_t> activated;
};

} // namespace

TEST_F(BreakScreenTest, PrepareFillsAWallWithTheBreakContent) {
    ASSERT_NE(qobject_cast<Wall*>(wall()), nullptr);
    EXPECT_EQ(delegate.content->parentWidget(), wall());
    // Together with the parent check above, this proves that the content is the wall's only direct
    // child.
    EXPECT_EQ(wall()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), QList<QWidget*>{delegate.content});

    const auto& constraints = LayoutView::of(wall())->constraints();
    ASSERT_EQ(constraints.size(), 4u);
    // The constraints are compared position by position, so their order counts as well. With
    // multiplier 1 and constant 0, each edge of the content is tied to the same edge without a
    // gap, and the wall takes the content's size.
    const LayoutAttribute expected[] = {LayoutAttribute::top, LayoutAttribute::bottom, LayoutAttribute::left,
                                        LayoutAttribute::right};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(constraints[i]->firstItem(), LayoutView::of(delegate.content));
        EXPECT_EQ(constraints[i]->firstAttribute(), expected[i]);
        EXPECT_EQ(constraints[i]->secondAttribute(), expected[i]);
        EXPECT_EQ(constraints[i]->multiplier(), 1.0);
        EXPECT_EQ(constraints[i]->constant(), 0.0);
    }

    // A second prepare moves the content into a new wall.
    QWidget* first = wall();
    manager.prepare();
    EXPECT_NE(wall(), first);
    EXPECT_EQ(delegate.content->parentWidget(), wall());
}

// A break that comes before the end of launch (a hot key pressed while a
// launch dialog runs) still shows the content; the launch's own prepare then
// leaves it where it is, and a later one builds anew as before.
TEST_F(BreakScreenTest, AFadeInBeforePrepareShowsTheContentAndThePrepareAfterItKeepsIt) {
    // The fixture's manager has already been prepared, so a fresh one is needed to see a fade-in
    // that comes first. It uses the same helper, whose list therefore shows its overlays.
    BreakScreenManager early;
    early.fadingHelper = &helper;
    early.fadeIn();
    QWidget* shown = early.viewController().view();
    ASSERT_NE(shown, nullptr);
    ASSERT_FALSE(helper.stayOnFullScreenWindows().empty());
    EXPECT_EQ(shown->parentWidget(), helper.stayOnFullScreenWindows().front()->contentView());
    EXPECT_EQ(delegate.content->parentWidget(), shown);

    early.prepare();
    EXPECT_EQ(early.viewController().view(), shown);
    EXPECT_EQ(delegate.content->parentWidget(), shown) << "the content stays on the break screen";
    early.prepare();
    EXPECT_NE(early.viewController().view(), shown);
    EXPECT_EQ(delegate.content->parentWidget(), early.viewController().view());
}

TEST_F(BreakScreenTest, OneOverlayPerScreenAndTheContentInTheFirstOnly) {
    const std::vector<Screen> screens = Screen::screens();
    ASSERT_EQ(screens.size(), 2u) << "the offscreen platform's two-screen layout";

    manager.fadeIn();
    const auto& overlays = helper.stayOnFullScreenWindows();
    ASSERT_EQ(overlays.size(), 2u);
    for (size_t i = 0; i < overlays.size(); ++i) {
        const Window& overlay = *overlays[i];
        // Overlay i is held against screen i, so the windows must come in the order of
        // Screen::screens(). The frame is compared with the Screen object and the geometry with
        // Qt's own rectangle for that display.
        EXPECT_EQ(overlay.frame(), screens[i].frame()) << i;
        EXPECT_EQ(overlay.geometry(), screens[i].qscreen()->geometry()) << i;
        EXPECT_TRUE(overlay.isVisible());
        EXPECT_EQ(overlay.level(), WindowLevel::status);
        // Full screen on its own display, so that the desktop's panels and bars
        // are covered too.
        EXPECT_TRUE(overlay.windowState() & Qt::WindowFullScreen) << i;
        EXPECT_EQ(overlay.screen(), screens[i].qscreen()) << i;
        EXPECT_TRUE(overlay.windowFlags() & Qt::WindowStaysOnTopHint) << i;
        EXPECT_TRUE(overlay.canJoinAllSpaces());
        EXPECT_TRUE(overlay.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(overlay.alphaValue(), 1.0);
        // The manager passes a dark grey of 0.085 per channel, as a later test shows, yet the
        // overlay stays black.
        EXPECT_EQ(overlay.backgroundColor(), Color::blackColor()) << "black, whatever colour was passed";
    }
    EXPECT_EQ(wall()->parentWidget(), overlays[0]->contentView());
    EXPECT_TRUE(overlays[1]->contentView()->findChildren<QWidget*>().isEmpty());

    // Centred on the first display at the content's own size.
    LayoutView::of(wall())->layoutSubtreeIfNeeded();
    EXPECT_EQ(wall()->size(), QSize(400, 300));
    // The wall's geometry is relative to the content view, whose rect() starts at 0, 0, so the two
    // centres can be compared directly.
    EXPECT_EQ(wall()->geometry().center(), overlays[0]->contentView()->rect().center());
}

TEST_F(BreakScreenTest, FadeOutRemovesEveryOverlayAndKeepsTheContent) {
    manager.fadeIn();
    manager.fadeIn();
    const auto& overlays = helper.stayOnFullScreenWindows();
    ASSERT_EQ(overlays.size(), 4u) << "two fade-ins leave two sets";
    // Overlays 0 and 1 belong to the first fade-in, 2 and 3 to the second. A widget has one parent
    // only, so hosting the wall in overlay 2 empties overlay 0.
    EXPECT_EQ(wall()->parentWidget(), overlays[2]->contentView()) << "moved into the newest first overlay";
    EXPECT_TRUE(overlays[0]->contentView()->findChildren<QWidget*>().isEmpty());

    // A QPointer turns null when its object is destroyed, so the check after the fade-out tells a
    // deleted window from a merely hidden one.
    QPointer<Window> anOverlay = overlays[3].get();
    manager.fadeOut();
    EXPECT_TRUE(helper.stayOnFullScreenWindows().empty());
    EXPECT_TRUE(anOverlay.isNull());
    // Qt deletes children with their parent, so the wall has to leave its overlay before that
    // window is destroyed.
    ASSERT_NE(wall(), nullptr) << "the break screen's view lives on";
    EXPECT_EQ(delegate.content->parentWidget(), wall());

    // And is hosted again by the next break.
    manager.fadeIn();
    EXPECT_EQ(wall()->parentWidget(), helper.stayOnFullScreenWindows()[0]->contentView());
    // Qt hides a widget when it gets a new parent, so hosting the wall again must also show it
    // again.
    EXPECT_TRUE(wall()->isVisibleTo(helper.stayOnFullScreenWindows()[0].get()));
    LayoutView::of(wall())->layoutSubtreeIfNeeded();
    EXPECT_EQ(wall()->size(), QSize(400, 300));
    EXPECT_EQ(wall()->geometry().center(),
              helper.stayOnFullScreenWindows()[0]->contentView()->rect().center());

    // A fade-out without overlays (the stretch browser's) only fades and reactivates.
    manager.fadeOut();
    // The first fade-out removed the overlays of the last break, so this one finds none and must
    // cope with an empty list.
    manager.fadeOut();
    EXPECT_TRUE(helper.stayOnFullScreenWindows().empty());
}

TEST_F(BreakScreenTest, RefusedReservationStillShowsTheBreakScreen) {
    DisplayFader& fader = DisplayFader::shared();
    // Takes the reservation ahead of the helper, so the fade-in meets a fader that is already
    // held. The refused second request confirms that even the same process cannot get it twice.
    fader.acquireReservation(60.0);
    ASSERT_TRUE(fader.isReservationHeld());
    ASSERT_FALSE(fader.acquireReservation(1.0));

    manager.fadeIn();
    EXPECT_EQ(helper.stayOnFullScreenWindows().size(), 2u) << "the break is not left without a break screen";
    EXPECT_EQ(wall()->parentWidget(), helper.stayOnFullScreenWindows()[0]->contentView());
    manager.fadeOut();
    EXPECT_TRUE(helper.stayOnFullScreenWindows().empty()) << "overlays go without the display fade";
    // The fader is a shared object that outlives this test, so state left in it would reach the
    // tests that follow.
    fader.restoreDisplays();
}

TEST_F(BreakScreenTest, PreviousApplicationGetsTheFrontBack) {
    // Active at fade-in: nothing recorded, nothing given back at fade-out; the
    // break screen still takes the keyboard from this application's other windows.
    manager.fadeIn();
    EXPECT_FALSE(helper.tempPreviousApp());
    EXPECT_EQ(activationsOfThisApplication, 1);
    const auto& overlays = helper.stayOnFullScreenWindows();
    ASSERT_EQ(overlays.size(), 2u);
    EXPECT_TRUE(overlays[0]->becomesKeyOnActivation()) << "the main display's break screen takes the keys";
    EXPECT_FALSE(overlays[1]->becomesKeyOnActivation());
    manager.fadeOut();
    EXPECT_TRUE(activated.empty());

    // Another application in front: recorded, we come forward, it gets the front back once.
    applicationActive = false;
    // The lambdas from SetUp read these fields at each call, so the change takes effect at the
    // next fade-in.
    frontmost = RunningApplication(0x4200001);
    manager.fadeIn();
    ASSERT_TRUE(helper.tempPreviousApp());
    EXPECT_EQ(helper.tempPreviousApp()->window(), 0x4200001u);
    EXPECT_EQ(activationsOfThisApplication, 2);
    manager.fadeOut();
    EXPECT_EQ(activated, std::vector<uint32_t>{0x4200001u});
    EXPECT_FALSE(helper.tempPreviousApp());
    // With no fade-in in between, this shows that the recorded application is cleared once it has
    // been given the front.
    manager.fadeOut();
    EXPECT_EQ(activated.size(), 1u) << "forgotten after use";
}

TEST_F(BreakScreenTest, HostedContentFadesInOverFiveSeconds) {
    // The effect's removal at the end is only meaningful if the wall had none to begin with.
    ASSERT_EQ(wall()->graphicsEffect(), nullptr);
    manager.fadeIn();
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(wall()->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    // The animation is a child of the effect and is found by its object name, so renaming it would
    // break this lookup.
    auto* animation = effect->findChild<QPropertyAnimation*>("opacity");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->duration(), 5000);
    EXPECT_EQ(animation->startValue().toDouble(), 0.0);
    EXPECT_EQ(animation->endValue().toDouble(), 1.0);
    EXPECT_EQ(animation->loopCount(), 1);
    EXPECT_EQ(animation->easingCurve().type(), QEasingCurve::Linear);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);

    // Moves the animation by hand instead of waiting. On a linear curve from 0 to 1, 2500 of 5000
    // ms gives an opacity of 0.5.
    animation->setCurrentTime(2500);
    EXPECT_NEAR(effect->opacity(), 0.5, 1e-6);
    // At the end, the effect the view did not have before is taken away.
    animation->setCurrentTime(5000);
    // Taking an effect off a widget deletes it, along with the animation that is its child, so
    // neither pointer is used from here on.
    EXPECT_EQ(wall()->graphicsEffect(), nullptr);
}

namespace {

// Notes each call without opening windows or touching the display, so the manager can be tested
// apart from the fading itself.
class RecordingHelper : public ScreenFadingHelper {
public:
    void fadeAllScreensToBlack(NiblessViewController& controller, const Color& color, double alpha) override {
        // Keeps the controller's address, not a copy, so the test can check that it is the
        // manager's own.
        fadeIns.push_back({&controller, color, alpha});
    }
    void fadeAllScreensBackToNormal() override { ++fadeOuts; }

    struct FadeIn {
        NiblessViewController* controller;
        Color color;
        double alpha;
    };
    std::vector<FadeIn> fadeIns;
    int fadeOuts = 0;
};

} // namespace

TEST_F(BreakScreenTest, ManagerPassesTheBreakScreenColourAndFullAlpha) {
    RecordingHelper recorder;
    manager.fadingHelper = &recorder;
    manager.fadeIn();
    manager.fadeIn();
    manager.fadeOut();
    // Two fade-ins and one fade-out must arrive as exactly that many calls: the manager neither
    // merges repeated fades nor adds any.
    ASSERT_EQ(recorder.fadeIns.size(), 2u);
    for (const auto& fadeIn : recorder.fadeIns) {
        EXPECT_EQ(fadeIn.controller, &manager.viewController());
        EXPECT_EQ(fadeIn.color, (Color{0.085, 0.085, 0.085, 1.0}));
        EXPECT_EQ(fadeIn.alpha, 1.0);
    }
    EXPECT_EQ(recorder.fadeOuts, 1);
    // The recorder is a local object that dies at the end of this test, so the manager must not
    // keep its address.
    manager.fadingHelper = &helper;
}

TEST_F(BreakScreenTest, SharedManagerIsMadeOnce) {
    BreakScreenManager& first = BreakScreenManager::shared();
    BreakScreenManager& second = BreakScreenManager::shared();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&first.viewController(), &second.viewController());
    // The shared manager is separate from the fixture's, so the prepare() in SetUp does not reach
    // it. The check holds as long as no earlier test in the same process has prepared the shared
    // one.
    EXPECT_EQ(first.viewController().view(), nullptr) << "no view before prepare";
}
