#pragma once

#include "foundation/ListenerList.h"
#include "foundation/PointerKeepingSourcesAlive.h"
#include "foundation/ReadOnlyVariableType.h"
#include "foundation/VariableAccess.h"
#include "foundation/WeakVariable.h"

#include <functional>
#include <memory>
#include <optional>

// One value computed from two read-only variables (held by shared pointer or
// as erasers). `value` computes afresh at each read; a change report of either
// source calls every listener with the recomputed value, equal or not.
//
// The sources' listeners hold the combined variable, so one built and listened
// to in one expression keeps reporting; it reaches its sources weakly, so there
// is no cycle, and the pointer `create` answers also keeps the sources alive
// for whoever holds it.
template<class T, class V1, class V2>
class CombinedVariable : public ReadOnlyVariableType<T>,
                         public std::enable_shared_from_this<CombinedVariable<T, V1, V2>> {
public:
    using Expression = std::function<T(const V1&, const V2&)>;

    static std::shared_ptr<CombinedVariable> create(V1 firstVariable, V2 secondVariable,
                                                    Expression expression) {
        std::shared_ptr<CombinedVariable> combined(new CombinedVariable(
            WeakVariable<V1>(firstVariable), WeakVariable<V2>(secondVariable), std::move(expression)));
        combined->m_lastValue = combined->expression(firstVariable, secondVariable);
        auto recompute = [combined](const auto&) {
            if (auto value = combined->compute())
                combined->internalValueChanged(*value);
        };
        variableAccess(firstVariable).addColdListener(recompute);
        variableAccess(secondVariable).addColdListener(recompute);
        return pointerKeepingSourcesAlive(combined, std::move(firstVariable), std::move(secondVariable));
    }

    // With a source gone (only while the last holders let go), the last value computed.
    T value() const override {
        if (auto value = compute())
            return *value;
        return *m_lastValue;
    }

    void addHotListener(Listener<T> listener) override {
        changeListeners.append(listener);
        listener(value());
    }
    void addColdListener(Listener<T> listener) override { changeListeners.append(std::move(listener)); }

private:
    CombinedVariable(WeakVariable<V1> firstVariable, WeakVariable<V2> secondVariable, Expression expression)
        : first(std::move(firstVariable))
        , second(std::move(secondVariable))
        , expression(std::move(expression)) {}

    std::optional<T> compute() const {
        auto a = first.lock();
        auto b = second.lock();
        if (!a || !b)
            return std::nullopt;
        m_lastValue = expression(*a, *b);
        return m_lastValue;
    }

    void internalValueChanged(const T& value) { changeListeners.notify(value); }

    ListenerList<T> changeListeners;
    WeakVariable<V1> first;
    WeakVariable<V2> second;
    const Expression expression;
    mutable std::optional<T> m_lastValue;
};
