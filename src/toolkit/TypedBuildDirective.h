#pragma once

#include "toolkit/ApplyToSelfAutoLayoutDecorator.h"
#include "toolkit/ApplyToSuperViewAutoLayoutDecorator.h"
#include "toolkit/BuildDirectiveBuilder.h"
#include "toolkit/CodeBlockDecorator.h"
#include "toolkit/ContainerCreatingBuildDirective.h"
#include "toolkit/LeafCreatingBuildDirective.h"
#include "toolkit/NullBinding.h"
#include "toolkit/StandardCodeBlockExecutable.h"
#include "toolkit/ViewCaptureReference.h"

#include <memory>

// The common part of every concrete directive: the view class (`View`) and
// binding type (`B`) it builds, copying, and fluent helpers that add a tag or
// a decorator and answer the directive itself, so that a tree reads as
//     LabelDirective("Name").tagged(nameTag).layout([](auto& make) { make.fillContainer(); })
// `Kind` is ContainerCreatingBuildDirective or LeafCreatingBuildDirective.
template<class Derived, class Kind, class ViewType, class BindingType = NullBinding>
class TypedBuildDirective : public Kind {
public:
    using View = ViewType;
    using B = BindingType;
    using CodeClosure = typename StandardCodeBlockExecutable<View, B>::Closure;

    BuildDirectivePointer clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }

    Derived& tagged(LayoutTagPointer tag) {
        this->tags.push_back(std::move(tag));
        return self();
    }
    Derived& decorated(DecoratorPointer decorator) {
        this->decorators.push_back(std::move(decorator));
        return self();
    }
    // A code block typed for this directive's view and binding, run at once
    // (buildAndLayout) or in the assembly's phase.
    Derived& code(CodeExecutionPhase phase, CodeClosure closure) {
        return decorated(std::make_shared<CodeBlockDecorator>(
            phase, std::make_shared<StandardCodeBlockExecutable<View, B>>(std::move(closure))));
    }
    // Constraints for the built view, installed on its superview (layout) or
    // on the view itself (selfLayout) while the tree is built.
    Derived& layout(ConstraintsClosure closure) {
        return decorated(std::make_shared<ApplyToSuperViewAutoLayoutDecorator>(std::move(closure)));
    }
    Derived& selfLayout(ConstraintsClosure closure) {
        return decorated(std::make_shared<ApplyToSelfAutoLayoutDecorator>(std::move(closure)));
    }
    // Stores the built view under the reference's key while the tree is built.
    Derived& capture(const ViewCaptureReference& reference) {
        return code(CodeExecutionPhase::buildAndLayout,
                    [captures = reference.captures, key = reference.key](View& view, B*, Assembly*) {
                        captures->captureView(&view, key);
                    });
    }

protected:
    TypedBuildDirective() = default;

    // Containers: the children given as components or as a closure.
    template<class... Components>
    requires(BuildDirectiveComponent<Components>&&...) void setChildren(const Components&... children) {
        this->buildDirectives = [list = BuildDirectiveBuilder::build(children...)] { return list; };
    }
    void setChildren(std::function<BuildDirectiveList()> children) {
        this->buildDirectives = std::move(children);
    }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
};
