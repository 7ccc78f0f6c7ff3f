/*
 * Looks the key up in the shared capture set at the moment of the call, so the same reference can
 * fail early and succeed later.
 */
#include "toolkit/ViewCaptureReference.h"

#include "platform/core/Log.h"

std::optional<LayoutItem> ViewCaptureReference::resolveItem(QWidget&) const {
    if (QWidget* view = captures->getView(key))
        return LayoutItem(view);
    // A miss is only logged here; subjectItem() in the base class is what stops the program on it.
    logMessage("WARNING: ViewCaptureReference.resolveItem() for key '" + key + "' returned NIL");
    logMessage("This usually means:");
    logMessage("  1. The view hasn't been captured yet (did you call .capture(V." + key + ")?)");
    logMessage("  2. The layout recipe is being applied before .build() completes");
    logMessage("  3. You're using a ViewCaptureReference before the directives that create it");
    logMessage(
        "TIP: .capture() uses .buildAndLayout phase so captures happen during .build(), not .activate()");
    return std::nullopt;
}
