/*
 * Checks the three sources of combinations a recorder may have to refuse: a fixed standard list,
 * the shortcuts found by walking a menu bar, and a system list supplied by a hook. The menu and
 * system sources are static functions, so the fixture clears them after each test.
 */
#include "shortcuts/ReservedKeyCombos.h"

#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <set>

namespace {

using Flags = EventModifierFlags;

class ReservedKeyCombosTest : public testing::Test {
protected:
    void TearDown() override {
        ReservedKeyCombos::systemKeyCombosSource = nullptr;
        ReservedKeyCombos::mainMenuSource = nullptr;
    }
};

TEST_F(ReservedKeyCombosTest, StandardListHoldsTheFortySixCombinationsInOrder) {
    const auto combos = ReservedKeyCombos::standardKeyCombos();
    ASSERT_EQ(combos.size(), 46u);
    EXPECT_EQ(combos.front(), KeyCombo(Key::comma, Flags(Flags::kCommand)));
    EXPECT_EQ(combos.back(), KeyCombo(Key::slash, Flags(Flags::kShift | Flags::kCommand)));
    // Carbon masks: option-shift-command-V is the 18th, control-command-C the 40th.
    EXPECT_EQ(combos[17], KeyCombo(Key(Key::v).carbonKeyCode(), 0x0B00));
    EXPECT_EQ(combos[39], KeyCombo(Key(Key::c).carbonKeyCode(), 0x1100));
    std::set<std::pair<uint32_t, uint32_t>> distinct;
    for (const auto& combo : combos)
        distinct.insert({combo.carbonKeyCode, combo.carbonModifiers});
    EXPECT_EQ(distinct.size(), 46u);
    // This is the default for bringing the application to the front; were it in the standard list,
    // a recorder would refuse it by default.
    const KeyCombo optionCommandB(Key::b, Flags(Flags::kOption | Flags::kCommand));
    EXPECT_EQ(std::count(combos.begin(), combos.end(), optionCommandB), 0);
}

TEST_F(ReservedKeyCombosTest, MenuWalkIsDepthFirstAndSkipsItemsWithoutAKey) {
    QMenuBar bar;
    QMenu* application = bar.addMenu("Ostrel");
    application->addAction("About");
    application->addAction("Quit")->setShortcut(QKeySequence("Ctrl+Q"));
    QMenu* settings = application->addMenu("Settings");
    settings->addAction("Preferences")->setShortcut(QKeySequence("Ctrl+,"));
    QMenu* edit = bar.addMenu("Edit");
    edit->addAction("Redo")->setShortcut(QKeySequence("Ctrl+Shift+Z"));
    edit->addAction("Media")->setShortcut(QKeySequence(Qt::Key_MediaPlay));

    const auto combos = ReservedKeyCombos::keyCombos(&bar);
    const std::vector<KeyCombo> expected{
        KeyCombo(Key::q, Flags(Flags::kCommand)),
        KeyCombo(Key::comma, Flags(Flags::kCommand)),
        KeyCombo(Key::z, Flags(Flags::kShift | Flags::kCommand)),
    };
    // The nested Preferences comes before Redo because a submenu is finished before the next menu
    // starts. About has no shortcut and the media key yields no combination, so neither appears.
    EXPECT_EQ(combos, expected);

    ReservedKeyCombos::mainMenuSource = [&bar] { return &bar; };
    EXPECT_EQ(ReservedKeyCombos::mainMenuKeyCombos(), expected);
    ReservedKeyCombos::mainMenuSource = [] { return nullptr; };
    EXPECT_TRUE(ReservedKeyCombos::mainMenuKeyCombos().empty());
}

TEST_F(ReservedKeyCombosTest, SystemListIsEmptyUnlessTheDesktopNamesSome) {
    EXPECT_TRUE(ReservedKeyCombos::systemKeyCombos().empty());
    const KeyCombo superTab(Key(Key::tab).carbonKeyCode(), 0x1000 | 0x4000);
    ReservedKeyCombos::systemKeyCombosSource = [superTab] { return std::vector<KeyCombo>{superTab}; };
    EXPECT_EQ(ReservedKeyCombos::systemKeyCombos(), std::vector<KeyCombo>{superTab});
}

} // namespace
