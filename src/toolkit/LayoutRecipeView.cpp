/*
 * Yields the held view as subject, relying on QPointer turning null upon destruction.
 */
#include "toolkit/LayoutRecipeView.h"

#include "platform/core/Log.h"

LayoutItem LayoutRecipeView::subjectItem(QWidget&) const {
    if (!directSubjectView)
        fatal("view recipe's view no longer exists");
    return LayoutItem(directSubjectView.data());
}
