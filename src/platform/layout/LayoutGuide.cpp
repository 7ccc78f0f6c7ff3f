/*
 * Removes the constraints that name a guide when the guide is destroyed, and answers for its y-up
 * frame and ambiguity through the view that owns it.
 */
#include "platform/layout/LayoutGuide.h"

#include "platform/layout/LayoutEngine.h"
#include "platform/layout/LayoutView.h"

#include <sstream>

std::shared_ptr<LayoutGuide> LayoutGuide::create(std::string identifier) {
    return std::shared_ptr<LayoutGuide>(new LayoutGuide(std::move(identifier)));
}

LayoutGuide::LayoutGuide(std::string identifier)
    : identifier_(std::move(identifier)) {}

LayoutGuide::~LayoutGuide() {
    detachAllReferencingConstraints();
}

QRectF LayoutGuide::frameInYUp() const {
    if (!owningView_ || owningView_->isFlipped())
        return frame_;
    const double height = owningView_->frame().height();
    // In an owner 100 high, a guide at y 10 with height 20 ends at 30, so its y-up origin is 70.
    return QRectF(frame_.x(), height - frame_.bottom(), frame_.width(), frame_.height());
}

bool LayoutGuide::hasAmbiguousLayout() const {
    // Without an owner there is no engine to ask, so the frame counts as not fixed.
    if (!owningView_)
        return true;
    LayoutEngine* engine = owningView_->ensureEngine();
    return engine->hasAmbiguousLayout(this);
}

std::string LayoutGuide::debugName() const {
    std::ostringstream out;
    out << "LayoutGuide";
    if (!identifier_.empty())
        out << "(" << identifier_ << ")";
    out << ":" << static_cast<const void*>(this);
    return out.str();
}
