#pragma once

#include "toolkit/FragmentWallBinding.h"
#include "toolkit/FragmentWallDirective.h"

#include "foundation/AnyReadOnlyVariable.h"

#include "platform/core/Log.h"

// A new fragment wall holding the children, installed in its stack in the
// prepare phase and hidden or shown from the variable once the assembly
// activates its binding (shouldHideClosure true hides).
template<class T>
class DynamicFragmentWallDirective
    : public TypedBuildDirective<DynamicFragmentWallDirective<T>, ContainerCreatingBuildDirective,
                                 FragmentWall, FragmentWallBinding<T>> {
public:
    template<class... Components>
    requires(BuildDirectiveComponent<Components>&&...)
        DynamicFragmentWallDirective(AnyReadOnlyVariable<T> variable,
                                     std::function<bool(const T&)> shouldHideClosure,
                                     const Components&... children)
        : shouldHideClosure(std::move(shouldHideClosure))
        , variable(std::move(variable)) {
        this->setChildren(children...);
        this->decorators.push_back(FragmentWallDirective::installationDecorator());
    }

    BuiltView buildContainer() const override {
        auto* wall = new FragmentWall;
        logMessage("DynamicFragmentWall building container");
        return {std::make_shared<FragmentWallBinding<T>>(wall, AnyReadOnlyVariable<T>(variable),
                                                         shouldHideClosure),
                wall};
    }

    std::function<bool(const T&)> shouldHideClosure;
    AnyReadOnlyVariable<T> variable;
};
