#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>

template<class T>
class AnyReadOnlyVariable;

// A weak reference to the object itself, also when `pointer` is a pointer
// that owns more than the object (a derived variable's pointer that keeps its
// sources alive): it expires with the object, not with that one pointer.
template<class X>
std::weak_ptr<X> weakReferenceTo(const std::shared_ptr<X>& pointer) {
    if constexpr (requires { pointer->weak_from_this(); }) {
        if (auto self = pointer->weak_from_this().lock())
            return std::shared_ptr<X>(self, pointer.get());
    }
    return pointer;
}

// Reaches a variable held by shared pointer without keeping it alive: the
// variable while it lives, null after. For an eraser it is the wrapped
// variable that is reached, so an eraser made for the occasion does not end
// the reference.
template<class X>
std::function<std::shared_ptr<X>()> weakLock(const std::shared_ptr<X>& variable) {
    if constexpr (requires {
                      { variable->weakReference()() } -> std::convertible_to<std::shared_ptr<X>>;
                  })
        return variable->weakReference();
    else
        return [weak = weakReferenceTo(variable)] { return weak.lock(); };
}

// A variable, held by shared pointer or as an eraser, reached without keeping
// it alive: `lock()` answers it while it lives, nothing after.
template<class V>
class WeakVariable;

template<class X>
class WeakVariable<std::shared_ptr<X>> {
public:
    explicit WeakVariable(const std::shared_ptr<X>& variable)
        : m_lock(weakLock(variable)) {}

    std::optional<std::shared_ptr<X>> lock() const {
        if (auto variable = m_lock())
            return variable;
        return std::nullopt;
    }

private:
    std::function<std::shared_ptr<X>()> m_lock;
};

template<class T>
class WeakVariable<AnyReadOnlyVariable<T>> {
public:
    explicit WeakVariable(const AnyReadOnlyVariable<T>& variable)
        : m_lock(variable.weakReference()) {}

    std::optional<AnyReadOnlyVariable<T>> lock() const { return m_lock(); }

private:
    std::function<std::optional<AnyReadOnlyVariable<T>>()> m_lock;
};
