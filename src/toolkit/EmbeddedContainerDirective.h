/*
 * Puts an existing view into the tree instead of building one: it is returned with no binding, and
 * the children are set either from components or from a closure that yields their list.
 */
#pragma once

#include "toolkit/TypedBuildDirective.h"

#include <QPointer>

// A view made elsewhere, placed in the tree as it is, holding the children.
class EmbeddedContainerDirective
    : public TypedBuildDirective<EmbeddedContainerDirective, ContainerCreatingBuildDirective, QWidget> {
public:
    template<class... Components>
    requires(BuildDirectiveComponent<Components>&&...) explicit EmbeddedContainerDirective(
        QWidget* embeddedContainerView, const Components&... children)
        : embeddedContainerView(embeddedContainerView) {
        setChildren(children...);
    }
    EmbeddedContainerDirective(QWidget* embeddedContainerView, std::function<BuildDirectiveList()> children)
        : embeddedContainerView(embeddedContainerView) {
        setChildren(std::move(children));
    }

    bool createsItsView() const override { return false; }
    BuiltView buildContainer() const override { return {nullptr, embeddedContainerView}; }

    // Becomes null by itself if the view is destroyed first; buildContainer then returns a null
    // view.
    QPointer<QWidget> embeddedContainerView;
};
