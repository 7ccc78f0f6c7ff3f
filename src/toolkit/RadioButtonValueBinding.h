#pragma once

#include "toolkit/Binding.h"
#include "toolkit/RadioButtonBrick.h"
#include "toolkit/Unbindable.h"

#include "foundation/AnyReadWriteVariable.h"

#include <QPointer>

#include <functional>
#include <memory>

// What the string and enumeration radio bindings share: the button stands for
// one value of the variable; it is on exactly when the variable holds that
// value (by `equal`), and a click stores that value.
template<class T>
class RadioButtonValueBinding : public Binding, public Unbindable {
public:
    RadioButtonBrick* brick() const { return m_brick; }
    const std::shared_ptr<AnyReadWriteVariable<T>>& variable() const { return m_variable; }
    const T& value() const { return m_value; }

    void unbind() override {
        m_brick = nullptr;
        m_variable.reset();
    }

protected:
    RadioButtonValueBinding(RadioButtonBrick* brick, std::shared_ptr<AnyReadWriteVariable<T>> variable,
                            T value)
        : m_brick(brick)
        , m_variable(std::move(variable))
        , m_value(std::move(value)) {}

    // `self` keeps the binding alive in the brick's closure; the variable's
    // listener holds it weakly, as the binding holds the variable.
    void activateWith(std::shared_ptr<RadioButtonValueBinding> self,
                      std::function<bool(const T&, const T&)> equal) {
        if (m_brick) {
            m_brick->setRadioButtonChangeFunc([self](bool) {
                if (self->variable())
                    self->variable()->setValue(self->value());
            });
        }
        if (m_variable) {
            std::weak_ptr<RadioButtonValueBinding> weak = self;
            m_variable->addHotListener([weak, equal](T current) {
                auto binding = weak.lock();
                if (RadioButtonBrick* brick = binding ? binding->brick() : nullptr)
                    brick->setChecked(equal(current, binding->value()));
            });
        }
    }

private:
    QPointer<RadioButtonBrick> m_brick;
    std::shared_ptr<AnyReadWriteVariable<T>> m_variable;
    T m_value;
};
