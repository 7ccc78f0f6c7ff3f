#include "platform/qt/ModalGate.h"

#include <QMenu>

#include <gtest/gtest.h>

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
    gate.leave();
    EXPECT_TRUE(gate.isOpen()) << "an unmatched leave cannot open it below zero";
    gate.enter();
    EXPECT_FALSE(gate.isOpen());
}

TEST(ModalGate, WatchedMenuClosesTheGateWhileShown) {
    ModalGate gate;
    auto* menu = new QMenu;
    menu->addAction("Take a break now");
    gate.watch(menu);
    emit menu->aboutToHide();
    EXPECT_TRUE(gate.isOpen()) << "a hide without a show changes nothing";
    emit menu->aboutToShow();
    emit menu->aboutToShow();
    EXPECT_EQ(gate.depth(), 1);
    emit menu->aboutToHide();
    EXPECT_TRUE(gate.isOpen());
    emit menu->aboutToShow();
    delete menu;
    EXPECT_TRUE(gate.isOpen()) << "a menu destroyed while shown gives the gate back";
}

} // namespace
