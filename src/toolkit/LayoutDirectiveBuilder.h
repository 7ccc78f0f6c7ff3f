#pragma once

#include "toolkit/LayoutDirective.h"

#include <type_traits>

template<class T>
concept LayoutDirectiveComponent = std::is_base_of_v<LayoutDirective, std::remove_cvref_t<T>> ||
    std::is_same_v<std::remove_cvref_t<T>, LayoutDirectiveList>;

// Turns a block of layout-directive expressions into one list: each
// component's asLayoutDirective() (a list stands for itself), in order.
class LayoutDirectiveBuilder {
public:
    template<class... Components>
    requires(LayoutDirectiveComponent<Components>&&...) static LayoutDirectiveList
        build(const Components&... components) {
        LayoutDirectiveList result;
        (append(result, components), ...);
        return result;
    }

private:
    static void append(LayoutDirectiveList& result, const LayoutDirectiveList& list) {
        result.insert(result.end(), list.begin(), list.end());
    }
    static void append(LayoutDirectiveList& result, const LayoutDirective& directive) {
        result.push_back(directive.clone());
    }
};
