/*
 * Gathers the key combinations that are already spoken for, from three independent places: a
 * replaceable source for the desktop's list, a walk through the main menu, and a table of
 * constants. Nothing is cached or merged here; a caller that wants the whole picture asks for each
 * list. The test for the system's combinations goes further than its list and also probes the
 * hot-key service.
 */
#include "shortcuts/ReservedKeyCombos.h"

#include "shortcuts/HotKeysController.h"
#include "shortcuts/KeyEventTranslator.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

std::vector<KeyCombo> ReservedKeyCombos::systemKeyCombos() {
    if (!systemKeyCombosSource)
        return {};
    std::vector<KeyCombo> combos;
    for (const KeyCombo& combo : systemKeyCombosSource()) {
        // The source may hand over entries that are not valid combinations; they are dropped here,
        // so callers need not check.
        if (combo.isValid())
            combos.push_back(combo);
    }
    return combos;
}

bool ReservedKeyCombos::isTakenBySystem(const KeyCombo& combo) {
    const std::vector<KeyCombo> listed = systemKeyCombos();
    // The list is searched first, so a listed combination is answered without a probe.
    if (std::find(listed.begin(), listed.end(), combo) != listed.end())
        return true;
    // Only the "exists" answer counts as taken. A probe that ends with any other result gives
    // false, so false does not promise that a registration will succeed.
    return HotKeysController::service().probeEventHotKey(combo.carbonKeyCode, combo.carbonModifiers) ==
           HotKeyService::kEventHotKeyExistsErr;
}

std::vector<KeyCombo> ReservedKeyCombos::mainMenuKeyCombos() {
    const QWidget* menu = nullptr;
    if (mainMenuSource) {
        // A source that is set decides alone: if it answers null, the result is empty and the
        // windows are not searched.
        menu = mainMenuSource();
    } else if (qApp) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // The window may itself be a menu bar or hold one at any depth, as findChild searches
            // recursively. Each failed try leaves `menu` null, so it is still null after a loop
            // that finds nothing.
            if ((menu = qobject_cast<QMenuBar*>(window)) || (menu = window->findChild<QMenuBar*>()))
                break;
        }
    }
    return menu ? keyCombos(menu) : std::vector<KeyCombo>{};
}

std::vector<KeyCombo> ReservedKeyCombos::keyCombos(const QWidget* menu) {
    std::vector<KeyCombo> combos;
    if (!menu)
        return combos;
    for (const QAction* item : menu->actions()) {
        // An item whose shortcut yields no combination adds nothing, but its submenu is still
        // searched.
        if (auto combo = KeyEventTranslator::keyCombo(item->shortcut()))
            combos.push_back(*combo);
        if (const QMenu* submenu = item->menu()) {
            // The recursion flattens the tree depth first: an item with a submenu holding A and B,
            // followed by a plain item with C, gives A, B, C.
            auto inner = keyCombos(submenu);
            combos.insert(combos.end(), inner.begin(), inner.end());
        }
    }
    return combos;
}

std::vector<KeyCombo> ReservedKeyCombos::standardKeyCombos() {
    using F = EventModifierFlags;
    const F command(F::kCommand);
    const F shift(F::kShift);
    const F option(F::kOption);
    const F control(F::kControl);
    // A key may appear several times with different modifiers: `s` is listed with command alone,
    // with shift and with control.
    return {
        {Key::comma, command},
        {Key::h, command},
        {Key::h, option | command},
        {Key::q, command},
        {Key::n, command},
        {Key::o, command},
        {Key::w, command},
        {Key::s, command},
        {Key::s, shift | command},
        {Key::r, command},
        {Key::p, shift | command},
        {Key::p, command},
        {Key::z, command},
        {Key::z, shift | command},
        {Key::x, command},
        {Key::c, command},
        {Key::v, command},
        {Key::v, option | shift | command},
        {Key::a, command},
        {Key::f, command},
        {Key::f, option | command},
        {Key::g, command},
        {Key::g, shift | command},
        {Key::e, command},
        {Key::j, command},
        {Key::semicolon, shift | command},
        {Key::semicolon, command},
        {Key::t, command},
        {Key::b, command},
        {Key::i, command},
        {Key::u, command},
        {Key::equal, shift | command},
        {Key::minus, command},
        {Key::c, shift | command},
        {Key::c, option | command},
        {Key::v, option | command},
        {Key::leftBracket, shift | command},
        {Key::backslash, shift | command},
        {Key::rightBracket, shift | command},
        {Key::c, control | command},
        {Key::v, control | command},
        {Key::t, option | command},
        {Key::s, control | command},
        {Key::f, control | command},
        {Key::m, command},
        {Key::slash, shift | command},
    };
}
