/*
 * Resolves the block's view within the container and gathers what the nested directives create
 * with that view as their container.
 */
#include "toolkit/LayoutRecipeBlock.h"

#include "platform/core/Log.h"

std::vector<LayoutConstraintPtr> LayoutRecipeBlock::createConstraints(QWidget& containerView) const {
    const std::optional<LayoutItem> item = resolver->resolveItem(containerView);
    if (!item || !item->isView())
        fatal("Block directive requires a view, not a layout guide: " + resolver->resolverDebugDescription());
    std::vector<LayoutConstraintPtr> result;
    for (const LayoutDirectivePointer& directive : layoutDirectives()) {
        // Nested constraints are only collected: their directives' own targets are not consulted,
        // so the caller installs them all on the block's single target.
        const std::vector<LayoutConstraintPtr> constraints = directive->createConstraints(*item->view());
        result.insert(result.end(), constraints.begin(), constraints.end());
    }
    return result;
}
