/*
 * Builds relationships between two directives and turns a list of directives into installed
 * constraints. The named relationships differ in the pair of edges they pass to related(), which
 * gives them one shared priority; no container view is involved at that point. A container comes
 * in with applyLayoutDirectives(), which creates, installs and collects constraints one directive
 * at a time. The remaining functions map a direction to its layout attribute or to its name.
 */
#include "toolkit/LayoutDirective.h"

#include "toolkit/RelationshipLayoutDirective.h"

#include "platform/core/Log.h"
#include "platform/layout/LayoutView.h"

using D = SmartLayoutDirectionsType;

RelationshipLayoutDirective LayoutDirective::related(const LayoutDirective& object, double inset,
                                                     SmartLayoutDirectionsType subjectDirection,
                                                     SmartLayoutDirectionsType objectDirection) const {
    return RelationshipLayoutDirective(*this, object, inset, subjectDirection, objectDirection,
                                       LayoutPriorityDefaultHigh);
}

RelationshipLayoutDirective LayoutDirective::below(const LayoutDirective& object, double spacing) const {
    // With spacing 8 and an object whose bottom lies at 100, the subject's top goes to 108. The
    // edges are given as top and bottom because D::below has no attribute of its own.
    return related(object, spacing, D::top, D::bottom);
}

RelationshipLayoutDirective LayoutDirective::after(const LayoutDirective& object, double spacing) const {
    return related(object, spacing, D::left, D::right);
}

RelationshipLayoutDirective LayoutDirective::sameTop(const LayoutDirective& object, double inset) const {
    return related(object, inset, D::top, D::top);
}

RelationshipLayoutDirective LayoutDirective::sameBottom(const LayoutDirective& object, double inset) const {
    // The inset is added here too, not mirrored: with the object's bottom at 100, an inset of 8
    // gives 108, and staying 8 inside takes -8. The same holds for sameRight().
    return related(object, inset, D::bottom, D::bottom);
}

RelationshipLayoutDirective LayoutDirective::sameLeft(const LayoutDirective& object, double inset) const {
    return related(object, inset, D::left, D::left);
}

RelationshipLayoutDirective LayoutDirective::sameRight(const LayoutDirective& object, double inset) const {
    return related(object, inset, D::right, D::right);
}

RelationshipLayoutDirective LayoutDirective::sameCenterX(const LayoutDirective& object, double inset) const {
    return related(object, inset, D::centerX, D::centerX);
}

RelationshipLayoutDirective LayoutDirective::sameCenterY(const LayoutDirective& object, double inset) const {
    return related(object, inset, D::centerY, D::centerY);
}

RelationshipLayoutDirective LayoutDirective::sameBaseline(const LayoutDirective& object, double inset) const {
    return related(object, inset, D::baseline, D::baseline);
}

std::vector<LayoutConstraintPtr> applyLayoutDirectives(QWidget& containerView,
                                                       const LayoutDirectiveList& directives) {
    std::vector<LayoutConstraintPtr> all;
    for (const LayoutDirectivePointer& directive : directives) {
        std::vector<LayoutConstraintPtr> constraints = directive->createConstraints(containerView);
        // Installed per directive because each may name a different target. The target is asked
        // for even when there are no constraints, so a bare view recipe whose view has no
        // superview stops the program here.
        LayoutView::of(&directive->constraintsTarget(containerView))->addConstraints(constraints);
        all.insert(all.end(), constraints.begin(), constraints.end());
    }
    return all;
}

LayoutAttribute asNSLayoutConstraintAttribute(SmartLayoutDirectionsType direction) {
    const LayoutAttribute attribute = translateSmartLayoutDirectionsToNSLayoutAttribute(direction);
    if (attribute == LayoutAttribute::notAnAttribute)
        fatal("not supported");
    return attribute;
}

const char* smartLayoutDirectionName(SmartLayoutDirectionsType direction) {
    // There is no default case, so compilers can warn when a new direction lacks a name. The empty
    // string is reached only by a value outside the listed cases.
    switch (direction) {
    case D::below:
        return "below";
    case D::above:
        return "above";
    case D::before:
        return "before";
    case D::after:
        return "after";
    case D::top:
        return "top";
    case D::bottom:
        return "bottom";
    case D::left:
        return "left";
    case D::right:
        return "right";
    case D::centerX:
        return "centerX";
    case D::centerY:
        return "centerY";
    case D::baseline:
        return "baseline";
    case D::firstBaseline:
        return "firstBaseline";
    case D::lastBaseline:
        return "lastBaseline";
    }
    return "";
}
