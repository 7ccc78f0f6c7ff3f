/*
 * Re-roots a group of directives in another view: the resolver supplies the subject and target,
 * while the stored function supplies the directives each time constraints are created.
 */
#pragma once

#include "toolkit/LayoutDirectiveBuilder.h"
#include "toolkit/ViewResolver.h"

#include <functional>

// Applies a list of directives inside the view a resolver designates: they
// see that view as their container. The resolver must yield a view.
class LayoutRecipeBlock : public LayoutDirective {
public:
    // The cast relies on a resolver's clone() being a resolver as well. The function is kept
    // unevaluated, so a closure may return a different list on each run.
    LayoutRecipeBlock(const ViewResolver& resolver, std::function<LayoutDirectiveList()> layoutDirectives)
        : resolver(std::static_pointer_cast<const ViewResolver>(resolver.clone()))
        , layoutDirectives(std::move(layoutDirectives)) {}
    // Here the list is built once, at construction, and each later call returns a copy holding the
    // same directives.
    template<class... Components>
    requires(LayoutDirectiveComponent<Components>&&...)
        LayoutRecipeBlock(const ViewResolver& resolver, const Components&... directives)
        : LayoutRecipeBlock(resolver,
                            [list = LayoutDirectiveBuilder::build(directives...)] { return list; }) {}

    std::vector<LayoutConstraintPtr> createConstraints(QWidget& containerView) const override;
    LayoutItem subjectItem(QWidget& containerView) const override {
        return resolver->subjectItem(containerView);
    }
    QWidget& constraintsTarget(QWidget& containerView) const override {
        return resolver->constraintsTarget(containerView);
    }
    // The copy shares the resolver, which is held as const, and copies the function.
    LayoutDirectivePointer clone() const override { return std::make_shared<LayoutRecipeBlock>(*this); }

    std::shared_ptr<const ViewResolver> resolver;
    std::function<LayoutDirectiveList()> layoutDirectives;
};
