/*
 * Exercises a count of running modal sessions: the gate is open at depth zero and closed above it.
 * Sessions raise and lower the depth by enter and leave, by a Scope for as long as it lives, or by
 * the show and hide signals of a watched menu. Listeners hear of the changes, and whenOpen holds
 * work back until the gate is open. Work that had to wait runs from the event loop, so the tests
 * turn the loop before they look for it.
 */
#include "platform/qt/ModalGate.h"
#include "support/EventLoopWait.h"

#include <QCoreApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ModalGate, NestedSessionsKeepItClosedUntilTheOutermostEnds) {
    ModalGate gate;
    EXPECT_TRUE(gate.isOpen());
    {
        ModalGate::Scope dialog(gate);
        EXPECT_FALSE(gate.isOpen());
        {
            ModalGate::Scope menu(gate);
            EXPECT_EQ(gate.depth(), 2);
        }
        EXPECT_FALSE(gate.isOpen());
    }
    EXPECT_TRUE(gate.isOpen());
    // The depth is already 0 and must stay there. At -1 the enter below would only bring it back
    // to 0 and leave the gate open.
    gate.leave();
    EXPECT_TRUE(gate.isOpen()) << "an unmatched leave cannot open it below zero";
    gate.enter();
    EXPECT_FALSE(gate.isOpen());
}

// A timer's listener that another listener removes as the gate closes (its
// timer invalidated meanwhile) hears nothing more.
TEST(ModalGate, ListenerRemovedWhileTheGateClosesIsNotTold) {
    ModalGate gate;
    std::vector<bool> heard;
    // Declared ahead of both listeners because the first one captures it by reference, while its
    // value is known only once the second is added.
    ObserverId later = 0;
    // Added first and told first, so it removes the other while the gate is still going through
    // its listeners. On leave it asks again for an id that is already gone.
    gate.addListener([&](bool) { gate.removeListener(later); });
    later = gate.addListener([&](bool open) { heard.push_back(open); });
    gate.enter();
    gate.leave();
    EXPECT_TRUE(heard.empty());
}

// Work handed in during a modal session waits for the outermost session to
// end and then for what follows it on the same turn; work that finds a new
// session by then waits again.
TEST(ModalGate, WorkWaitsUntilTheGateOpensAndWhatFollowsTheSessionHasRun) {
    ModalGate gate;
    std::vector<std::string> order;
    // The gate is open, so the work runs inside the call, without a turn of the event loop.
    gate.whenOpen([&] { order.push_back("at once"); });
    EXPECT_EQ(order, std::vector<std::string>{"at once"});
    order.clear();
    {
        ModalGate::Scope dialog(gate);
        {
            ModalGate::Scope nested(gate);
            gate.whenOpen([&] { order.push_back("waited"); });
        }
        // The nested session has ended but the depth is still 1, so even a turn of the loop must
        // not release the work.
        QCoreApplication::processEvents();
        EXPECT_TRUE(order.empty()) << "the outer session still runs";
    }
    // The gate is open again, but the waiting work needs a turn of the event loop, so this line
    // comes first.
    order.push_back("after the session");
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"after the session", "waited"}));

    order.clear();
    {
        ModalGate::Scope first(gate);
        gate.whenOpen([&] { order.push_back("after the second"); });
    }
    // The first session's end has freed the work for the next turn; closing the gate before that
    // turn makes it wait again.
    gate.enter();
    QCoreApplication::processEvents();
    EXPECT_TRUE(order.empty()) << "a second session began before the turn";
    gate.leave();
    QCoreApplication::processEvents();
    EXPECT_EQ(order, std::vector<std::string>{"after the second"});
}

TEST(ModalGate, WatchedMenuClosesTheGateWhileShown) {
    ModalGate gate;
    auto* menu = new QMenu;
    menu->addAction("Take a break now");
    gate.watch(menu);
    emit menu->aboutToHide();
    EXPECT_TRUE(gate.isOpen()) << "a hide without a show changes nothing";
    emit menu->aboutToShow();
    // A repeated show counts once: the depth stays 1, and a single hide is enough to open the
    // gate.
    emit menu->aboutToShow();
    EXPECT_EQ(gate.depth(), 1);
    emit menu->aboutToHide();
    EXPECT_TRUE(gate.isOpen());
    emit menu->aboutToShow();
    delete menu;
    EXPECT_TRUE(gate.isOpen()) << "a menu destroyed while shown gives the gate back";
}

TEST(ModalGate, MenuThatNeverBecomesAVisibleWidgetGivesTheGateBack) {
    ModalGate gate;
    QMenu widgetMenu;
    widgetMenu.addAction("Preferences");
    QMenu nativeMenu;
    gate.watch(&widgetMenu);
    gate.watch(&nativeMenu);

    widgetMenu.popup(QPoint(10, 10));
    ASSERT_TRUE(widgetMenu.isVisible());
    // Only the signal is sent, as for a menu drawn by something other than this widget, so
    // nativeMenu never becomes visible.
    emit nativeMenu.aboutToShow();
    EXPECT_EQ(gate.depth(), 2);
    // Long enough for the gate to notice that a menu reported as shown has no visible widget, and
    // to take back its share of the depth.
    runEventLoopFor(std::chrono::milliseconds(1300));
    EXPECT_EQ(gate.depth(), 1) << "the menu shown elsewhere let go; the open widget menu holds on";
    widgetMenu.hide();
    EXPECT_TRUE(gate.isOpen());
    // This menu's share was given back earlier, so its hide must not lower the depth a second
    // time.
    emit nativeMenu.aboutToHide();
    EXPECT_TRUE(gate.isOpen()) << "a late close report does not unbalance the gate";
}

} // namespace
