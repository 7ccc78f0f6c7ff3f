/*
 * Ties menu items to an integer variable in both directions. Choosing an item runs its closure,
 * which stores the value; the variable's listener then finds the item by tag. Items should be in
 * the menu before a value arrives, because adding one does not select it.
 */
#include "toolkit/PopUpButtonBrickSimpleIntBinding.h"

#include "toolkit/MenuItemTag.h"

#include "foundation/SmartMenuItem.h"

#include <QMenu>

PopUpButtonBrickSimpleIntBinding& PopUpButtonBrickSimpleIntBinding::activate() {
    if (m_variable) {
        // Held weakly: the variable must not keep alive the binding that
        // holds it. The menu items' closures keep the binding alive.
        std::weak_ptr<PopUpButtonBrickSimpleIntBinding> weak = shared_from_this();
        m_variable->addHotListener([weak](int value) {
            auto binding = weak.lock();
            if (PopUpButtonBrick* brick = binding ? binding->brick() : nullptr)
                brick->selectItemWithTag(value);
        });
    }
    return *this;
}

// Closures and listener stay registered but do nothing afterwards, as each checks for a null
// variable or brick.
void PopUpButtonBrickSimpleIntBinding::unbind() {
    m_brick = nullptr;
    m_variable.reset();
}

SmartMenuItem* PopUpButtonBrickSimpleIntBinding::addItem(const std::string& title, int value) {
    if (!m_brick)
        return nullptr;
    // Needs a binding owned by a shared pointer, as `create` returns; otherwise this throws.
    auto self = shared_from_this();
    auto* item = new SmartMenuItem(
        title,
        [self, value] {
            if (self->variable())
                self->variable()->setValue(value);
        },
        nullptr, m_brick->itemMenu());
    setMenuItemTag(item, value);
    m_brick->itemMenu()->addAction(item);
    return item;
}
