/*
 * Gives callers a resolver's item directly, treating a failed lookup as fatal rather than passing
 * it on.
 */
#include "toolkit/ViewResolver.h"

#include "platform/core/Log.h"

LayoutItem ViewResolver::subjectItem(QWidget& containerView) const {
    std::optional<LayoutItem> item = resolveItem(containerView);
    if (!item)
        fatal("could not resolve item: " + resolverDebugDescription());
    return *item;
}
