#pragma once

#include <memory>
#include <type_traits>

// Reaches a variable held either by a shared pointer or as a value (an eraser).
template<class V>
struct IsSharedPointer : std::false_type {};
template<class V>
struct IsSharedPointer<std::shared_ptr<V>> : std::true_type {};

template<class V>
decltype(auto) variableAccess(V& variable) {
    if constexpr (IsSharedPointer<std::remove_const_t<V>>::value)
        return (*variable);
    else
        return (variable);
}
