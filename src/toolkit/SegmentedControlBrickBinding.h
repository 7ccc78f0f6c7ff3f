#pragma once

#include "toolkit/Binding.h"
#include "toolkit/EnumSegmentedControlConfigurator.h"
#include "toolkit/SegmentedControlBrick.h"
#include "toolkit/Unbindable.h"

#include "foundation/AnyReadWriteVariable.h"
#include "platform/core/Log.h"

#include <QPointer>

#include <memory>
#include <string>
#include <type_traits>

// Joins a segmented control and a variable of an enumeration with integer
// raw values: one segment per value, tagged with the value's integer. The
// variable selects the segment of its tag; choosing a segment stores the
// value of its tag, whatever the order of the segments.
template<class T>
class SegmentedControlBrickBinding : public Binding,
                                     public Unbindable,
                                     public std::enable_shared_from_this<SegmentedControlBrickBinding<T>> {
    static_assert(std::is_enum_v<T>, "a segmented control binds an enumeration with integer raw values");

public:
    template<class Variable>
    static std::shared_ptr<SegmentedControlBrickBinding> create(SegmentedControlBrick* brick,
                                                                std::shared_ptr<Variable> variable) {
        logMessage("SegmentedControlBrickBinding - init [start]");
        std::shared_ptr<SegmentedControlBrickBinding> binding(new SegmentedControlBrickBinding(brick));
        logMessage("SegmentedControlBrickBinding - init [1]");
        binding->m_variable = std::make_shared<AnyReadWriteVariable<T>>(std::move(variable));
        logMessage("SegmentedControlBrickBinding - init [end]");
        return binding;
    }

    SegmentedControlBrick* brick() const { return m_brick; }
    const std::shared_ptr<AnyReadWriteVariable<T>>& variable() const { return m_variable; }

    void configure(EnumSegmentedControlConfigurator<T>& configurator) { configurator.configure(*this); }

    // Replaces any selection closure the brick had.
    SegmentedControlBrickBinding& activate() override {
        // The variable's listener holds the binding weakly (the variable must not
        // keep alive the binding that holds it); the brick's closure keeps it alive.
        auto self = this->shared_from_this();
        std::weak_ptr<SegmentedControlBrickBinding> weak = self;
        if (m_variable) {
            m_variable->addHotListener([weak](T value) {
                auto binding = weak.lock();
                if (SegmentedControlBrick* brick = binding ? binding->brick() : nullptr)
                    brick->selectSegmentWithTag(static_cast<int>(value));
            });
        }
        if (m_brick) {
            m_brick->selectionChangedFunction = [self](int index) {
                SegmentedControlBrick* brick = self->brick();
                if (!brick || !self->variable() || index < 0)
                    return;
                self->variable()->setValue(static_cast<T>(brick->tag(index)));
            };
        }
        return *this;
    }

    void unbind() override {
        m_brick = nullptr;
        m_variable.reset();
    }

    // A segment for `value` at the end; nothing without a brick.
    void addItem(const std::string& title, T value) {
        if (!m_brick)
            return;
        const int segment = m_brick->segmentCount();
        m_brick->setSegmentCount(segment + 1);
        m_brick->setLabel(title, segment);
        m_brick->setTag(static_cast<int>(value), segment);
    }

private:
    explicit SegmentedControlBrickBinding(SegmentedControlBrick* brick)
        : m_brick(brick) {}

    QPointer<SegmentedControlBrick> m_brick;
    std::shared_ptr<AnyReadWriteVariable<T>> m_variable;
};

template<class T, class Variable>
std::shared_ptr<SegmentedControlBrickBinding<T>>
SegmentedControlBrick::bind(std::shared_ptr<Variable> variable) {
    logMessage("SegmentedControlBrick - bind [start]");
    auto binding = SegmentedControlBrickBinding<T>::create(this, std::move(variable));
    logMessage("SegmentedControlBrick - bind [end]");
    return binding;
}
