#pragma once

#include "foundation/ListenerList.h"
#include "foundation/ReadOnlyVariableType.h"
#include "foundation/VariableAccess.h"

#include <functional>
#include <memory>

// One value computed from two read-only variables (held by shared pointer or
// as erasers). `value` computes afresh at each read; a change report of either
// source calls every listener with the recomputed value, equal or not. The
// sources' listeners reach the combined variable weakly, so it lives as long
// as its holders.
template<class T, class V1, class V2>
class CombinedVariable : public ReadOnlyVariableType<T>,
                         public std::enable_shared_from_this<CombinedVariable<T, V1, V2>> {
public:
    using Expression = std::function<T(const V1&, const V2&)>;

    static std::shared_ptr<CombinedVariable> create(V1 firstVariable, V2 secondVariable,
                                                    Expression expression) {
        std::shared_ptr<CombinedVariable> combined(
            new CombinedVariable(firstVariable, secondVariable, expression));
        std::weak_ptr<CombinedVariable> weak = combined;
        auto recompute = [weak](const auto&) {
            if (auto strong = weak.lock())
                strong->internalValueChanged(strong->value());
        };
        variableAccess(combined->first).addColdListener(recompute);
        variableAccess(combined->second).addColdListener(recompute);
        return combined;
    }

    T value() const override { return expression(first, second); }

    void addHotListener(Listener<T> listener) override {
        changeListeners.append(listener);
        listener(value());
    }
    void addColdListener(Listener<T> listener) override { changeListeners.append(std::move(listener)); }

private:
    CombinedVariable(V1 firstVariable, V2 secondVariable, Expression expression)
        : first(std::move(firstVariable))
        , second(std::move(secondVariable))
        , expression(std::move(expression)) {}

    void internalValueChanged(const T& value) { changeListeners.notify(value); }

    ListenerList<T> changeListeners;
    V1 first;
    V2 second;
    const Expression expression;
};
