#pragma once

#include "toolkit/Binding.h"
#include "toolkit/EnumPopupButtonConfigurator.h"
#include "toolkit/MenuItemTag.h"
#include "toolkit/PopUpButtonBrick.h"
#include "toolkit/Unbindable.h"

#include "foundation/AnyReadWriteVariable.h"
#include "foundation/SmartMenuItem.h"

#include <QMenu>
#include <QPointer>

#include <memory>
#include <string>
#include <type_traits>

// Joins a pop-up brick and a variable of an enumeration with integer raw
// values: one item per value, tagged with the value's integer. The variable
// selects the item of its tag; choosing an item stores its value.
template<class T>
class PopUpButtonBrickBinding : public Binding,
                                public Unbindable,
                                public std::enable_shared_from_this<PopUpButtonBrickBinding<T>> {
    static_assert(std::is_enum_v<T>, "a pop-up binds an enumeration with integer raw values");

public:
    template<class Variable>
    static std::shared_ptr<PopUpButtonBrickBinding> create(PopUpButtonBrick* brick,
                                                           std::shared_ptr<Variable> variable) {
        return std::shared_ptr<PopUpButtonBrickBinding>(new PopUpButtonBrickBinding(
            brick, std::make_shared<AnyReadWriteVariable<T>>(std::move(variable))));
    }

    PopUpButtonBrick* brick() const { return m_brick; }
    const std::shared_ptr<AnyReadWriteVariable<T>>& variable() const { return m_variable; }

    PopUpButtonBrickBinding& activate() override {
        if (m_variable) {
            // Held weakly: the variable must not keep alive the binding that
            // holds it. The menu items' closures keep the binding alive.
            std::weak_ptr<PopUpButtonBrickBinding> weak = this->shared_from_this();
            m_variable->addHotListener([weak](T value) {
                auto binding = weak.lock();
                if (PopUpButtonBrick* brick = binding ? binding->brick() : nullptr)
                    brick->selectItemWithTag(static_cast<int>(value));
            });
        }
        return *this;
    }

    void unbind() override {
        m_brick = nullptr;
        m_variable.reset();
    }

    void configure(EnumPopupButtonConfigurator<T>& configurator) { configurator.configure(*this); }

    // An item for `value` at the end of the menu; none without a brick.
    SmartMenuItem* addItem(const std::string& title, T value) {
        if (!m_brick)
            return nullptr;
        auto self = this->shared_from_this();
        auto* item = new SmartMenuItem(
            title,
            [self, value] {
                if (self->variable())
                    self->variable()->setValue(value);
            },
            nullptr, m_brick->itemMenu());
        setMenuItemTag(item, static_cast<int>(value));
        m_brick->itemMenu()->addAction(item);
        return item;
    }

    // A separator tagged -1 at the end of the menu; none without a brick.
    QAction* addSeparator() {
        if (!m_brick)
            return nullptr;
        QAction* separator = m_brick->itemMenu()->addSeparator();
        setMenuItemTag(separator, -1);
        return separator;
    }

private:
    PopUpButtonBrickBinding(PopUpButtonBrick* brick, std::shared_ptr<AnyReadWriteVariable<T>> variable)
        : m_brick(brick)
        , m_variable(std::move(variable)) {}

    QPointer<PopUpButtonBrick> m_brick;
    std::shared_ptr<AnyReadWriteVariable<T>> m_variable;
};

template<class T, class Variable>
std::shared_ptr<PopUpButtonBrickBinding<T>> PopUpButtonBrick::bind(std::shared_ptr<Variable> variable) {
    return PopUpButtonBrickBinding<T>::create(this, std::move(variable));
}
