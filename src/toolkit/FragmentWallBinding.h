#pragma once

#include "toolkit/Binding.h"
#include "toolkit/FragmentStackView.h"
#include "toolkit/FragmentWall.h"

#include "foundation/AnyReadOnlyVariable.h"

#include "platform/core/Log.h"

#include <QPointer>

#include <functional>

// Hides or shows a fragment wall from a read-only variable: once activated,
// every value (the current one at once) is given to `shouldHideClosure`, and
// the wall's fragment stack hides (true) or shows (false) it. A wall that is
// not in a fragment stack, or is gone, is left alone.
template<class T>
class FragmentWallBinding : public Binding {
public:
    FragmentWallBinding(FragmentWall* fragmentWall, AnyReadOnlyVariable<T> variable,
                        std::function<bool(const T&)> shouldHideClosure)
        : m_fragmentWall(fragmentWall) {
        logMessage("frag wall bind - init 1");
        m_variable = std::make_unique<AnyReadOnlyVariable<T>>(std::move(variable));
        logMessage("frag wall bind - init 2");
        m_shouldHideClosure = std::move(shouldHideClosure);
        logMessage("frag wall bind - init 3");
    }

    // Adds a hot listener; activating twice adds a second one.
    FragmentWallBinding& activate() override {
        m_variable->addHotListener([wall = QPointer<FragmentWall>(m_fragmentWall),
                                    shouldHide = m_shouldHideClosure](const T& value) {
            if (!wall)
                return;
            auto* stack = qobject_cast<FragmentStackView*>(wall->parentWidget());
            if (!stack)
                return;
            if (shouldHide(value))
                stack->hideFragment(wall);
            else
                stack->showFragment(wall);
        });
        return *this;
    }

    FragmentWall* fragmentWall() const { return m_fragmentWall; }

private:
    QPointer<FragmentWall> m_fragmentWall;
    std::unique_ptr<AnyReadOnlyVariable<T>> m_variable;
    std::function<bool(const T&)> m_shouldHideClosure;
};
