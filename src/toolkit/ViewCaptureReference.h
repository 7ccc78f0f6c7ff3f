#pragma once

#include "toolkit/ViewCaptures.h"
#include "toolkit/ViewResolver.h"

#include <memory>
#include <string>

// A layout recipe for the view captured under one key of a capture set,
// looked up each time it is asked (so it may be made before the capture).
class ViewCaptureReference : public ViewResolver {
public:
    ViewCaptureReference(std::shared_ptr<ViewCaptures> captures, std::string key)
        : captures(std::move(captures))
        , key(std::move(key)) {}

    // The captured view, whatever container is passed; none (after a warning
    // in the system log) while nothing is captured under the key.
    std::optional<LayoutItem> resolveItem(QWidget& relativeTo) const override;
    // "ViewCapture('<key>')".
    std::string resolverDebugDescription() const override { return "ViewCapture('" + key + "')"; }
    LayoutDirectivePointer clone() const override { return std::make_shared<ViewCaptureReference>(*this); }

    std::shared_ptr<ViewCaptures> captures;
    std::string key;
};
