#pragma once

#include "toolkit/BuildDirective.h"

#include <optional>
#include <type_traits>

// Anything that can stand where directives are collected: a directive, a list
// of directives, or an optional directive (absent contributes nothing).
template<class T>
struct IsOptionalBuildDirective : std::false_type {};
template<class T>
struct IsOptionalBuildDirective<std::optional<T>> : std::is_base_of<BuildDirective, T> {};

template<class T>
concept BuildDirectiveComponent = std::is_base_of_v<BuildDirective, std::remove_cvref_t<T>> ||
    std::is_same_v<std::remove_cvref_t<T>, BuildDirectiveList> ||
    IsOptionalBuildDirective<std::remove_cvref_t<T>>::value;

// Turns a block of directive expressions into one list: each component's
// asBuildDirective(), concatenated in order.
class BuildDirectiveBuilder {
public:
    template<class... Components>
    requires(BuildDirectiveComponent<Components>&&...) static BuildDirectiveList
        build(const Components&... components) {
        BuildDirectiveList result;
        (append(result, components), ...);
        return result;
    }

private:
    static void append(BuildDirectiveList& result, const BuildDirectiveList& list) {
        result.insert(result.end(), list.begin(), list.end());
    }
    static void append(BuildDirectiveList& result, const BuildDirective& directive) {
        result.push_back(directive.clone());
    }
    template<class T>
    static void append(BuildDirectiveList& result, const std::optional<T>& directive) {
        if (directive)
            append(result, *directive);
    }
};
